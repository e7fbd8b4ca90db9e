// Whole-process start-up of a bare web view loading one page: Qt's own
// QWebEngineView in an off-the-record profile, no skin, no login, as the
// yardstick for what the client's browser control costs. It marks the
// application object, the profile (which starts the web engine), the view,
// the window shown and the page's loadFinished.
//
//   bench_StartupBareWebView --url URL [--cookie NAME=VALUE] [--software-composition]
//
// The cookie is given to the profile before the load, so a demo module page
// that needs the session cookie loads as it does in the client. With
// --software-composition Qt Quick composes the page in software, as the client
// does where OpenGL only draws in software. One run per
// process; bench/process-timings runs it and takes medians.
#include "bench/FirstShown.h"
#include "bench/ProcessCensus.h"
#include "bench/StartupClock.h"

#include <QApplication>
#include <QNetworkCookie>
#include <QQuickWindow>
#include <QTimer>
#include <QWebEngineCookieStore>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr int kTimeoutMs = 60000;

// The size of the browser control in the main window maximised on a
// 1920 x 1080 screen.
constexpr int kViewWidth = 1920;
constexpr int kViewHeight = 978;

}  // namespace

int main(int argc, char** argv)
{
    CStartupClock clock;
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    clock.Mark("app");

    QString url;
    QString cookie;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--url") == 0)
            url = QString::fromLocal8Bit(argv[++i]);
        else if (std::strcmp(argv[i], "--cookie") == 0)
            cookie = QString::fromLocal8Bit(argv[++i]);
    }
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--software-composition") == 0)
            QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    if (url.isEmpty()) {
        std::fprintf(stderr, "usage: %s --url URL [--cookie NAME=VALUE] [--software-composition]\n", argv[0]);
        return 2;
    }
    clock.Fact("threads_at_app", std::to_string(processcensus::threadCount()));

    auto* pProfile = new QWebEngineProfile(&app);
    clock.Mark("profile");
    if (const qsizetype nEquals = cookie.indexOf(QLatin1Char('=')); nEquals > 0) {
        // A host-only cookie for the whole site, as the login reply sets it.
        QNetworkCookie sessionCookie(cookie.left(nEquals).toUtf8(), cookie.mid(nEquals + 1).toUtf8());
        sessionCookie.setPath(QStringLiteral("/"));
        pProfile->cookieStore()->setCookie(sessionCookie, QUrl(url).adjusted(QUrl::RemovePath | QUrl::RemoveQuery));
    }

    // The view, and the page it owns, is deleted before the profile.
    auto pView = std::make_unique<QWebEngineView>();
    pView->setPage(new QWebEnginePage(pProfile, pView.get()));
    pView->resize(kViewWidth, kViewHeight);
    clock.Mark("view");

    bool bLoaded = false;
    QObject::connect(pView.get(), &QWebEngineView::loadFinished, &app, [&](bool bOk) {
        if (bLoaded)
            return;
        bLoaded = true;
        clock.Mark("page_loaded");
        clock.Fact("page_ok", bOk ? "1" : "0");
        clock.Fact("threads_at_page", std::to_string(processcensus::threadCount()));
        clock.Fact("child_processes_at_page", std::to_string(processcensus::childProcessCount()));
        // Memory once the page has settled, as the client measures it.
        QTimer::singleShot(processcensus::kSettleMs, &app, [&clock] {
            clock.Fact("pss_kib_after_page", std::to_string(processcensus::processTreePssKiB()));
            QCoreApplication::quit();
        });
    });
    CFirstShown shown([&pView](QWindow* pWindow) { return pWindow == pView->windowHandle(); },
                      [&] { clock.Mark("shown"); });
    app.installEventFilter(&shown);
    QTimer::singleShot(kTimeoutMs, &app, [&] {
        clock.Fact("timed_out", "1");
        QCoreApplication::quit();
    });

    pView->load(QUrl(url));
    pView->show();
    QApplication::exec();
    app.removeEventFilter(&shown);
    pView.reset();

    clock.Print();
    return bLoaded ? 0 : 1;
}
