#include "browser/WebPage.h"

#include "app/SignIn.h"
#include "app/SupportLog.h"
#include "net/ProxyCredentials.h"

#include "browser/BrowserDialogs.h"
#include "browser/DownloadBar.h"
#include "browser/FocusReturn.h"
#include "browser/FullScreenWindow.h"
#include "browser/PermissionGate.h"
#include "browser/PopupWindow.h"
#include "browser/WebEngineView.h"
#include "browser/WebProfile.h"

#include <QAuthenticator>
#include <QTimer>
#include <QWebEngineCertificateError>
#include <QWebEngineLoadingInfo>
#include <QWebEngineSettings>
#include <QWebEngineView>

CWebPage::CWebPage(CWebEngineView& host) : QWebEnginePage(ProcessWebProfile(), host.View()), m_pHost(&host)
{
    m_clock.start();
    QWebEngineSettings* pSettings = settings();
    // The module pages open their detail and report windows from scripts.
    pSettings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
    // The configured server is plain HTTP; the permission gate decides which
    // origins may have the location at all.
    pSettings->setAttribute(QWebEngineSettings::AllowGeolocationOnInsecureOrigins, true);

    connect(this, &QWebEnginePage::authenticationRequired, this,
            [this](const QUrl& url, QAuthenticator* pAuth) { OnSignInRequired(url, pAuth, QString()); });
    connect(this, &QWebEnginePage::proxyAuthenticationRequired, this, &CWebPage::OnSignInRequired);
    // A certificate the engine does not trust is never accepted: the load fails
    // and the view shows what it shows for any failed load.
    connect(this, &QWebEnginePage::certificateError, this, [](const QWebEngineCertificateError& error) {
        QWebEngineCertificateError rejected = error;
        rejected.rejectCertificate();
    });
    connect(this, &QWebEnginePage::renderProcessTerminated, this,
            [this](RenderProcessTerminationStatus status, int) { OnRenderProcessTerminated(status); });
    connect(this, &QWebEnginePage::featurePermissionRequested, this, &CWebPage::OnFeaturePermissionRequested);
    connect(this, &QWebEnginePage::fullScreenRequested, this, &CWebPage::OnFullScreenRequested);
    connect(this, &QWebEnginePage::urlChanged, this, &CWebPage::OfferFullScreen);
    connect(this, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
            m_signInAsked.clear();
        } else if (info.status() != QWebEngineLoadingInfo::LoadStoppedStatus) {
            m_pOpenerBar.clear();  // the page has shown something of its own
            m_recovery.OnPageShown();
        }
    });
}

CWebPage::~CWebPage()
{
    delete m_pFullScreen;
}

void CWebPage::SetOpenerDownloadBar(CDownloadBar* pBar)
{
    m_pOpenerBar = pBar;
}

CDownloadBar* CWebPage::DownloadBarForDownload()
{
    if (!m_pOpenerBar)
        return m_pHost->DownloadBar();
    QTimer::singleShot(0, this, [this] { emit windowCloseRequested(); });
    return m_pOpenerBar;
}

QWebEnginePage* CWebPage::createWindow(WebWindowType)
{
    auto* pPopup = new CPopupWindow(m_pHost->Widget(), m_pHost->DownloadBar());
    return pPopup->Page();
}

QStringList CWebPage::chooseFiles(FileSelectionMode mode, const QStringList& oldFiles,
                                  const QStringList& acceptedMimeTypes)
{
    const CFocusReturn focusReturn(QWebEngineView::forPage(this));
    return BrowserDialogs().chooseFiles(DialogParent(), mode, oldFiles, acceptedMimeTypes);
}

void CWebPage::javaScriptAlert(const QUrl&, const QString& strText)
{
    const CFocusReturn focusReturn(QWebEngineView::forPage(this));
    BrowserDialogs().alert(DialogParent(), strText);
}

bool CWebPage::javaScriptConfirm(const QUrl&, const QString& strText)
{
    const CFocusReturn focusReturn(QWebEngineView::forPage(this));
    return BrowserDialogs().confirm(DialogParent(), strText);
}

bool CWebPage::javaScriptPrompt(const QUrl&, const QString& strText, const QString& strDefault, QString* pResult)
{
    const CFocusReturn focusReturn(QWebEngineView::forPage(this));
    return BrowserDialogs().prompt(DialogParent(), strText, strDefault, pResult);
}

QWidget* CWebPage::DialogParent() const
{
    // In full screen the page is shown by another view.
    if (QWebEngineView* pView = QWebEngineView::forPage(this))
        return pView;
    return m_pHost->Widget();
}

