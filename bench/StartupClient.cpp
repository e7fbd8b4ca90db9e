// Whole-process start-up of the client against the demo operator server, run
// as its main() runs it (the application object, the browser module's loader,
// CClientApp with a CMainWnd; linked as the client is, so the web engine is
// loaded only when the client loads it), watched through the application's
// events and nothing else:
//   main_window_created  the first event of the main window's platform
//                 window: the skin is loaded and its controls are being made;
//   login_shown   the login window exposed and painted; at that moment the
//                 web views, threads and helper processes are counted, which
//                 shows whether any of the web engine started before it;
//   submit        the login filled in and its submit button clicked (after
//                 --think-ms, a user's typing time, 0 by default);
//   login_closed  the reply accepted and the login window hidden;
//   web_view_N    the Nth web view created (the first starts the web engine);
//   main_shown    the main window exposed and painted;
//   page_loaded   the first loadFinished of a web view: the first module page.
// Then the main window is closed and the process ends as the client does.
//
//   bench_StartupClient --dir DIR [--user NAME --password PASS --type N] [--think-ms N]
//
// DIR stands in for the executable's directory: it holds Setting.ini naming
// the demo server and error.htm. One run per process; bench/process-timings
// starts the demo server, runs this and takes medians.
#include "bench/FirstShown.h"
#include "bench/ProcessCensus.h"
#include "bench/StartupClock.h"

#include "app/ClientApp.h"
#include "main/MainWnd.h"
#ifdef TARVIK_BROWSER_MODULE_FILE
#include "app/BrowserModule.h"
#else
#include "browser/WebEngineView.h"
#endif
#include "platform/DataProtection.h"
#include "platform/ExeDirectory.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinComboBox.h"
#include "skin/controls/SkinEdit.h"
#include "skin/data/RESOURCE.h"

#include <QApplication>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kTimeoutMs = 60000;

struct CClientRunOptions
{
    QString strDir;
    QString strUser = QStringLiteral("admin");
    QString strPassword = QStringLiteral("admin123");
    int nType = 1;
    int nThinkMs = 0;
};

bool parseOptions(int argc, char** argv, CClientRunOptions& options)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        const QString value = QString::fromLocal8Bit(argv[i + 1]);
        if (std::strcmp(argv[i], "--dir") == 0)
            options.strDir = value;
        else if (std::strcmp(argv[i], "--user") == 0)
            options.strUser = value;
        else if (std::strcmp(argv[i], "--password") == 0)
            options.strPassword = value;
        else if (std::strcmp(argv[i], "--type") == 0)
            options.nType = value.toInt();
        else if (std::strcmp(argv[i], "--think-ms") == 0)
            options.nThinkMs = value.toInt();
        else
            return false;
    }
    return !options.strDir.isEmpty();
}

// A child control of a window by its identifier.
QWidget* controlOf(QWidget* pWindow, UINT nID)
{
    for (QWidget* pChild : pWindow->findChildren<QWidget*>())
        if (pChild->property("UIWND_CTRLID").toUInt() == nID)
            return pChild;
    return nullptr;
}

// Whether pObject is one of the engine's views; by class name, as the engine
// is not linked.
bool isWebView(const QObject* pObject)
{
    return pObject->isWidgetType() && pObject->inherits("QWebEngineView");
}

// Follows the run through the events the application delivers.
class CClientRunProbe : public QObject
{
    Q_OBJECT
public:
    CClientRunProbe(CStartupClock& clock, const CClientRunOptions& options) : m_clock(clock), m_options(options) {}

    bool PageLoaded() const { return m_bPageLoaded; }

    void OnLoginShown()
    {
        m_pLogin = QApplication::activeModalWidget();
        m_clock.Mark("login_shown");
        int nViews = 0;
        for (QWidget* pWidget : QApplication::allWidgets())
            nViews += isWebView(pWidget) ? 1 : 0;
        m_clock.Fact("web_views_at_login", std::to_string(nViews));
        m_clock.Fact("threads_at_login", std::to_string(processcensus::threadCount()));
        m_clock.Fact("child_processes_at_login", std::to_string(processcensus::childProcessCount()));
        QTimer::singleShot(m_options.nThinkMs, this, [this] { SubmitLogin(); });
    }

    void OnMainShown() { m_clock.Mark("main_shown"); }

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        if (!m_bMainWindowCreated) {
            CUIWnd* pMain = AfxGetMainWnd();
            if (pMain && pMain->GetSafeHwnd() && pObject == pMain->GetSafeHwnd()) {
                m_bMainWindowCreated = true;
                m_clock.Mark("main_window_created");
            }
        }
        if (pEvent->type() == QEvent::Hide && m_pLogin && pObject == m_pLogin && !m_bLoginClosed) {
            m_bLoginClosed = true;
            m_clock.Mark("login_closed");
        }
        // A view is recognised by the first event it gets after its constructor,
        // which is before it can finish any load.
        if (!m_views.contains(pObject) && isWebView(pObject))
            WatchView(static_cast<QWidget*>(pObject));
        return QObject::eventFilter(pObject, pEvent);
    }

