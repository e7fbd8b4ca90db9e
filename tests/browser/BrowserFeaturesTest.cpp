#include "support/BrowserTlsServer.h"
#include "support/HttpTestServer.h"

#include "app/SignIn.h"
#include "browser/BrowserDialogs.h"
#include "browser/DownloadBar.h"
#include "browser/DownloadItem.h"
#include "browser/FindBar.h"
#include "browser/FullScreenWindow.h"
#include "browser/PagePrinter.h"
#include "browser/PermissionGate.h"
#include "browser/PopupWindow.h"
#include "browser/WebEngineView.h"
#include "browser/WebPage.h"
#include "platform/ExeDirectory.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrinter>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEngineDownloadRequest>
#include <QWebEngineHistory>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <memory>
#include <optional>

namespace {

constexpr int kWaitMs = 20000;

// Every browser feature against pages served on 127.0.0.1, in a view hosted
// like the browser control's, with the dialogs answered by the test.
class BrowserFeatures;

struct CFeatureCase
{
    const char* m_name;
    void (*m_run)(BrowserFeatures& t);
};

// Test names show the case's name rather than its bytes.
void PrintTo(const CFeatureCase& c, std::ostream* os)
{
    *os << c.m_name;
}

class BrowserFeatures : public ::testing::TestWithParam<CFeatureCase>
{
public:
    using Route = std::function<CHttpTestAnswer(const CHttpSeenRequest&)>;

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        SetExeDirectoryOverride(m_dir.path().toStdString());
        QFile::copy(TARVIK_SOURCE_DIR "/browser/error.htm", m_dir.filePath("error.htm"));
        m_savedDialogs = BrowserDialogs();
        m_savedSignIn = SignInPromptHook();
        ASSERT_TRUE(m_server.Listen());
        m_parent.resize(900, 700);
        m_view.Widget()->setGeometry(0, 0, 900, 700);
        m_view.SetNavigateErrorHandler([this](const CNavigateFailure& failure) { m_errors.push_back(failure.strUrl); });
        m_parent.show();
        m_parent.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_parent));
    }
    void TearDown() override
    {
        BrowserDialogs() = m_savedDialogs;
        SignInPromptHook() = m_savedSignIn;
        SetTrustedServer("");
        SetExeDirectoryOverride("");
    }

    CWebPage* Page() const { return m_view.Page(); }
    std::string Url(const std::string& target) const { return m_server.Url(target); }
    static CHttpTestAnswer Html(const QByteArray& body, CHttpHeaderList headers = {})
    {
        headers.emplaceBack("Content-Type", "text/html; charset=utf-8");
        return HttpReply(200, std::move(headers), body);
    }

    // Loads target into the view and waits until the load has ended.
    bool Load(const std::string& target)
    {
        return LoadPage(Page(), [&] { m_view.Navigate2(Url(target)); });
    }
    static bool LoadPage(QWebEnginePage* page, const std::function<void()>& start)
    {
        QSignalSpy finished(page, &QWebEnginePage::loadFinished);
        start();
        return finished.wait(kWaitMs);
    }

    // Runs a script in page and returns its value.
    static QVariant Eval(QWebEnginePage* page, const QString& script)
    {
        auto result = std::make_shared<std::optional<QVariant>>();
        page->runJavaScript(script, [result](const QVariant& v) { *result = v; });
        (void)QTest::qWaitFor([&] { return result->has_value(); }, kWaitMs);
        return result->value_or(QVariant());
    }
    QString BodyText(QWebEnginePage* page) const { return Eval(page, "document.body.innerText").toString(); }

    int Seen(const QByteArray& path) const
    {
        int n = 0;
        for (const CHttpSeenRequest& r : m_server.Requests())
            n += r.m_target.split('?').value(0) == path;
        return n;
    }
    const CHttpSeenRequest* LastSeen(const QByteArray& path) const
    {
        const CHttpSeenRequest* last = nullptr;
        for (const CHttpSeenRequest& r : m_server.Requests())
            if (r.m_target.split('?').value(0) == path)
                last = &r;
        return last;
    }

    QList<CPopupWindow*> Popups() const { return m_parent.findChildren<CPopupWindow*>(); }

    // Sends a key to where the page takes its keyboard input.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget();
        if (!target || !m_view.Widget()->isAncestorOf(target))
            target = m_view.View()->focusProxy() ? m_view.View()->focusProxy() : m_view.View();
        QTest::keyClick(target, key, modifiers);
    }
    void FocusPage()
    {
        m_view.View()->setFocus();
        (void)QTest::qWaitFor([&] { return m_view.View()->focusProxy() && m_view.View()->focusProxy()->hasFocus(); },
                              kWaitMs);
    }

    QTemporaryDir m_dir;
    std::map<QByteArray, Route> m_routes;
    CHttpTestServer m_server{[this](const CHttpSeenRequest& request) {
        auto it = m_routes.find(request.m_target.split('?').value(0));
        return it != m_routes.end() ? it->second(request) : HttpReply(404, {}, "none");
    }};
    QWidget m_parent;
    CWebEngineView m_view{&m_parent};
    std::vector<std::string> m_errors;
    CBrowserDialogs m_savedDialogs;
    SignInPrompt m_savedSignIn;
};

