#include "main/MonitorWnd.h"

#include "main/PageGuard.h"
#include "skin/controls/SkinHtmlCtrl.h"
#include "skin/controls/WebView.h"
#include "skin/data/RESOURCE.h"

CMonitorWnd::CMonitorWnd() = default;

CMonitorWnd::~CMonitorWnd() = default;

void CMonitorWnd::InitSkinWndID()
{
    m_nSkinWndID = IDW_MONITOR;
}

const MessageMap* CMonitorWnd::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {MapCreate<&CMonitorWnd::OnCreate>()};
    static const MessageMap map{CUIWnd::GetThisMessageMap(), entries};
    return &map;
}

const MessageMap* CMonitorWnd::GetMessageMap() const
{
    return GetThisMessageMap();
}

int CMonitorWnd::OnCreate(CREATESTRUCT* lpCreateStruct)
{
    if (CUIWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_pHtmlMonitor = qobject_cast<CSkinHtmlCtrl*>(GetDlgItem(IDC_HTMLCTRL_MONITOR));
    // The guard takes the view's failures from its first navigation on; the
    // view is made now (the window is created after the login, with the
    // engine running) so that its frames' failures are followed from then.
    if (m_pHtmlMonitor)
        if (IWebView* pView = m_pHtmlMonitor->View())
            m_pGuard = std::make_unique<CPageGuard>(*pView, m_pHtmlMonitor);
    return 0;
}

void CMonitorWnd::Navigate2(const std::string& strUrl)
{
    if (m_pGuard)
        m_pGuard->Navigate2(strUrl);
}

bool CMonitorWnd::HasFailed() const
{
    return m_pGuard && m_pGuard->HasFailed();
}

void CMonitorWnd::SetRetryTimes(int nFirstPauseMs, int nMaxPauseMs, int nNoProgressMs)
{
    if (m_pGuard)
        m_pGuard->SetRetryTimes(nFirstPauseMs, nMaxPauseMs, nNoProgressMs);
}

void CMonitorWnd::Blank()
{
    if (m_pGuard)
        m_pGuard->Blank();
    // A view that was never sent anywhere has shown nothing.
    if (m_pHtmlMonitor && m_pHtmlMonitor->HasView())
        m_pHtmlMonitor->View()->Blank();
}
