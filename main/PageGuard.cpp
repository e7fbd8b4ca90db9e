#include "main/PageGuard.h"

#include "app/SupportLog.h"
#include "main/LoadingBar.h"
#include "skin/controls/WebView.h"

#include <QNetworkInformation>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

// What a load cut for making no progress counts as: the engine's "connection
// timed out", a failure that may pass.
constexpr int kNoAnswerNetError = -118;

// Whether two addresses name the same page: scheme, host, port and path alike.
bool sameAddress(const std::string& strA, const std::string& strB)
{
    constexpr auto kPage = QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::StripTrailingSlash;
    return QUrl(QString::fromStdString(strA)).adjusted(kPage) == QUrl(QString::fromStdString(strB)).adjusted(kPage);
}

// A page's text as a message: its runs of white space made one space, trimmed,
// cut at nChars characters.
std::string serverTextExcerpt(const std::string& strText, int nChars)
{
    QString text = QString::fromStdString(strText).simplified();
    if (text.size() > nChars)
        text = text.left(nChars).trimmed() + QStringLiteral("…");
    return text.toStdString();
}

// The process's report of the network, where the system offers one (on Linux
// the network manager's, over the system bus); nullptr where it does not.
QNetworkInformation* networkInformation()
{
    static const bool bLoaded = [] {
        const bool bOk = QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
        SupportLog(bOk ? "network reachability from " + QNetworkInformation::instance()->backendName().toStdString()
                       : std::string("network reachability: no backend; failed pages are tried on a timer only"));
        return bOk;
    }();
    return bLoaded ? QNetworkInformation::instance() : nullptr;
}

}  // namespace

CPageGuard::CPageGuard(IWebView& view, QWidget* pHost)
    : m_view(view), m_pViewWidget(view.Widget()), m_pHost(pHost), m_pBar(pHost ? new CLoadingBar(pHost) : nullptr)
{
    m_retry.setSingleShot(true);
    m_barDelay.setSingleShot(true);
    m_barDelay.setInterval(kLoadingBarDelayMs);
    m_noProgress.setSingleShot(true);
    m_noProgress.setInterval(kNoProgressMs);
    connect(&m_noProgress, &QTimer::timeout, this, &CPageGuard::LoadStalled);
    connect(&m_retry, &QTimer::timeout, this, &CPageGuard::TryAgain);
    connect(&m_barDelay, &QTimer::timeout, this, [this] {
        if (m_bLoading && m_pBar) {
            m_pBar->Place();
            m_pBar->show();
        }
    });
    if (QNetworkInformation* pNetwork = networkInformation()) {
        connect(pNetwork, &QNetworkInformation::reachabilityChanged, this,
                [this](QNetworkInformation::Reachability reachability) {
                    if (reachability != QNetworkInformation::Reachability::Disconnected
                        && reachability != QNetworkInformation::Reachability::Unknown && IsRetryWaiting()) {
                        SupportLog("network back: trying the failed page now");
                        TryAgain();
                    }
                });
    }
    m_view.SetNavigateErrorHandler([this](const CNavigateFailure& failure) { OnFailure(failure); });
    m_view.SetLoadHandler([this](const CPageLoad& load) { OnLoad(load); });
    m_view.SetReloadHandler([this] { return RetryNow(); });
}

CPageGuard::~CPageGuard()
{
    // A view whose widget is gone (its window destroyed first) calls nothing.
    if (!m_pViewWidget)
        return;
    m_view.SetReloadHandler({});
    m_view.SetLoadHandler({});
    m_view.SetNavigateErrorHandler({});
}

void CPageGuard::SetRetryTimes(int nFirstPauseMs, int nMaxPauseMs, int nNoProgressMs)
{
    m_plan = CRetryPlan(nFirstPauseMs, nMaxPauseMs);
    m_noProgress.setInterval(nNoProgressMs);
}

void CPageGuard::SetSessionLostHandler(
    std::function<void(const std::string& strUrl, const std::string& strServerText)> handler)
{
    m_onSessionLost = std::move(handler);
}

void CPageGuard::Navigate2(const std::string& strUrl)
{
    Settle();
    m_plan.Reset();
    m_bStallCut = false;
    if (m_pViewWidget)
        m_view.Navigate2(strUrl);
}

void CPageGuard::Blank()
{
    Settle();
    m_plan.Reset();
    m_strSessionLostUrl.clear();
    m_bLoading = false;
    m_bStallCut = false;
    m_barDelay.stop();
    m_noProgress.stop();
    if (m_pBar)
        m_pBar->hide();
}

bool CPageGuard::RetryNow()
{
    if (m_strFailed.empty() || m_bFailedByForm)
        return false;
    TryAgain();
    return true;
}

void CPageGuard::Settle()
{
    m_retry.stop();
    m_nPauseMs = 0;
    m_strFailed.clear();
    m_bFailedByForm = false;
}

void CPageGuard::StartPause()
{
    // The pause runs from when the error page that announces it is shown.
    if (m_nPauseMs > 0 && !m_strFailed.empty())
        m_retry.start(std::exchange(m_nPauseMs, 0));
}

void CPageGuard::LoadStalled()
{
    if (!m_bLoading || m_strPage.empty())
        return;
    m_bStallCut = true;
    CNavigateFailure failure;
    failure.strUrl = m_strPage;
    failure.nNetError = kNoAnswerNetError;
    OnFailure(failure);
}