QByteArray reportBytes()
{
    QByteArray bytes(300 * 1024, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>((i * 7919) >> 3);
    return bytes;
}

void serveReport(BrowserFeatures& t)
{
    t.m_routes["/"] = [](auto&) {
        return BrowserFeatures::Html(
            "<a id=same href=/report>report</a> <a id=blank href=/report target=_blank>new</a>");
    };
    t.m_routes["/report"] = [](auto&) {
        return HttpReply(200,
                         {{"Content-Type", "application/octet-stream"},
                          {"Content-Disposition", "attachment; filename=\"report.bin\""}},
                         reportBytes());
    };
}

// The save dialog is answered with a file in the test's directory; the
// download then runs to its end in the bar of bar's view.
void expectSavedReport(BrowserFeatures& t, const QString& suggested, const QString& target, CDownloadBar* bar)
{
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return bar->Items().size() == 1 && bar->Items()[0]->Request()->isFinished(); }, kWaitMs));
    EXPECT_EQ(suggested,
              QDir(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation)).filePath("report.bin"));
    EXPECT_EQ(bar->Items()[0]->Request()->state(), QWebEngineDownloadRequest::DownloadCompleted);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(bar->Items()[0]->StatusText().contains(QFileInfo(target).fileName()));
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll() == reportBytes());
    EXPECT_TRUE(t.m_errors.empty()) << "a download is no failed navigation";
}

void attachmentDownload(BrowserFeatures& t)
{
    serveReport(t);
    QString suggested;
    const QString target = t.m_dir.filePath("saved.bin");
    BrowserDialogs().saveAs = [&](QWidget*, const QString& path) {
        suggested = path;
        return target;
    };
    ASSERT_TRUE(t.Load("/"));
    BrowserFeatures::Eval(t.Page(), "document.getElementById('same').click()");
    expectSavedReport(t, suggested, target, t.m_view.DownloadBar());
    EXPECT_EQ(t.m_view.CurrentUrl(), t.Url("/"));

    // Dismissing the finished line hides the bar.
    t.m_view.DownloadBar()->Items()[0]->ClickButton();
    EXPECT_TRUE(QTest::qWaitFor([&] { return t.m_view.DownloadBar()->isHidden(); }, kWaitMs));
}

void cancelledSaveDialogSavesNothing(BrowserFeatures& t)
{
    serveReport(t);
    BrowserDialogs().saveAs = [](QWidget*, const QString&) { return QString(); };
    std::vector<QWebEngineDownloadRequest::DownloadState> states;
    QObject::connect(ProcessWebProfile(), &QWebEngineProfile::downloadRequested, &t.m_parent,
                     [&](QWebEngineDownloadRequest* r) { states.push_back(r->state()); });
    ASSERT_TRUE(t.Load("/"));
    BrowserFeatures::Eval(t.Page(), "document.getElementById('same').click()");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !states.empty(); }, kWaitMs));
    EXPECT_EQ(states[0], QWebEngineDownloadRequest::DownloadCancelled);
    EXPECT_TRUE(t.m_view.DownloadBar()->Items().isEmpty());
    EXPECT_TRUE(t.m_view.DownloadBar()->isHidden());
}

