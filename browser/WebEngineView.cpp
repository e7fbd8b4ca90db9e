#include "browser/WebEngineView.h"

#include "browser/DownloadBar.h"
#include "browser/FindBar.h"
#include "browser/FrameErrorWatch.h"
#include "browser/PageComposition.h"
#include "browser/PagePrinter.h"
#include "browser/PermissionGate.h"
#include "browser/WebPage.h"
#include "browser/Zoom.h"

#include <QDir>
#include <QEventLoop>
#include <QLineEdit>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNavigationRequest>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <utility>

CWebEngineView::CWebEngineView(QWidget* pParent) : m_pFrame(new QFrame(pParent)), m_pView(new QWebEngineView(m_pFrame))
{
    m_pPage = new CWebPage(*this);
    m_pView->setPage(m_pPage);
    m_pDownloadBar = new CDownloadBar(m_pFrame);

    auto* pLayout = new QVBoxLayout(m_pFrame.data());
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);
    pLayout->addWidget(m_pView, 1);
    pLayout->addWidget(m_pDownloadBar);
    SetHostFlags({});
    AddShortcuts();

    QObject::connect(m_pPage, &QWebEnginePage::loadingChanged, m_pFrame.data(),
                     [this](const QWebEngineLoadingInfo& info) {
                         if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus)
                             ReportNavigateError(FailureOfLoad(info));
                         else if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus && m_bFrameErrorPending)
                             ReportFrameError();
                         if (info.status() != QWebEngineLoadingInfo::LoadSucceededStatus)
                             m_bFrameErrorPending = false;
                         ShowAfterBlank(info);
                         ReportLoad(info);
                     });
    QObject::connect(m_pPage, &QWebEnginePage::loadProgress, m_pFrame.data(), [this](int nPercent) {
        if (m_onLoad && !m_bBlanking)
            m_onLoad({CPageLoad::Progress, m_pPage->url().toString().toStdString(), nPercent, false});
    });
    QObject::connect(
        m_pPage, &QWebEnginePage::navigationRequested, m_pFrame.data(), [this](QWebEngineNavigationRequest& request) {
            if (!request.isMainFrame())
                return;
            m_mainNavigationUrl = request.url();
            m_bFormNavigation = request.navigationType() == QWebEngineNavigationRequest::FormSubmittedNavigation;
        });
    // The engine's error page says nothing of why it is shown. While the page
    // loads it may be the page's own, whose failed load tells the reason: it
    // is reported as a frame's only once the page has loaded. Either way the
    // page's own address is reported.
    QObject::connect(m_pPage, &CWebPage::errorPageShown, m_pFrame.data(), [this] {
        if (m_pPage->isLoading())
            m_bFrameErrorPending = true;
        else
            ReportFrameError();
    });
    QObject::connect(m_pView, &QWebEngineView::printRequested, m_pFrame.data(), [this] { PrintPage(m_pView); });
}

CFindBar* CWebEngineView::FindBar()
{
    // Made when first asked for: its line edit's clear button loads the
    // style's icons, a noticeable part of making a view.
    if (!m_pFindBar) {
        m_pFindBar = new CFindBar(m_pPage, m_pFrame);
        static_cast<QVBoxLayout*>(m_pFrame->layout())->insertWidget(1, m_pFindBar);
        QObject::connect(m_pFindBar, &CFindBar::closed, m_pView, [this] { m_pView->setFocus(); });
    }
    return m_pFindBar;
}

CWebEngineView::~CWebEngineView()
{
    delete m_pFrame.data();
}

