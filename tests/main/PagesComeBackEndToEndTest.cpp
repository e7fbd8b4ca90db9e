// Pages that come back by themselves: the browser control and the monitor
// window against the demo server when it stops and starts again, when the
// network goes and comes, when its pages fail with 500 for a while or with
// 404, and when the renderer is killed again and again. Every test counts the
// requests for the page from the server's log: nothing may loop.

#include "MainWndFixture.h"

#include <QProcess>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <csignal>
#include <memory>
#include <optional>

namespace {

const char* const kModulePath = "/tms/module/renwudan.do";  // zhangsan's first module
const QString kTrackingPath = QStringLiteral("/trakora/trakweb/jsp/AutomaticLogin.jsp");

// The pauses before each try, shortened: a try after 300 ms, then 600 ms, then
// every 1.2 s.
constexpr int kFirstPauseMs = 300;
constexpr int kMaxPauseMs = 1200;
// A load without progress fails after 3 s (the network gone), not after 30 s.
constexpr int kNoProgressMs = 3000;
constexpr int kWaitMs = 30000;

enum class EView {
    Browser,  // the browser control, with zhangsan's first module
    Monitor,  // the monitor window, with the tracking page
};

class PagesComeBackEndToEnd : public MainWndEndToEnd
{
protected:
    QStringList ExtraServerArgs() const override
    {
        return {"--sessions", m_dir.filePath("sessions"), "--fault-file", m_dir.filePath("faults")};
    }
    void TearDown() override
    {
        SetLoopback(true);
        MainWndEndToEnd::TearDown();
        if (m_pRestarted)
            m_pRestarted->Stop();
    }

    // Logs zhangsan in and waits for the first module's page.
    void LogIn()
    {
        CreateAndShow("zhangsan", "demo123", 0);
        m_wnd.m_wndBrowser.SetRetryTimes(kFirstPauseMs, kMaxPauseMs, kNoProgressMs);
        ASSERT_TRUE(m_wnd.m_pMonitorWnd);
        m_wnd.m_pMonitorWnd->SetRetryTimes(kFirstPauseMs, kMaxPauseMs, kNoProgressMs);
        ASSERT_TRUE(QTest::qWaitFor([&] { return ShowsPage(EView::Browser); }, kWaitMs))
            << Url(EView::Browser).toString().toStdString();
    }

    QWidget* Host(EView view) const
    {
        return view == EView::Browser ? m_wnd.m_wndBrowser.GetSafeHwnd() : m_wnd.m_pMonitorWnd->GetSafeHwnd();
    }
    QWebEngineView* EngineView(EView view) const { return Host(view)->findChild<QWebEngineView*>(); }
    QUrl Url(EView view) const { return EngineView(view)->page()->url(); }
    bool HasFailed(EView view) const
    {
        return view == EView::Browser ? m_wnd.m_wndBrowser.HasFailed() : m_wnd.m_pMonitorWnd->HasFailed();
    }
    bool ShowsErrorPage(EView view) const
    {
        return Url(view).path().endsWith(QStringLiteral("/error.htm")) && !EngineView(view)->page()->isLoading();
    }
    // The view's own page (the module's, the tracking page) is shown, loaded.
    bool ShowsPage(EView view) const
    {
        const QUrl url = Url(view);
        const bool bOwn =
            view == EView::Browser ? url.path() == QLatin1String(kModulePath) : url.path() == kTrackingPath;
        return bOwn && !HasFailed(view) && !EngineView(view)->page()->isLoading();
    }
    bool LoadingBarShown(EView view) const
    {
        const QWidget* pBar = Host(view)->findChild<QWidget*>(QStringLiteral("loadingBar"));
        return pBar && pBar->isVisible() && pBar->width() > 0;
    }
    // Opens the view's page as the user does: a click on its module button.
    void Open(EView view) { Button(view == EView::Browser ? IDC_RAD_MENU_RENWUDAN : IDC_RAD_MENU_WEIZHI)->click(); }
    // Asks for the view's page again: a click on the module's button, which
    // the position module answers only after a failure, or else F5.
    void AskAgain(EView view)
    {
        if (view == EView::Browser || HasFailed(view)) {
            Open(view);
            return;
        }
        QWidget* pView = EngineView(view);
        pView->setFocus();
        QTest::keyClick(pView->focusProxy() ? pView->focusProxy() : pView, Qt::Key_F5);
    }
    // Waits for a request after nBefore, then for the view to come to rest on its page.
    bool ComesToThePage(EView view, int nBefore)
    {
        return QTest::qWaitFor([&] { return Requests(view) > nBefore; }, kWaitMs)
               && QTest::qWaitFor([&] { return ShowsPage(view); }, kWaitMs);
    }
    QString PagePath(EView view) const { return view == EView::Browser ? QString(kModulePath) : kTrackingPath; }
    // Requests for the view's page, by the first server and the restarted one.
    int Requests(EView view)
    {
        int nCount = CountRequests(PagePath(view));
        if (m_pRestarted)
            for (const QJsonObject& line : m_pRestarted->LogLines(0))
                nCount += line["path"].toString() == PagePath(view) ? 1 : 0;
        return nCount;
    }
    // Whether more requests than nCount come within a few of the longest pauses.
    bool MoreRequestsCome(EView view, int nCount)
    {
        return QTest::qWaitFor([&] { return Requests(view) > nCount; }, 4 * kMaxPauseMs);
    }