void blankTargetDownloadShowsInTheOpener(BrowserFeatures& t)
{
    serveReport(t);
    QString suggested;
    const QString target = t.m_dir.filePath("from-blank.bin");
    BrowserDialogs().saveAs = [&](QWidget*, const QString& path) {
        suggested = path;
        return target;
    };
    ASSERT_TRUE(t.Load("/"));
    BrowserFeatures::Eval(t.Page(), "document.getElementById('blank').click()");
    expectSavedReport(t, suggested, target, t.m_view.DownloadBar());
    // The window opened only for the download has gone again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return t.Popups().isEmpty(); }, kWaitMs));
}

void servePopupPages(BrowserFeatures& t)
{
    t.m_routes["/"] = [](auto&) {
        return BrowserFeatures::Html("<title>opener</title><a id=blank href=/child target=_blank>child</a>",
                                     {{"Set-Cookie", "TMSSESSION=s42; Path=/"}});
    };
    t.m_routes["/child"] = [](auto&) { return BrowserFeatures::Html("<title>Dispatch sheet</title>child page"); };
}

// Waits for the one new window, loaded.
CPopupWindow* waitForPopup(BrowserFeatures& t)
{
    if (!QTest::qWaitFor([&] { return t.Popups().size() == 1; }, kWaitMs))
        return nullptr;
    CPopupWindow* popup = t.Popups()[0];
    (void)QTest::qWaitFor([&] { return popup->windowTitle() == "Dispatch sheet"; }, kWaitMs);
    return popup;
}

void windowOpenSizedWithTheSession(BrowserFeatures& t)
{
    servePopupPages(t);
    ASSERT_TRUE(t.Load("/"));
    BrowserFeatures::Eval(t.Page(), "window.open('/child', 'sheet', 'width=420,height=330')");
    QPointer<CPopupWindow> popup = waitForPopup(t);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->windowTitle(), "Dispatch sheet");
    ASSERT_TRUE(t.LastSeen("/child"));
    EXPECT_TRUE(t.LastSeen("/child")->Header("Cookie").contains("TMSSESSION=s42"));
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return popup->View().View()->size() == QSize(420, 330); }, kWaitMs))
        << popup->View().View()->width() << "x" << popup->View().View()->height();

    // The page closes its own window.
    BrowserFeatures::Eval(popup->Page(), "window.close()");
    EXPECT_TRUE(QTest::qWaitFor([&] { return popup.isNull(); }, kWaitMs));
}

void blankTargetOpensAWindowWithTheSession(BrowserFeatures& t)
{
    servePopupPages(t);
    ASSERT_TRUE(t.Load("/"));
    BrowserFeatures::Eval(t.Page(), "document.getElementById('blank').click()");
    CPopupWindow* popup = waitForPopup(t);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(t.BodyText(popup->Page()).contains("child page"));
    ASSERT_TRUE(t.LastSeen("/child"));
    EXPECT_TRUE(t.LastSeen("/child")->Header("Cookie").contains("TMSSESSION=s42"));
    EXPECT_EQ(t.m_view.CurrentUrl(), t.Url("/")) << "the opener stays where it was";
}