void CWebEngineView::AddShortcuts()
{
    // The keys work wherever the focus is inside the view, the find bar included.
    auto add = [this](const QKeySequence& keys, auto action) {
        auto* pShortcut = new QShortcut(keys, m_pFrame, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        QObject::connect(pShortcut, &QShortcut::activated, m_pFrame.data(), action);
    };
    add(QKeySequence(Qt::Key_F5), [this] {
        if (!m_onReload || !m_onReload())
            m_pPage->triggerAction(QWebEnginePage::Reload);
    });
    add(QKeySequence(Qt::CTRL | Qt::Key_F), [this] { FindBar()->Open(); });
    add(QKeySequence(Qt::CTRL | Qt::Key_P), [this] { PrintPage(m_pView); });
    add(QKeySequence(Qt::CTRL | Qt::Key_Plus), [this] { Zoom(1); });
    add(QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { Zoom(1); });
    add(QKeySequence(Qt::CTRL | Qt::Key_Minus), [this] { Zoom(-1); });
    add(QKeySequence(Qt::CTRL | Qt::Key_0), [this] { Zoom(0); });
    add(QKeySequence(Qt::ALT | Qt::Key_Left), [this] { m_pPage->triggerAction(QWebEnginePage::Back); });
    add(QKeySequence(Qt::ALT | Qt::Key_Right), [this] { m_pPage->triggerAction(QWebEnginePage::Forward); });
}

void CWebEngineView::Zoom(int nDirection)
{
    m_pPage->setZoomFactor(nDirection == 0 ? 1.0 : NextZoomFactor(m_pPage->zoomFactor(), nDirection));
}

QWidget* CWebEngineView::Widget()
{
    return m_pFrame;
}

void CWebEngineView::Navigate2(const std::string& strUrl)
{
    if (!m_pFrame)
        return;
    const QUrl url = UrlFromNavigateText(strUrl);
    if (m_pFrameWatch && !m_pFrameWatch->IsSettled()) {
        m_pendingUrl = url;
        return;
    }
    Load(url);
}

void CWebEngineView::Load(const QUrl& url)
{
    // Asking for a failed address again is a new try, whose failure counts anew.
    if (url == QUrl(QString::fromStdString(m_strLastError)))
        m_sinceLastError.invalidate();
    if (m_bHiddenByBlank)
        m_urlAfterBlank = url;
    m_pPage->load(url);
}

void CWebEngineView::Blank()
{
    if (!m_pFrame)
        return;
    if (m_pFindBar) {
        m_pFindBar->Close();
        m_pFindBar->Field()->clear();
    }
    m_pPage->triggerAction(QWebEnginePage::ExitFullScreen);
    // A view that was never sent anywhere has nothing to empty.
    if (m_pPage->url().isEmpty() && m_pPage->history()->count() == 0)
        return;

    // The history can only be cleared down to the page last shown, so the
    // empty page must have landed first: the wait ends at its load, not at the
    // stopped load of the page before it. Input waits meanwhile, so that no
    // click starts another page; the failures the stop reports are not shown.
    const QUrl blank(QStringLiteral("about:blank"));
    const QPointer<QFrame> pFrame = m_pFrame;
    QEventLoop loop;
    bool bLanded = false;
    QObject::connect(m_pPage, &QWebEnginePage::loadingChanged, &loop, [&](const QWebEngineLoadingInfo& info) {
        if (info.url() != blank || info.status() == QWebEngineLoadingInfo::LoadStartedStatus)
            return;
        bLanded = info.status() == QWebEngineLoadingInfo::LoadSucceededStatus;
        loop.quit();
    });
    QTimer::singleShot(kBlankWaitMs, &loop, &QEventLoop::quit);
    m_bBlanking = true;
    m_pPage->triggerAction(QWebEnginePage::Stop);
    m_pPage->load(blank);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!pFrame)
        return;
    m_bBlanking = false;
    m_pPage->history()->clear();
    // A renderer that does not answer keeps showing its page and its history:
    // the view shows nothing until the empty page or the next one lands.
    if (!bLanded) {
        m_pView->hide();
        m_bHiddenByBlank = true;
        m_urlAfterBlank = blank;
    }
}

void CWebEngineView::ShowAfterBlank(const QWebEngineLoadingInfo& info)
{
    const bool bLanded = info.status() == QWebEngineLoadingInfo::LoadSucceededStatus
                         || info.status() == QWebEngineLoadingInfo::LoadFailedStatus;
    if (!m_bHiddenByBlank || !bLanded
        || (info.url() != m_urlAfterBlank && info.url() != QUrl(QStringLiteral("about:blank"))))
        return;
    // The history again holds only the page now shown.
    m_pPage->history()->clear();
    m_bHiddenByBlank = false;
    m_pView->show();
}

void CWebEngineView::StartRenderer()
{
    // Any page action sets the page up, which starts its renderer on the
    // empty document; stopping that document does nothing else.
    if (m_pFrame)
        m_pPage->triggerAction(QWebEnginePage::Stop);
}

void CWebEngineView::SetHostFlags(const CHtmlHostFlags& flags)
{
    if (!m_pFrame)
        return;
    m_pFrame->setFrameStyle(flags.bNoBorder ? QFrame::NoFrame : (QFrame::StyledPanel | QFrame::Sunken));
    m_pFrame->setLineWidth(flags.bNoBorder ? 0 : 2);
    m_pPage->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, !flags.bNoScrollBars);
    m_pView->setContextMenuPolicy(flags.bNoContextMenu ? Qt::NoContextMenu : Qt::DefaultContextMenu);
}