    void WriteFaults(const QByteArray& text)
    {
        QFile file(m_dir.filePath("faults"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    // The loopback interface of the test's network namespace, its only one.
    static void SetLoopback(bool bUp)
    {
        QProcess ip;
        ip.start(QStringLiteral("ip"), {"link", "set", "lo", bUp ? "up" : "down"});
        ASSERT_TRUE(ip.waitForFinished(10000));
        ASSERT_EQ(ip.exitCode(), 0) << ip.readAllStandardError().toStdString();
    }
    // The server again, on the same ports, with the sessions it kept.
    void RestartServer()
    {
        m_pRestarted = std::make_unique<CHttpDemoServer>();
        ASSERT_TRUE(m_pRestarted->Start(TARVIK_DEMO_SERVER,
                                        QStringList{"--port", QString::number(m_server.Port()), "--track-port", "89"}
                                            + ExtraServerArgs()))
            << m_pRestarted->Messages().toStdString();
    }

    std::unique_ptr<CHttpDemoServer> m_pRestarted;
};

void PrintTo(EView view, std::ostream* pOut)
{
    *pOut << (view == EView::Browser ? "Browser" : "Monitor");
}

class PagesComeBackInView : public PagesComeBackEndToEnd, public ::testing::WithParamInterface<EView>
{
protected:
    void SetUp() override
    {
        PagesComeBackEndToEnd::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(LogIn());
        // The monitor's page is opened first with the server up, so that its
        // failure below is one of a page already shown once.
        if (GetParam() == EView::Monitor) {
            Open(EView::Monitor);
            ASSERT_TRUE(QTest::qWaitFor([&] { return ShowsPage(EView::Monitor); }, kWaitMs))
                << Url(EView::Monitor).path().toStdString();
        }
    }
};

}  // namespace

TEST_P(PagesComeBackInView, AfterTheServersRestartThePageComesBackByItself)
{
    const EView view = GetParam();
    ASSERT_TRUE(m_server.Stop());
    const int nBefore = Requests(view);
    AskAgain(view);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ShowsErrorPage(view); }, kWaitMs)) << Url(view).toString().toStdString();
    EXPECT_EQ(Url(view).query().left(6), QStringLiteral("retry="));
    RestartServer();
    // No click: the page comes after its pause, with the session kept.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ShowsPage(view); }, kWaitMs)) << Url(view).toString().toStdString();
    const int nAfter = Requests(view);
    EXPECT_FALSE(MoreRequestsCome(view, nAfter));
    EXPECT_EQ(Requests(view) - nBefore, 1) << "the restarted server saw the one try that succeeded";
}