void windowPrintWritesAPdf(BrowserFeatures& t)
{
    t.m_routes["/"] = [](auto&) { return BrowserFeatures::Html("<h1>Dispatch sheet 7</h1><p>Truck 12, site B</p>"); };
    const QString pdf = t.m_dir.filePath("sheet.pdf");
    int asked = 0;
    BrowserDialogs().print = [&](QWidget*, QPrinter* printer) {
        ++asked;
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return true;
    };
    ASSERT_TRUE(t.Load("/"));
    BrowserFeatures::Eval(t.Page(), "window.print()");
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked == 1; }, kWaitMs));
    // A second job while the first runs is refused without a dialog.
    if (IsPrinting()) {
        EXPECT_FALSE(PrintPage(t.m_view.View()));
        EXPECT_EQ(asked, 1);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !IsPrinting(); }, kWaitMs));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
    EXPECT_GT(file.size(), 1000);
}

// /secret wants user "ops" with password "right" in a basic challenge.
void serveSecret(BrowserFeatures& t)
{
    t.m_routes["/secret"] = [](const CHttpSeenRequest& r) {
        if (r.Header("Authorization") == "Basic " + QByteArray("ops:right").toBase64())
            return BrowserFeatures::Html("welcome");
        return HttpReply(401, {{"WWW-Authenticate", "Basic realm=\"Dispatch\""}, {"Content-Type", "text/plain"}}, "no");
    };
}

void signInAnswered(BrowserFeatures& t)
{
    serveSecret(t);
    std::vector<CSignInRequest> asked;
    SignInPromptHook() = [&](QWidget*, const CSignInRequest& request, QString* user, QString* password) {
        asked.push_back(request);
        *user = "ops";
        *password = "right";
        return true;
    };
    ASSERT_TRUE(t.Load("/secret"));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].m_strRealm, "Dispatch");
    EXPECT_EQ(asked[0].m_url.toString().toStdString(), t.Url("/secret"));
    EXPECT_TRUE(asked[0].m_strProxyHost.isEmpty());
    EXPECT_EQ(t.BodyText(t.Page()), "welcome");
    EXPECT_TRUE(t.m_errors.empty());
}

void signInCancelled(BrowserFeatures& t)
{
    serveSecret(t);
    int asked = 0;
    SignInPromptHook() = [&](QWidget*, const CSignInRequest&, QString*, QString*) {
        ++asked;
        return false;
    };
    t.Load("/secret");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(t.Seen("/secret"), 1);
    EXPECT_EQ(t.m_errors, std::vector<std::string>{t.Url("/secret")});
}

void signInWrongAnswersStop(BrowserFeatures& t)
{
    serveSecret(t);
    int asked = 0;
    SignInPromptHook() = [&](QWidget*, const CSignInRequest&, QString* user, QString* password) {
        ++asked;
        *user = "ops";
        *password = "wrong";
        return true;
    };
    t.Load("/secret");
    EXPECT_EQ(asked, CWebPage::kSignInTries);
    EXPECT_EQ(t.Seen("/secret"), 1 + CWebPage::kSignInTries);
    EXPECT_FALSE(t.m_errors.empty());
}

void selfSignedCertificateRejected(BrowserFeatures& t)
{
    CBrowserTlsServer tls;
    ASSERT_TRUE(tls.Start(t.m_dir.path())) << tls.Messages().toStdString();
    t.m_view.Navigate2(tls.Url("/"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !t.m_errors.empty(); }, kWaitMs));
    EXPECT_EQ(t.m_errors[0], tls.Url("/"));
    EXPECT_EQ(tls.Requests(), 0) << "the page was fetched over the untrusted connection";
}

void killRenderer(QWebEnginePage* page)
{
    const qint64 pid = page->renderProcessPid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(static_cast<pid_t>(pid), SIGKILL), 0);
}

void killedRendererComesBack(BrowserFeatures& t)
{
    t.m_routes["/"] = [](auto&) { return BrowserFeatures::Html("tasks list"); };
    ASSERT_TRUE(t.Load("/"));
    ASSERT_TRUE(BrowserFeatures::LoadPage(t.Page(), [&] { killRenderer(t.Page()); }));
    EXPECT_EQ(t.Seen("/"), 2);
    EXPECT_EQ(t.m_view.CurrentUrl(), t.Url("/"));
    EXPECT_EQ(t.BodyText(t.Page()), "tasks list");
}