CNavigateFailure CWebEngineView::FailureOfLoad(const QWebEngineLoadingInfo& info) const
{
    CNavigateFailure failure;
    failure.strUrl = info.url().toString().toStdString();
    if (info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain)
        failure.nHttpStatus = info.errorCode();
    else
        failure.nNetError = info.errorCode();
    failure.bFormSubmission = m_bFormNavigation;
    return failure;
}

void CWebEngineView::ReportFrameError()
{
    m_bFrameErrorPending = false;
    CNavigateFailure failure;
    failure.strUrl = m_pPage->url().toString().toStdString();
    failure.bMainFrame = false;
    ReportNavigateError(failure);
}

void CWebEngineView::ReportLoad(const QWebEngineLoadingInfo& info)
{
    if (!m_onLoad || m_bBlanking)
        return;
    CPageLoad load;
    load.strUrl = info.url().toString().toStdString();
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus: load.eStage = CPageLoad::Started; break;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        load.eStage = CPageLoad::Finished;
        load.bOk = true;
        break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
    case QWebEngineLoadingInfo::LoadStoppedStatus: load.eStage = CPageLoad::Finished; break;
    }
    m_onLoad(load);
}

void CWebEngineView::ReportRendererGone(const std::string& strUrl)
{
    CNavigateFailure failure;
    failure.strUrl = strUrl;
    failure.bRendererGone = true;
    // Not a repeat of an earlier failure of the same address: always told.
    m_strLastError.clear();
    ReportNavigateError(failure);
}

void CWebEngineView::ReportNavigateError(const CNavigateFailure& failure)
{
    // A page that fails is told twice, by its load and by the engine's error page
    // that replaces it, or by its load and its HTTP status; a frame's failure by
    // the error page or by its status. Either way the handler hears of it once.
    // Loads that a blank stops are not failures.
    if (m_bBlanking)
        return;
    if (failure.strUrl == m_strLastError && m_sinceLastError.isValid() && m_sinceLastError.elapsed() < kRepeatWindowMs)
        return;
    m_strLastError = failure.strUrl;
    m_sinceLastError.start();
    if (m_onError)
        m_onError(failure);
}

void CWebEngineView::SetNavigateErrorHandler(std::function<void(const CNavigateFailure&)> handler)
{
    m_onError = std::move(handler);
    if (!m_onError || m_pFrameWatch || !m_pFrame)
        return;
    m_pFrameWatch = new CFrameErrorWatch(m_pPage, m_pFrame);
    QObject::connect(m_pFrameWatch, &CFrameErrorWatch::documentFailed, m_pFrame.data(),
                     [this](const QUrl& url, int nStatus) {
                         CNavigateFailure failure;
                         failure.strUrl = url.toString().toStdString();
                         failure.nHttpStatus = nStatus;
                         failure.bMainFrame = url == m_mainNavigationUrl || url == m_pPage->url();
                         failure.bFormSubmission = failure.bMainFrame && m_bFormNavigation;
                         ReportNavigateError(failure);
                     });
    QObject::connect(m_pFrameWatch, &CFrameErrorWatch::settled, m_pFrame.data(), [this] {
        if (!m_pendingUrl.isEmpty())
            Load(std::exchange(m_pendingUrl, QUrl()));
    });
}

void CWebEngineView::SetLoadHandler(std::function<void(const CPageLoad&)> handler)
{
    m_onLoad = std::move(handler);
}

void CWebEngineView::SetReloadHandler(std::function<bool()> handler)
{
    m_onReload = std::move(handler);
}

void CWebEngineView::ReadPageText(std::function<void(const std::string&)> onText)
{
    if (!m_pFrame) {
        onText(std::string());
        return;
    }
    m_pPage->toPlainText([onText = std::move(onText)](const QString& strText) { onText(strText.toStdString()); });
}

std::string CWebEngineView::CurrentUrl() const
{
    if (!m_pFrame)
        return std::string();
    return (m_pendingUrl.isEmpty() ? m_pPage->url() : m_pendingUrl).toString().toStdString();
}

void RegisterWebEngineViews()
{
    // How pages are composed is chosen at the first view or warm-up, before
    // the engine starts, not here: registering costs the start-up nothing.
    SetWebViewFactory([](QWidget* pParent) -> std::unique_ptr<IWebView> {
        ChoosePageComposition();
        return std::make_unique<CWebEngineView>(pParent);
    });
    // Warming up makes the process's profile, which starts the engine.
    SetWebViewWarmUp([] {
        ChoosePageComposition();
        ProcessWebProfile();
    });
    SetWebViewTrustedServerHandler([](const std::string& strServer) { SetTrustedServer(strServer); });
}