private:
    void SubmitLogin()
    {
        auto find = [this](UINT nID) { return m_pLogin ? controlOf(m_pLogin, nID) : nullptr; };
        auto* pUser = qobject_cast<CSkinEdit*>(find(IDC_EDT_LOGIN_USER));
        auto* pPassword = qobject_cast<CSkinEdit*>(find(IDC_EDT_LOGIN_PASSWORD));
        auto* pType = qobject_cast<CSkinComboBox*>(find(IDC_CMB_LOGIN_USERTYPE));
        auto* pSubmit = qobject_cast<CSkinButton*>(find(IDC_BTN_LOGIN_SUBMIT));
        if (!pUser || !pPassword || !pType || !pSubmit) {
            m_clock.Fact("error", "the login window lacks its controls");
            return;
        }
        pUser->setText(m_options.strUser);
        pPassword->setText(m_options.strPassword);
        pType->SetCurSel(m_options.nType);
        m_clock.Mark("submit");
        pSubmit->click();
    }

    void WatchView(QWidget* pView)
    {
        m_views.insert(pView);
        m_clock.Mark("web_view_" + std::to_string(m_views.size()));
        connect(pView, SIGNAL(loadFinished(bool)), this, SLOT(OnViewLoadFinished(bool)));
    }

private slots:
    void OnViewLoadFinished(bool bOk)
    {
        if (m_bPageLoaded)
            return;
        m_bPageLoaded = true;
        m_clock.Mark("page_loaded");
        m_clock.Fact("page_ok", bOk ? "1" : "0");
        m_clock.Fact("page_url", sender()->property("url").toUrl().toString().toStdString());
        m_clock.Fact("threads_at_page", std::to_string(processcensus::threadCount()));
        m_clock.Fact("child_processes_at_page", std::to_string(processcensus::childProcessCount()));
        // Memory once the page has settled; then closing the main window ends
        // the run the way a user's close does.
        QTimer::singleShot(processcensus::kSettleMs, this, [this] {
            m_clock.Fact("pss_kib_after_page", std::to_string(processcensus::processTreePssKiB()));
            if (CUIWnd* pMain = AfxGetMainWnd())
                pMain->DestroyWindow();
        });
    }

private:
    CStartupClock& m_clock;
    const CClientRunOptions& m_options;
    QPointer<QWidget> m_pLogin;
    QSet<QObject*> m_views;
    bool m_bMainWindowCreated = false;
    bool m_bLoginClosed = false;
    bool m_bPageLoaded = false;
};

}  // namespace

int main(int argc, char** argv)
{
    CStartupClock clock;
#ifndef TARVIK_BROWSER_MODULE_FILE
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
#endif
    QApplication app(argc, argv);
    clock.Mark("app");
    QApplication::setQuitOnLastWindowClosed(false);

    CClientRunOptions options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s --dir DIR [--user NAME --password PASS --type N] [--think-ms N]\n", argv[0]);
        return 2;
    }
    SetExeDirectoryOverride(options.strDir.toStdString());
    SetProtectionKeyDirectory((options.strDir + QStringLiteral("/keys")).toStdString());

#ifdef TARVIK_BROWSER_MODULE_FILE
    InstallBrowserModuleLoader(QCoreApplication::applicationDirPath().toStdString() + "/" TARVIK_BROWSER_MODULE_FILE);
#else
    RegisterWebEngineViews();
#endif

    CClientRunProbe probe(clock, options);
    CFirstShown loginShown(
        [](QWindow* pWindow) {
            QWidget* pModal = QApplication::activeModalWidget();
            return pModal && pModal->windowHandle() == pWindow;
        },
        [&probe] { probe.OnLoginShown(); });
    CFirstShown mainShown(
        [&loginShown](QWindow* pWindow) {
            CUIWnd* pMain = AfxGetMainWnd();
            return loginShown.Done() && pMain && pMain->GetSafeHwnd()
                   && pMain->GetSafeHwnd()->windowHandle() == pWindow;
        },
        [&probe] { probe.OnMainShown(); });
    app.installEventFilter(&probe);
    app.installEventFilter(&loginShown);
    app.installEventFilter(&mainShown);
    // A run that hangs (a refused login, a page that never loads) still reports
    // what it reached; the nested loops it may be in are not unwound.
    QTimer::singleShot(kTimeoutMs, &app, [&clock] {
        clock.Fact("timed_out", "1");
        clock.Print();
        std::_Exit(3);
    });

    CClientApp theApp([] { return new CMainWnd; });
    const int nExit = theApp.Run();
    app.removeEventFilter(&mainShown);
    app.removeEventFilter(&loginShown);
    app.removeEventFilter(&probe);

    clock.Fact("exit_code", std::to_string(nExit));
    clock.Print();
    return probe.PageLoaded() ? 0 : 1;
}

#include "StartupClient.moc"