void rendererKilledTwiceShowsTheErrorPage(BrowserFeatures& t)
{
    t.m_routes["/"] = [](auto&) { return BrowserFeatures::Html("tasks list"); };
    ASSERT_TRUE(t.Load("/"));
    ASSERT_TRUE(BrowserFeatures::LoadPage(t.Page(), [&] { killRenderer(t.Page()); }));
    ASSERT_TRUE(BrowserFeatures::LoadPage(t.Page(), [&] { killRenderer(t.Page()); }));
    EXPECT_EQ(t.Page()->url().adjusted(QUrl::RemoveQuery), QUrl::fromLocalFile(t.m_dir.filePath("error.htm")));
    EXPECT_EQ(t.Page()->url().query(), "reason=renderer");
    EXPECT_EQ(t.Seen("/"), 2);
}

// The page reports the outcome of a location request in its title.
void serveLocationPage(BrowserFeatures& t)
{
    t.m_routes["/map"] = [](auto&) {
        return BrowserFeatures::Html("<script>navigator.geolocation.getCurrentPosition("
                                     "p => document.title = 'position',"
                                     "e => document.title = 'error ' + e.code, {timeout: 500});</script>");
    };
}

QString waitForOutcome(BrowserFeatures& t)
{
    (void)QTest::qWaitFor([&] { return t.Page()->title().startsWith("error") || t.Page()->title() == "position"; },
                          kWaitMs);
    return t.Page()->title();
}

void locationRefusedToOtherOrigins(BrowserFeatures& t)
{
    serveLocationPage(t);
    SetTrustedServer("ops.example.com:8080");
    int asked = 0;
    BrowserDialogs().allowFeature = [&](QWidget*, const QUrl&, EPageFeature) { return ++asked, true; };
    ASSERT_TRUE(t.Load("/map"));
    EXPECT_EQ(waitForOutcome(t), "error 1");  // PERMISSION_DENIED
    EXPECT_EQ(asked, 0);
}

void locationAskedOnceOnTheServer(BrowserFeatures& t)
{
    serveLocationPage(t);
    SetTrustedServer("127.0.0.1:" + std::to_string(t.m_server.Port()));
    std::vector<QUrl> asked;
    BrowserDialogs().allowFeature = [&](QWidget*, const QUrl& origin, EPageFeature feature) {
        EXPECT_EQ(feature, EPageFeature::Location);
        asked.push_back(origin);
        return true;
    };
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(t.Load("/map"));
        // Granted: the position, or no position source on this machine, but not a refusal.
        EXPECT_NE(waitForOutcome(t), "error 1");
    }
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].host(), "127.0.0.1");
}

// A button that asks for full screen when the user activates it; the page
// notes the outcome in its title.
void requestFullScreen(BrowserFeatures& t)
{
    t.m_routes["/map"] = [](auto&) {
        return BrowserFeatures::Html(
            "<button id=b onclick=\"document.documentElement.requestFullscreen()"
            ".then(() => document.title = 'full', () => document.title = 'refused')\">full</button>");
    };
    ASSERT_TRUE(t.Load("/map"));
    t.FocusPage();
    BrowserFeatures::Eval(t.Page(), "document.getElementById('b').focus()");
    t.Key(Qt::Key_Space);
}

void fullScreenRefusedToOtherOrigins(BrowserFeatures& t)
{
    SetTrustedServer("ops.example.com");
    int asked = 0;
    BrowserDialogs().allowFeature = [&](QWidget*, const QUrl&, EPageFeature) { return ++asked, true; };
    requestFullScreen(t);
    EXPECT_TRUE(QTest::qWaitFor([&] { return t.Page()->title() == "refused"; }, kWaitMs));
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(t.m_parent.findChildren<CFullScreenWindow*>().isEmpty());
}