void CWebPage::OnSignInRequired(const QUrl& url, QAuthenticator* pAuthenticator, const QString& strProxyHost)
{
    // An authenticator left null cancels the request.
    const QString strKey = strProxyHost + u' ' + url.toString();
    const int nAsked = m_signInAsked.value(strKey);
    if (nAsked >= kSignInTries) {
        *pAuthenticator = QAuthenticator();
        return;
    }
    m_signInAsked[strKey] = nAsked + 1;
    const bool bProxy = !strProxyHost.isEmpty();
    // A proxy is first answered with what is known of it (the user's answer
    // to the login post, the system setting's credentials) without a question.
    if (bProxy && nAsked == 0) {
        if (const std::optional<CProxyCredentials> known = KnownProxyCredentials(url, strProxyHost)) {
            pAuthenticator->setUser(known->m_strUser);
            pAuthenticator->setPassword(known->m_strPassword);
            return;
        }
    }
    const CFocusReturn focusReturn(QWebEngineView::forPage(this));
    std::optional<CProxyCredentials> answer;
    if (bProxy) {
        answer = AskProxyCredentials(DialogParent(), url, strProxyHost, pAuthenticator->realm());
    } else {
        CProxyCredentials typed;
        if (AskSignIn(DialogParent(), CSignInRequest{url, pAuthenticator->realm(), QString()}, &typed.m_strUser,
                      &typed.m_strPassword))
            answer = typed;
    }
    if (!answer) {
        *pAuthenticator = QAuthenticator();
        return;
    }
    pAuthenticator->setUser(answer->m_strUser);
    pAuthenticator->setPassword(answer->m_strPassword);
}

void CWebPage::OnRenderProcessTerminated(RenderProcessTerminationStatus status)
{
    if (status == NormalTerminationStatus)
        return;
    SupportLog("renderer ended abnormally (status " + std::to_string(static_cast<int>(status)) + ") on "
               + LoggableUrl(url().toString().toStdString()));
    // The page is reloaded from the event loop, once the engine has finished
    // reporting the termination.
    switch (m_recovery.OnTerminated(m_clock.elapsed())) {
    case CRendererRecovery::Reload:
        QTimer::singleShot(0, this, [this] { triggerAction(QWebEnginePage::Reload); });
        break;
    case CRendererRecovery::GiveUp:
        // The error page says why; the host hears of it, so that it does not
        // try the page again by itself.
        QTimer::singleShot(0, this, [this] {
            m_pHost->ReportRendererGone(url().toString().toStdString());
            load(UrlFromNavigateText(ErrorPageUrl("reason=renderer")));
        });
        break;
    case CRendererRecovery::Wait: SupportLog("renderer ended again before the error page came up"); break;
    }
}

void CWebPage::OnFeaturePermissionRequested(const QUrl& origin, Feature feature)
{
    if (feature != Geolocation) {
        setFeaturePermission(origin, feature, PermissionDeniedByUser);
        return;
    }
    // The engine waits for the answer: the question is asked from the event
    // loop rather than inside the engine's call.
    QTimer::singleShot(0, this, [this, origin, feature] {
        const QPointer<CWebPage> pThis(this);
        const bool bAllowed = ProcessPermissionGate().Allow(origin, EPageFeature::Location, [this, &origin] {
            return BrowserDialogs().allowFeature(DialogParent(), origin, EPageFeature::Location);
        });
        if (pThis)
            setFeaturePermission(origin, feature, bAllowed ? PermissionGrantedByUser : PermissionDeniedByUser);
    });
}

void CWebPage::OfferFullScreen(const QUrl& url)
{
    // A request the engine passes on and that is then refused leaves the page
    // waiting for an answer: pages that would be refused cannot ask at all.
    settings()->setAttribute(QWebEngineSettings::FullScreenSupportEnabled,
                             ProcessPermissionGate().MayAllow(url, EPageFeature::FullScreen));
}

void CWebPage::OnFullScreenRequested(QWebEngineFullScreenRequest request)
{
    if (!request.toggleOn()) {
        request.accept();
        delete m_pFullScreen;
        return;
    }
    if (m_pFullScreen) {
        request.accept();
        return;
    }
    const QPointer<CWebPage> pThis(this);
    const QUrl origin = request.origin();
    const bool bAllowed = ProcessPermissionGate().Allow(origin, EPageFeature::FullScreen, [this, &origin] {
        return BrowserDialogs().allowFeature(DialogParent(), origin, EPageFeature::FullScreen);
    });
    if (!pThis)
        return;
    if (!bAllowed) {
        request.reject();
        OfferFullScreen(url());
        return;
    }
    request.accept();
    m_pFullScreen = new CFullScreenWindow(m_pHost->View());
}

void CWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString& strSource)
{
    // The engine's error pages live under their own scheme, and every one of them
    // writes to the console when it loads; nothing of the page's own logging is
    // passed on.
    if (strSource.startsWith(QStringLiteral("chrome-error:")))
        emit errorPageShown();
}
