#include "main/MonitorWnd.h"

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
    return 0;
}

void CMonitorWnd::Blank()
{
    // A view that was never made has shown nothing.
    if (m_pHtmlMonitor && m_pHtmlMonitor->HasView())
        m_pHtmlMonitor->View()->Blank();
}