void fullScreenOnTheServerAndEscapeLeaves(BrowserFeatures& t)
{
    SetTrustedServer("127.0.0.1");
    std::vector<EPageFeature> asked;
    BrowserDialogs().allowFeature = [&](QWidget*, const QUrl&, EPageFeature feature) {
        asked.push_back(feature);
        return true;
    };
    requestFullScreen(t);
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.Page()->title() == "full"; }, kWaitMs));
    EXPECT_EQ(asked, std::vector<EPageFeature>{EPageFeature::FullScreen});
    const QList<CFullScreenWindow*> windows = t.m_parent.findChildren<CFullScreenWindow*>();
    ASSERT_EQ(windows.size(), 1);
    QPointer<CFullScreenWindow> window = windows[0];
    auto* fullView = window->findChild<QWebEngineView*>();
    ASSERT_TRUE(fullView);
    EXPECT_EQ(fullView->page(), t.Page());
    EXPECT_NE(t.m_view.View()->page(), t.Page());
    EXPECT_EQ(t.m_view.View()->page()->profile(), ProcessWebProfile());

    QTest::keyClick(fullView->focusProxy() ? fullView->focusProxy() : fullView, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, kWaitMs));
    EXPECT_EQ(t.m_view.View()->page(), t.Page());
    EXPECT_EQ(BrowserFeatures::Eval(t.Page(), "document.fullscreenElement === null").toBool(), true);
}

void f5Reloads(BrowserFeatures& t)
{
    t.m_routes["/"] = [](auto&) { return BrowserFeatures::Html("tasks"); };
    ASSERT_TRUE(t.Load("/"));
    t.FocusPage();
    ASSERT_TRUE(BrowserFeatures::LoadPage(t.Page(), [&] { t.Key(Qt::Key_F5); }));
    EXPECT_EQ(t.Seen("/"), 2);
}

void findBarFindsAndEscapeCloses(BrowserFeatures& t)
{
    t.m_routes["/"] = [](auto&) { return BrowserFeatures::Html("truck one, truck two, site"); };
    ASSERT_TRUE(t.Load("/"));
    t.FocusPage();
    CFindBar* bar = t.m_view.FindBar();
    t.Key(Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(bar->isVisible());
    EXPECT_TRUE(bar->Field()->hasFocus());
    QTest::keyClicks(bar->Field(), "truck");
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->ResultText() == "1/2"; }, kWaitMs))
        << bar->ResultText().toStdString();
    QTest::keyClick(bar->Field(), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->ResultText() == "2/2"; }, kWaitMs))
        << bar->ResultText().toStdString();
    QTest::keyClick(bar->Field(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->ResultText() == "1/2"; }, kWaitMs))
        << bar->ResultText().toStdString();
    QTest::keyClick(bar->Field(), Qt::Key_Escape);
    EXPECT_TRUE(bar->isHidden());
}

// A dialog that holds the keyboard focus while it is open, as the real ones do.
void takeFocusLikeADialog(QWidget* pParent)
{
    QDialog dialog(pParent ? pParent->window() : nullptr);
    auto* pField = new QLineEdit(&dialog);
    dialog.show();
    dialog.activateWindow();
    pField->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return pField->hasFocus(); }, kWaitMs));
    dialog.close();
}

// After the save and print dialogs the keys reach the page again without a
// click: the find bar opens at once.
void focusReturnsToThePageAfterDialogs(BrowserFeatures& t)
{
    serveReport(t);
    const QString target = t.m_dir.filePath("focus.bin");
    int nPrintAsked = 0;
    BrowserDialogs().saveAs = [&](QWidget* pParent, const QString&) {
        takeFocusLikeADialog(pParent);
        return target;
    };
    BrowserDialogs().print = [&](QWidget* pParent, QPrinter*) {
        ++nPrintAsked;
        takeFocusLikeADialog(pParent);
        return false;
    };
    ASSERT_TRUE(t.Load("/"));
    t.FocusPage();
    const auto pageHasFocus = [&] {
        QWidget* pFocus = QApplication::focusWidget();
        return pFocus && t.m_view.View()->isAncestorOf(pFocus);
    };

    BrowserFeatures::Eval(t.Page(), "document.getElementById('same').click()");
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.m_view.DownloadBar()->Items().size() == 1; }, kWaitMs));
    EXPECT_TRUE(QTest::qWaitFor(pageHasFocus, kWaitMs)) << "after the save dialog";

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(nPrintAsked, 1);
    EXPECT_TRUE(QTest::qWaitFor(pageHasFocus, kWaitMs)) << "after the print dialog";

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(t.m_view.FindBar()->isVisible());
}