void CPageGuard::TryAgain()
{
    m_retry.stop();
    if (m_strFailed.empty())
        return;
    SupportLog("trying again: " + LoggableUrl(m_strFailed));
    if (m_pViewWidget)
        m_view.Navigate2(m_strFailed);
}

void CPageGuard::ShowErrorPage(const std::string& strQuery)
{
    if (m_pBar)
        m_pBar->hide();
    if (m_pViewWidget)
        m_view.Navigate2(ErrorPageUrl(strQuery));
}

void CPageGuard::OnFailure(const CNavigateFailure& failure)
{
    SupportLog("navigation failed: " + LoggableUrl(failure.strUrl));
    SupportLog(failure.bRendererGone ? std::string("  the renderer kept ending")
               : failure.nHttpStatus ? "  HTTP " + std::to_string(failure.nHttpStatus)
                                     : "  network error " + std::to_string(failure.nNetError));
    // The error page itself failing (missing or unreadable) must not start it
    // again, or the view would loop on it.
    if (IsErrorPageUrl(failure.strUrl)) {
        StartPause();
        return;
    }
    // The load has its answer; the error page (or the server's own) replaces it.
    m_noProgress.stop();
    const EFailureAnswer answer = ClassifyFailure(failure);
    if (answer == EFailureAnswer::SessionLost) {
        SessionLost(failure.strUrl);
        return;
    }
    m_bLoading = false;
    m_barDelay.stop();
    m_retry.stop();
    m_nPauseMs = 0;
    m_strFailed = failure.bMainFrame || m_strPage.empty() ? failure.strUrl : m_strPage;
    m_bFailedByForm = failure.bFormSubmission;
    switch (answer) {
    case EFailureAnswer::RendererGone:
        // The page shows the error page for it already; the user's next
        // click or F5 starts a renderer again.
        if (m_pBar)
            m_pBar->hide();
        break;
    case EFailureAnswer::ErrorPage: ShowErrorPage(std::string()); break;
    case EFailureAnswer::TryAgain: {
        // A page that stayed up for longer than the longest pause failed
        // afresh: its tries start again from the shortest pause.
        if (m_shown.isValid() && m_shown.elapsed() > m_plan.MaxPauseMs())
            m_plan.Reset();
        m_shown.invalidate();
        const int nPauseMs = m_plan.NextPauseMs();
        m_nPauseMs = nPauseMs;
        ShowErrorPage("retry=" + std::to_string((nPauseMs + 999) / 1000));
        break;
    }
    case EFailureAnswer::SessionLost: break;
    }
}

void CPageGuard::OnLoad(const CPageLoad& load)
{
    if (IsErrorPageUrl(load.strUrl)) {
        if (load.eStage == CPageLoad::Finished)
            StartPause();
        return;
    }
    switch (load.eStage) {
    case CPageLoad::Started:
        // Another page than the one to try again: the user has gone elsewhere.
        if (!m_strFailed.empty()
            && QUrl(QString::fromStdString(load.strUrl)) != QUrl(QString::fromStdString(m_strFailed))) {
            Settle();
            m_plan.Reset();
        }
        m_strPage = load.strUrl;
        m_bLoading = true;
        m_nProgress = 0;
        if (m_pBar)
            m_pBar->SetProgress(0);
        m_barDelay.start();
        if (!m_bStallCut)
            m_noProgress.start();
        break;
    case CPageLoad::Progress:
        if (m_pBar)
            m_pBar->SetProgress(load.nPercent);
        if (load.nPercent > m_nProgress && m_nProgress > 0 && m_noProgress.isActive())
            m_noProgress.start();
        m_nProgress = std::max(m_nProgress, load.nPercent);
        break;
    case CPageLoad::Finished:
        m_bLoading = false;
        m_barDelay.stop();
        m_noProgress.stop();
        if (m_pBar)
            m_pBar->hide();
        if (!m_strLoginPageUrl.empty() && sameAddress(load.strUrl, m_strLoginPageUrl))
            m_strSessionLostUrl = load.strUrl;
        if (!m_strSessionLostUrl.empty()) {
            TellSessionLost();
        } else if (load.bOk) {
            // The page came: nothing is to be tried. Its pauses keep growing
            // should it fail again soon (a frame that keeps failing).
            Settle();
            m_bStallCut = false;
            m_shown.start();
        }
        break;
    }
}

void CPageGuard::SessionLost(const std::string& strUrl)
{
    // The server's page is read once it has loaded.
    Settle();
    m_strSessionLostUrl = strUrl;
    if (!m_bLoading)
        TellSessionLost();
}

void CPageGuard::TellSessionLost()
{
    const std::string strUrl = std::exchange(m_strSessionLostUrl, std::string());
    SupportLog("session lost: " + LoggableUrl(strUrl));
    if (!m_onSessionLost || !m_pViewWidget)
        return;
    m_view.ReadPageText([pThis = QPointer<CPageGuard>(this), strUrl](const std::string& strText) {
        if (pThis && pThis->m_onSessionLost)
            pThis->m_onSessionLost(strUrl, serverTextExcerpt(strText, kServerTextChars));
    });
}
