#include "main/HtmlWndCtrl.h"

#include "app/SupportLog.h"
#include "skin/controls/WebView.h"
#include "skin/windows/UIWnd.h"

#include <QResizeEvent>
#include <QUrl>
#include <QWidget>

#include <utility>

namespace {
// Whether two addresses name the same page: scheme, host, port and path alike.
bool SameAddress(const std::string& strA, const std::string& strB)
{
    const QUrl a(QString::fromStdString(strA));
    const QUrl b(QString::fromStdString(strB));
    return a.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::StripTrailingSlash)
           == b.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::StripTrailingSlash);
}

// A page's text as a message: its runs of white space made one space, trimmed,
// cut at nChars characters.
std::string ServerTextExcerpt(const std::string& strText, int nChars)
{
    QString text = QString::fromStdString(strText).simplified();
    if (text.size() > nChars)
        text = text.left(nChars).trimmed() + QStringLiteral("…");
    return text.toStdString();
}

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
    m_pView->SetNavigateErrorHandler([this](const CNavigateFailure& failure) { NavigateError(failure); });
    m_pView->SetLoadHandler([this](const CPageLoad& load) { PageLoad(load); });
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
    m_pView->Navigate2(strUrl);
}

void CHtmlWndCtrl::Blank()
{
    if (m_pView && m_pWnd)
        m_pView->Blank();
}

void CHtmlWndCtrl::SetSessionLostHandler(
    std::function<void(const std::string& strUrl, const std::string& strServerText)> handler)
{
    m_onSessionLost = std::move(handler);
}

void CHtmlWndCtrl::SetLoginPageUrl(const std::string& strUrl)
{
    m_strLoginPageUrl = strUrl;
}

void CHtmlWndCtrl::PageLoad(const CPageLoad& load)
{
    if (load.eStage == CPageLoad::Started)
        m_bLoading = true;
    if (load.eStage != CPageLoad::Finished)
        return;
    m_bLoading = false;
    if (!m_strLoginPageUrl.empty() && SameAddress(load.strUrl, m_strLoginPageUrl))
        m_strSessionLostUrl = load.strUrl;
    if (!m_strSessionLostUrl.empty())
        TellSessionLost();
}

void CHtmlWndCtrl::SessionLost(const std::string& strUrl)
{
    // The server's page is read once it has loaded.
    m_strSessionLostUrl = strUrl;
    if (!m_bLoading)
        TellSessionLost();
}

void CHtmlWndCtrl::TellSessionLost()
{
    const std::string strUrl = std::exchange(m_strSessionLostUrl, std::string());
    SupportLog("session lost: " + LoggableUrl(strUrl));
    if (!m_onSessionLost || !m_pView)
        return;
    m_pView->ReadPageText([this, pWnd = QPointer<QWidget>(m_pWnd), strUrl](const std::string& strText) {
        if (pWnd && m_onSessionLost)
            m_onSessionLost(strUrl, ServerTextExcerpt(strText, kServerTextChars));
    });
}

void CHtmlWndCtrl::NavigateError(const CNavigateFailure& failure, bool* pbCancel)
{
    const std::string& strUrl = failure.strUrl;
    SupportLog("navigation failed: " + LoggableUrl(strUrl));
    if (pbCancel)
        *pbCancel = false;
    if (failure.bMainFrame && (failure.nHttpStatus == 401 || failure.nHttpStatus == 403)) {
        SessionLost(strUrl);
        return;
    }
    const std::string strErrorPage = ErrorPagePath();
    // The error page itself failing (missing or unreadable) must not start the
    // same navigation again, or the control would loop on it.
    if (UrlFromNavigateText(strUrl) != UrlFromNavigateText(strErrorPage))
        Navigate2(strErrorPage);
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