void zoomKeys(BrowserFeatures& t)
{
    t.m_routes["/"] = [](auto&) { return BrowserFeatures::Html("tasks"); };
    ASSERT_TRUE(t.Load("/"));
    t.FocusPage();
    const struct
    {
        Qt::Key key;
        double factor;
    } steps[] = {{Qt::Key_Equal, 1.1}, {Qt::Key_Plus, 1.25}, {Qt::Key_0, 1.0}, {Qt::Key_Minus, 0.9}};
    for (const auto& step : steps) {
        t.Key(step.key, Qt::ControlModifier);
        EXPECT_NEAR(t.Page()->zoomFactor(), step.factor, 0.001) << step.key;
    }
}

void historyKeys(BrowserFeatures& t)
{
    t.m_routes["/a"] = [](auto&) { return BrowserFeatures::Html("first"); };
    t.m_routes["/b"] = [](auto&) { return BrowserFeatures::Html("second"); };
    ASSERT_TRUE(t.Load("/a"));
    ASSERT_TRUE(t.Load("/b"));
    t.FocusPage();
    // Backspace outside a text field does not go back: after a round trip to
    // the page it is still the second one, with nothing ahead of it.
    t.Key(Qt::Key_Backspace);
    BrowserFeatures::Eval(t.Page(), "1");
    EXPECT_EQ(t.m_view.CurrentUrl(), t.Url("/b"));
    EXPECT_EQ(t.Page()->history()->currentItemIndex(), 1);
    EXPECT_FALSE(t.Page()->isLoading());
    ASSERT_TRUE(BrowserFeatures::LoadPage(t.Page(), [&] { t.Key(Qt::Key_Left, Qt::AltModifier); }));
    EXPECT_EQ(t.m_view.CurrentUrl(), t.Url("/a"));
    ASSERT_TRUE(BrowserFeatures::LoadPage(t.Page(), [&] { t.Key(Qt::Key_Right, Qt::AltModifier); }));
    EXPECT_EQ(t.m_view.CurrentUrl(), t.Url("/b"));
}

// Answers each modal dialog the client opens with answer, and notes its title.
class CModalAnswerer
{
public:
    explicit CModalAnswerer(std::function<void(QWidget*)> answer)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this, answer] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                m_titles << modal->windowTitle();
                answer(modal);
            }
        });
        m_timer.start(20);
    }
    QStringList m_titles;

private:
    QTimer m_timer;
};

// The client's own dialogs answer the page, captioned with the application's name.
void pageDialogsCarryTheApplicationName(BrowserFeatures& t)
{
    t.m_routes["/"] = [](auto&) { return BrowserFeatures::Html("tasks"); };
    ASSERT_TRUE(t.Load("/"));
    CModalAnswerer answerer([](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            box->button(QMessageBox::Ok)->click();
        } else if (auto* input = qobject_cast<QInputDialog*>(modal)) {
            input->setTextValue("site B");
            input->accept();
        }
    });
    const QVariant result =
        BrowserFeatures::Eval(t.Page(), "alert('Saved'); [confirm('Delete?'), prompt('Site?', 'A')].join()");
    EXPECT_EQ(result.toString(), "true,site B");
    EXPECT_EQ(answerer.m_titles, QStringList({"Tarvik_client", "Tarvik_client", "Tarvik_client"}));
}

