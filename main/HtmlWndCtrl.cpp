#include "main/HtmlWndCtrl.h"

#include "app/SupportLog.h"
#include "main/PageGuard.h"
#include "skin/controls/WebView.h"
#include "skin/windows/UIWnd.h"

#include <QResizeEvent>
#include <QWidget>

#include <utility>

namespace {
// The control's window: keeps the view filling it.
class CHtmlHostWidget : public QWidget
{
public:
    using QWidget::QWidget;
    QWidget* m_pContent = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        if (m_pContent)
            m_pContent->setGeometry(rect());
    }
};
}  // namespace

CHtmlWndCtrl::CHtmlWndCtrl() = default;

CHtmlWndCtrl::~CHtmlWndCtrl() = default;

bool CHtmlWndCtrl::CreateChild(const QRect& rect, CUIWnd* pParent, UINT nID)
{
    if (m_pWnd || !pParent || !pParent->GetSafeHwnd())
        return false;
    auto* pHost = new CHtmlHostWidget(pParent->GetSafeHwnd());
    pHost->setProperty("UIWND_CTRLID", nID);
    m_pView = CreateWebView(pHost);
    if (!m_pView) {
        delete pHost;
        return false;
    }
    m_pWnd = pHost;
    pHost->m_pContent = m_pView->Widget();
    // The control is hosted without border, scroll-bar or context-menu options:
    // the browser keeps its own.
    m_pView->SetHostFlags({});
    m_pGuard = std::make_unique<CPageGuard>(*m_pView, pHost);
    m_pGuard->SetSessionLostHandler(m_onSessionLost);
    m_pGuard->SetLoginPageUrl(m_strLoginPageUrl);
    pHost->setGeometry(rect);
    pHost->show();
    // The control navigates as soon as the login is done; its renderer starts
    // now, while the login window waits.
    m_pView->StartRenderer();
    return true;
}

void CHtmlWndCtrl::Navigate2(const std::string& strUrl)
{
    // Without a browser (no web engine in this build, or its module missing)
    // there is no view to show the page in; the window stays as it is.
    if (!m_pView || !m_pWnd) {
        SupportLog("browser: no view to show " + LoggableUrl(strUrl));
        return;
    }
    m_pGuard->Navigate2(strUrl);
}

void CHtmlWndCtrl::Blank()
{
    if (!m_pView || !m_pWnd)
        return;
    m_pGuard->Blank();
    m_pView->Blank();
}

void CHtmlWndCtrl::SetSessionLostHandler(
    std::function<void(const std::string& strUrl, const std::string& strServerText)> handler)
{
    m_onSessionLost = std::move(handler);
    if (m_pGuard)
        m_pGuard->SetSessionLostHandler(m_onSessionLost);
}

void CHtmlWndCtrl::SetLoginPageUrl(const std::string& strUrl)
{
    m_strLoginPageUrl = strUrl;
    if (m_pGuard)
        m_pGuard->SetLoginPageUrl(strUrl);
}

bool CHtmlWndCtrl::HasFailed() const
{
    return m_pGuard && m_pGuard->HasFailed();
}

void CHtmlWndCtrl::SetRetryTimes(int nFirstPauseMs, int nMaxPauseMs, int nNoProgressMs)
{
    if (m_pGuard)
        m_pGuard->SetRetryTimes(nFirstPauseMs, nMaxPauseMs, nNoProgressMs);
}

QWidget* CHtmlWndCtrl::GetSafeHwnd() const
{
    return m_pWnd;
}

bool CHtmlWndCtrl::ShowWindow(int nCmdShow)
{
    if (!m_pWnd)
        return false;
    const bool bWasVisible = m_pWnd->isVisible();
    m_pWnd->setVisible(nCmdShow != SW_HIDE);
    return bWasVisible;
}

void CHtmlWndCtrl::MoveWindow(const QRect& rect, bool bRepaint)
{
    if (!m_pWnd)
        return;
    m_pWnd->setGeometry(rect);
    if (bRepaint)
        m_pWnd->update();
}

bool CHtmlWndCtrl::IsWindowVisible() const
{
    return m_pWnd && m_pWnd->isVisible();
}

std::string CHtmlWndCtrl::CurrentUrl() const
{
    return m_pView && m_pWnd ? m_pView->CurrentUrl() : std::string();
}