TEST_P(PagesComeBackInView, WithTheNetworkGoneTheLoadShowsThenTheErrorPageThenThePageByItself)
{
    const EView view = GetParam();
    const int nBefore = Requests(view);
    SetLoopback(false);
    AskAgain(view);
    ASSERT_TRUE(QTest::qWaitFor([&] { return LoadingBarShown(view); }, kWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ShowsErrorPage(view); }, 3 * kWaitMs))
        << Url(view).toString().toStdString();
    EXPECT_FALSE(LoadingBarShown(view));
    SetLoopback(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ShowsPage(view); }, kWaitMs)) << Url(view).toString().toStdString();
    const int nAfter = Requests(view);
    EXPECT_FALSE(MoreRequestsCome(view, nAfter));
    EXPECT_EQ(Requests(view) - nBefore, 1) << "only the try that succeeded reached the server";
}

TEST_P(PagesComeBackInView, AfterServerErrorsThePageComesBackAndNotFoundIsNotTriedAgain)
{
    const EView view = GetParam();
    // Two 500s, then the page.
    WriteFaults("500 2");
    int nBefore = Requests(view);
    AskAgain(view);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ShowsErrorPage(view); }, kWaitMs)) << Url(view).toString().toStdString();
    ASSERT_TRUE(ComesToThePage(view, nBefore + 2)) << Url(view).toString().toStdString();
    EXPECT_FALSE(MoreRequestsCome(view, nBefore + 3));
    EXPECT_EQ(Requests(view) - nBefore, 3);

    // 404 stays: one request, the error page, no try.
    WriteFaults("404");
    nBefore = Requests(view);
    AskAgain(view);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ShowsErrorPage(view); }, kWaitMs)) << Url(view).toString().toStdString();
    EXPECT_TRUE(Url(view).query().isEmpty()) << "no try is announced";
    EXPECT_FALSE(MoreRequestsCome(view, nBefore + 1));
    EXPECT_EQ(Requests(view) - nBefore, 1);
    EXPECT_TRUE(HasFailed(view));

    // The module's button opens it again, now that the server answers.
    WriteFaults("");
    Open(view);
    ASSERT_TRUE(ComesToThePage(view, nBefore + 1)) << Url(view).toString().toStdString();
    EXPECT_EQ(Requests(view) - nBefore, 2);
}

namespace {

QString BodyText(QWebEnginePage* pPage)
{
    std::optional<QString> text;
    pPage->runJavaScript(QStringLiteral("document.body ? document.body.innerText : ''"),
                         [&](const QVariant& value) { text = value.toString(); });
    (void)QTest::qWaitFor([&] { return text.has_value(); }, kWaitMs);
    return text.value_or(QString());
}

}  // namespace

TEST_P(PagesComeBackInView, FiveRendererKillsInARowNeverLeaveABlankPageNorLoop)
{
    const EView view = GetParam();
    const int nBefore = Requests(view);
    QWebEnginePage* pPage = EngineView(view)->page();
    for (int i = 0; i < 5; ++i) {
        const qint64 nPid = pPage->renderProcessPid();
        ASSERT_GT(nPid, 0) << "kill " << i;
        ASSERT_EQ(::kill(static_cast<pid_t>(nPid), SIGKILL), 0);
        // Each kill brings a page in a new renderer: the first the module's
        // again, the others the error page, which says why.
        const auto bRests = [&] {
            return pPage->renderProcessPid() > 0 && pPage->renderProcessPid() != nPid && !pPage->isLoading()
                   && (i == 0 ? ShowsPage(view) : ShowsErrorPage(view) && Url(view).query() == "reason=renderer");
        };
        ASSERT_TRUE(QTest::qWaitFor(bRests, kWaitMs)) << "kill " << i << ": " << Url(view).toString().toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !BodyText(pPage).trimmed().isEmpty(); }, kWaitMs))
            << "kill " << i << ": a blank page";
    }
    EXPECT_FALSE(MoreRequestsCome(view, nBefore + 1));
    EXPECT_EQ(Requests(view) - nBefore, 1) << "one reload, after the first kill";
    // The next click starts a renderer again.
    Open(view);
    ASSERT_TRUE(ComesToThePage(view, nBefore + 1)) << Url(view).toString().toStdString();
    EXPECT_EQ(Requests(view) - nBefore, 2);
}

INSTANTIATE_TEST_SUITE_P(Views, PagesComeBackInView, ::testing::Values(EView::Browser, EView::Monitor),
                         [](const ::testing::TestParamInfo<EView>& info) {
                             return std::string(info.param == EView::Browser ? "Browser" : "Monitor");
                         });