void signInDialogAnswersTheChallenge(BrowserFeatures& t)
{
    serveSecret(t);
    CModalAnswerer answerer([](QWidget* modal) {
        const QList<QLineEdit*> fields = modal->findChildren<QLineEdit*>();
        if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && fields.size() == 2) {
            fields[0]->setText("ops");
            fields[1]->setText("right");
            dialog->accept();
        }
    });
    ASSERT_TRUE(t.Load("/secret"));
    EXPECT_EQ(t.BodyText(t.Page()), "welcome");
    EXPECT_EQ(answerer.m_titles, QStringList({"Tarvik_client"}));
}

// Activating a file field opens the chooser; the page gets what it returns.
void fileChooserAnswersTheField(BrowserFeatures& t)
{
    t.m_routes["/"] = [](auto&) {
        return BrowserFeatures::Html(
            "<input id=f type=file accept='.csv' onchange=\"document.title=this.files[0].name\">");
    };
    const QString chosen = t.m_dir.filePath("trucks.csv");
    QFile(chosen).open(QIODevice::WriteOnly);
    QStringList accepted;
    BrowserDialogs().chooseFiles = [&](QWidget*, QWebEnginePage::FileSelectionMode mode, const QStringList&,
                                       const QStringList& types) {
        EXPECT_EQ(mode, QWebEnginePage::FileSelectOpen);
        accepted = types;
        return QStringList{chosen};
    };
    ASSERT_TRUE(t.Load("/"));
    t.FocusPage();
    BrowserFeatures::Eval(t.Page(), "document.getElementById('f').focus()");
    // A key, unlike a script, is the user's own action, which the field needs.
    t.Key(Qt::Key_Space);
    EXPECT_TRUE(QTest::qWaitFor([&] { return t.Page()->title() == "trucks.csv"; }, kWaitMs));
    EXPECT_EQ(accepted, QStringList{".csv"});
}

const CFeatureCase kCases[] = {
    {"AttachmentDownloadSavedWhereTheUserChose", &attachmentDownload},
    {"CancelledSaveDialogSavesNothing", &cancelledSaveDialogSavesNothing},
    {"BlankTargetDownloadShowsInTheOpener", &blankTargetDownloadShowsInTheOpener},
    {"WindowOpenSizedWithTheSessionCookie", &windowOpenSizedWithTheSession},
    {"BlankTargetOpensAWindowWithTheSessionCookie", &blankTargetOpensAWindowWithTheSession},
    {"WindowPrintWritesAPdf", &windowPrintWritesAPdf},
    {"SignInAnswered", &signInAnswered},
    {"SignInCancelled", &signInCancelled},
    {"SignInWrongAnswersStopAtTheLimit", &signInWrongAnswersStop},
    {"SelfSignedCertificateRejected", &selfSignedCertificateRejected},
    {"KilledRendererComesBack", &killedRendererComesBack},
    {"RendererKilledTwiceShowsTheErrorPage", &rendererKilledTwiceShowsTheErrorPage},
    {"LocationRefusedToOtherOrigins", &locationRefusedToOtherOrigins},
    {"LocationAskedOnceOnTheConfiguredServer", &locationAskedOnceOnTheServer},
    {"FullScreenRefusedToOtherOrigins", &fullScreenRefusedToOtherOrigins},
    {"FullScreenOnTheServerAndEscapeLeaves", &fullScreenOnTheServerAndEscapeLeaves},
    {"F5Reloads", &f5Reloads},
    {"FindBarFindsAndEscapeCloses", &findBarFindsAndEscapeCloses},
    {"FocusReturnsToThePageAfterDialogs", &focusReturnsToThePageAfterDialogs},
    {"ZoomKeys", &zoomKeys},
    {"HistoryKeysAndBackspace", &historyKeys},
    {"PageDialogsCarryTheApplicationName", &pageDialogsCarryTheApplicationName},
    {"SignInDialogAnswersTheChallenge", &signInDialogAnswersTheChallenge},
    {"FileChooserAnswersTheField", &fileChooserAnswersTheField},
};

}  // namespace

TEST_P(BrowserFeatures, Works)
{
    GetParam().m_run(*this);
}

INSTANTIATE_TEST_SUITE_P(Browser, BrowserFeatures, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CFeatureCase>& info) { return info.param.m_name; });
