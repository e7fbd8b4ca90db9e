#include "main/HtmlWndCtrl.h"
#include "browser/WebEngineView.h"
#include "platform/ExeDirectory.h"
#include "skin/windows/UIWnd.h"
#include "support/HttpTestServer.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineNavigationRequest>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <ostream>
#include <vector>

namespace {

// The browser control in a plain window, with error.htm in a directory that
// stands in for the executable's.
class HtmlWndCtrlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        SetExeDirectoryOverride(m_dir.path().toStdString());
        RegisterWebEngineViews();
        ASSERT_TRUE(QFile::copy(TARVIK_SOURCE_DIR "/browser/error.htm", m_dir.filePath("error.htm")));
        ASSERT_TRUE(m_parent.CreateSkinWindow(128, WS_VISIBLE, nullptr));
        ASSERT_TRUE(m_ctrl.CreateChild(QRect(0, 0, 400, 300), &m_parent, 1027));
        // What is shown after a failure, without its tries: the tests that
        // try again set pauses of their own.
        m_ctrl.SetRetryTimes(600000, 600000, 600000);
    }
    void TearDown() override { SetExeDirectoryOverride(""); }

    std::string Page(const char* name, const std::string& html)
    {
        const std::string path = m_dir.filePath(name).toStdString();
        std::ofstream(path) << html;
        return path;
    }
    QWebEngineView* View() { return m_ctrl.GetSafeHwnd()->findChild<QWebEngineView*>(); }
    bool ShowsErrorPage(int nTimeoutMs = 20000)
    {
        return QTest::qWaitFor(
            [&] {
                return QUrl(QString::fromStdString(m_ctrl.CurrentUrl())).path().endsWith(QStringLiteral("/error.htm"));
            },
            nTimeoutMs);
    }

    QTemporaryDir m_dir;
    CUIWnd m_parent;
    CHtmlWndCtrl m_ctrl;
};

}  // namespace

TEST_F(HtmlWndCtrlTest, AFailedFrameReplacesTheWholePageWithTheErrorPage)
{
    const std::string page =
        Page("module.htm", "<html><body>module<iframe src='http://127.0.0.1:9/frame.jsp'></iframe></body></html>");
    m_ctrl.Navigate2(page);
    EXPECT_TRUE(ShowsErrorPage()) << m_ctrl.CurrentUrl();
}

TEST_F(HtmlWndCtrlTest, AFailedPageOpenedAgainShowsTheErrorPageAgain)
{
    for (int i = 0; i < 2; ++i) {
        m_ctrl.Navigate2("http://127.0.0.1:9/module.jsp");
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_ctrl.CurrentUrl() == "http://127.0.0.1:9/module.jsp"; }, 20000));
        EXPECT_TRUE(ShowsErrorPage()) << i;
    }
}

TEST_F(HtmlWndCtrlTest, APageWhoseFramesLoadStays)
{
    Page("frame.htm", "<html><body>frame</body></html>");
    const std::string page = Page("module.htm", "<html><body>module<iframe src='frame.htm'></iframe></body></html>");
    QSignalSpy finished(View(), &QWebEngineView::loadFinished);
    m_ctrl.Navigate2(page);
    // The page finishes loading after its frames.
    ASSERT_TRUE(finished.wait(20000));
    EXPECT_TRUE(finished.at(0).at(0).toBool());
    EXPECT_TRUE(QString::fromStdString(m_ctrl.CurrentUrl()).endsWith(QStringLiteral("/module.htm")));
}

TEST_F(HtmlWndCtrlTest, MissingErrorPageDoesNotLoop)
{
    QFile::remove(m_dir.filePath("error.htm"));
    QSignalSpy finished(View(), &QWebEngineView::loadFinished);
    m_ctrl.Navigate2("http://127.0.0.1:9/module.jsp");
    // The control asks for the error page once; its own failure starts nothing
    // more, so the view comes to rest on it.
    ASSERT_TRUE(ShowsErrorPage());
    // The module page's load and the error page's, both failed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() >= 2; }, 20000));
    EXPECT_FALSE(finished.wait(1500));
    EXPECT_EQ(finished.count(), 2);
}

namespace {

// A module page with one frame on a server; one of the two documents gives
// the answer of the row, the other a page.
struct CFrameAnswerCase
{
    const char* m_szName;
    QByteArray m_target;  // "/frame.jsp" or "/module.jsp"
    int m_nStatus;
    const char* m_szBody;
    bool m_bErrorPage;  // whether the control is to show error.htm for it
};

void PrintTo(const CFrameAnswerCase& row, std::ostream* pOut)
{
    *pOut << row.m_szName;
}

const CFrameAnswerCase kFrameAnswers[] = {
    {"FrameNotFoundWithABody", "/frame.jsp", 404, "<html><body>the server's own page for 404</body></html>", true},
    {"FrameServerErrorWithAnEmptyBody", "/frame.jsp", 500, "", true},
    {"FrameOk", "/frame.jsp", 200, "<html><body>frame</body></html>", false},
    {"PageNotFoundWithABody", "/module.jsp", 404, "<html><body>the server's own page for 404</body></html>", true},
};

class HtmlWndCtrlFrameAnswerTest : public HtmlWndCtrlTest, public ::testing::WithParamInterface<CFrameAnswerCase>
{
protected:
    int Requests(const QByteArray& target) const { return m_server.RequestsFor(target); }

    CHttpTestServer m_server{[](const CHttpSeenRequest& request) {
        const CHttpHeaderList html{{"Content-Type", "text/html; charset=utf-8"}};
        if (request.m_target == GetParam().m_target)
            return HttpReply(GetParam().m_nStatus, html, GetParam().m_szBody);
        if (request.m_target == "/module.jsp")
            return HttpReply(200, html, "<html><body>module<iframe src='/frame.jsp'></iframe></body></html>");
        if (request.m_target == "/frame.jsp")
            return HttpReply(200, html, "<html><body>frame</body></html>");
        return HttpReply(404, {}, {});
    }};
};

}  // namespace

TEST_P(HtmlWndCtrlFrameAnswerTest, AnHttpErrorOfThePageOrItsFrameShowsTheErrorPageOnce)
{
    const CFrameAnswerCase& row = GetParam();
    ASSERT_TRUE(m_server.Listen());
    int nErrorPageLoads = 0;
    QObject::connect(View()->page(), &QWebEnginePage::navigationRequested, View(),
                     [&](const QWebEngineNavigationRequest& request) {
                         nErrorPageLoads += request.url().path().endsWith(QStringLiteral("/error.htm"));
                     });
    QSignalSpy finished(View(), &QWebEngineView::loadFinished);
    m_ctrl.Navigate2(m_server.Url("/module.jsp"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Requests(row.m_target) == 1; }, 20000));

    if (!row.m_bErrorPage) {
        // The page finishes loading after its frame and stays.
        ASSERT_TRUE(finished.wait(20000));
        EXPECT_TRUE(finished.at(0).at(0).toBool());
        EXPECT_FALSE(ShowsErrorPage(1500)) << m_ctrl.CurrentUrl();
        EXPECT_EQ(m_ctrl.CurrentUrl(), m_server.Url("/module.jsp"));
        return;
    }
    ASSERT_TRUE(ShowsErrorPage()) << m_ctrl.CurrentUrl();
    // Once shown, the error page stays: nothing loads again, neither the error
    // page nor the module page with its frame.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return View()->page()->url().path().endsWith("/error.htm") && !finished.isEmpty()
                   && finished.last().at(0).toBool();
        },
        20000));
    finished.clear();
    EXPECT_FALSE(finished.wait(1500));
    EXPECT_EQ(nErrorPageLoads, 1);
    EXPECT_EQ(Requests("/module.jsp"), 1);
    EXPECT_EQ(Requests("/frame.jsp"), row.m_target == "/frame.jsp" ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(FrameAnswers, HtmlWndCtrlFrameAnswerTest, ::testing::ValuesIn(kFrameAnswers),
                         [](const ::testing::TestParamInfo<CFrameAnswerCase>& info) { return info.param.m_szName; });

namespace {

// A module page's answer that means the server no longer knows the session.
struct CSessionLostCase
{
    const char* m_szName;
    int m_nStatus;        // of /module.jsp
    bool m_bToLogin;      // /module.jsp sends the browser to the login page
    bool m_bWithHandler;  // whether a session-lost handler is set
};

void PrintTo(const CSessionLostCase& row, std::ostream* pOut)
{
    *pOut << row.m_szName;
}

const CSessionLostCase kSessionLostCases[] = {
    {"Forbidden", 403, false, true},
    {"Unauthorized", 401, false, true},
    {"SentToTheLoginPage", 302, true, true},
    {"ForbiddenWithoutHandler", 403, false, false},
};

class HtmlWndCtrlSessionLostTest : public HtmlWndCtrlTest, public ::testing::WithParamInterface<CSessionLostCase>
{
protected:
    CHttpTestServer m_server{[](const CHttpSeenRequest& request) {
        const CHttpHeaderList html{{"Content-Type", "text/html; charset=utf-8"}};
        if (request.m_target == "/login.jsp")
            return HttpReply(200, html, "<html><body><h1>登录</h1>  <p>请先通过客户端登录</p></body></html>");
        if (GetParam().m_bToLogin)
            return HttpReply(302, {{"Location", "/login.jsp"}}, {});
        return HttpReply(GetParam().m_nStatus, html,
                         "<html><body><h1>未登录或会话已失效</h1>\n\n<p>请先通过客户端登录</p></body></html>");
    }};
};

}  // namespace

TEST_P(HtmlWndCtrlSessionLostTest, TheServersPageStaysAndTheHandlerHearsItsText)
{
    const CSessionLostCase& row = GetParam();
    ASSERT_TRUE(m_server.Listen());
    m_ctrl.SetLoginPageUrl(m_server.Url("/login.jsp"));
    std::vector<std::pair<std::string, std::string>> told;
    if (row.m_bWithHandler)
        m_ctrl.SetSessionLostHandler(
            [&](const std::string& strUrl, const std::string& strText) { told.emplace_back(strUrl, strText); });
    QSignalSpy finished(View(), &QWebEngineView::loadFinished);
    m_ctrl.Navigate2(m_server.Url("/module.jsp"));
    ASSERT_TRUE(finished.wait(20000));
    const std::string strShown = row.m_bToLogin ? m_server.Url("/login.jsp") : m_server.Url("/module.jsp");
    if (row.m_bWithHandler) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !told.empty(); }, 20000));
        EXPECT_EQ(told[0].first, strShown);
        EXPECT_EQ(told[0].second, row.m_bToLogin ? "登录 请先通过客户端登录" : "未登录或会话已失效 请先通过客户端登录");
    }
    // Neither the error page nor the page again: the server's page stays.
    EXPECT_FALSE(ShowsErrorPage(1500)) << m_ctrl.CurrentUrl();
    EXPECT_EQ(m_ctrl.CurrentUrl(), strShown);
    EXPECT_LE(told.size(), 1u);
    int nModuleRequests = 0;
    for (const CHttpSeenRequest& request : m_server.Requests())
        nModuleRequests += request.m_target == "/module.jsp";
    EXPECT_EQ(nModuleRequests, 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, HtmlWndCtrlSessionLostTest, ::testing::ValuesIn(kSessionLostCases),
                         [](const ::testing::TestParamInfo<CSessionLostCase>& info) { return info.param.m_szName; });

namespace {

// A module page (with one frame) whose answers change from request to
// request: the page or its frame answers as the row says, then as it says
// for the next one, the last answer for every later request.
struct CRetryCase
{
    const char* m_szName;
    QByteArray m_target;             // "/module.jsp" or "/frame.jsp"
    std::vector<int> m_answers;      // HTTP statuses; 0 drops the connection without a word
    int m_nRequests;                 // of m_target, all told
    bool m_bComesBack;               // whether the module page shows in the end
    const char* m_szErrorPageQuery;  // of the first error page
};

void PrintTo(const CRetryCase& row, std::ostream* pOut)
{
    *pOut << row.m_szName;
}

const CRetryCase kRetryCases[] = {
    {"ServerErrorsThenTheModule", "/module.jsp", {500, 503, 200}, 3, true, "retry=1"},
    {"DroppedConnectionsThenTheModule", "/module.jsp", {0, 0, 200}, 3, true, "retry=1"},
    {"FrameServerErrorThenTheFrame", "/frame.jsp", {500, 200}, 2, true, "retry=1"},
    {"NotFoundIsNotTriedAgain", "/module.jsp", {404}, 1, false, ""},
    {"FrameNotFoundIsNotTriedAgain", "/frame.jsp", {404}, 1, false, ""},
    {"ServerErrorThenNotFoundStops", "/module.jsp", {500, 404}, 2, false, "retry=1"},
};

class HtmlWndCtrlRetryTest : public HtmlWndCtrlTest, public ::testing::WithParamInterface<CRetryCase>
{
protected:
    static constexpr int kFirstPauseMs = 150;
    static constexpr int kMaxPauseMs = 600;

    void SetUp() override
    {
        HtmlWndCtrlTest::SetUp();
        m_ctrl.SetRetryTimes(kFirstPauseMs, kMaxPauseMs, 600000);
        ASSERT_TRUE(m_server.Listen());
        // Every error page the control shows, with its query.
        QObject::connect(View()->page(), &QWebEnginePage::navigationRequested, View(),
                         [this](const QWebEngineNavigationRequest& request) {
                             if (request.url().path().endsWith(QStringLiteral("/error.htm")))
                                 m_errorPageQueries.push_back(request.url().query());
                         });
    }

    int Requests(const QByteArray& target) const { return m_server.RequestsFor(target); }
    bool ShowsModule()
    {
        return View()->page()->url() == QUrl(QString::fromStdString(m_server.Url("/module.jsp"))) && !m_ctrl.HasFailed()
               && !View()->page()->isLoading();
    }
    // Whether more requests for target than nCount come within a few of the
    // longest pauses.
    bool MoreRequestsCome(const QByteArray& target, int nCount)
    {
        return QTest::qWaitFor([&] { return Requests(target) > nCount; }, 4 * kMaxPauseMs);
    }

    std::vector<QString> m_errorPageQueries;
    std::vector<int> m_answers;  // what each request for the row's target had
    CHttpTestServer m_server{[this](const CHttpSeenRequest& request) {
        const CHttpHeaderList html{{"Content-Type", "text/html; charset=utf-8"}};
        const CRetryCase& row = GetParam();
        if (request.m_target == row.m_target) {
            const std::size_t nIndex = std::min(m_answers.size(), row.m_answers.size() - 1);
            const int nStatus = row.m_answers[nIndex];
            m_answers.push_back(nStatus);
            if (nStatus == 0) {
                CHttpTestAnswer drop;
                drop.m_kind = CHttpTestAnswer::Close;
                return drop;
            }
            if (nStatus != 200)
                return HttpReply(nStatus, html,
                                 "<html><body>the server's page for " + QByteArray::number(nStatus) + "</body></html>");
        }
        if (request.m_target == "/module.jsp")
            return HttpReply(200, html, "<html><body>module<iframe src='/frame.jsp'></iframe></body></html>");
        if (request.m_target == "/frame.jsp")
            return HttpReply(200, html, "<html><body>frame</body></html>");
        return HttpReply(404, {}, {});
    }};
};

}  // namespace

TEST_P(HtmlWndCtrlRetryTest, AFailureThatMayPassIsTriedAgainUntilThePageComesAndNoMore)
{
    const CRetryCase& row = GetParam();
    m_ctrl.Navigate2(m_server.Url("/module.jsp"));
    // With these short pauses the next try may come before the error page has
    // loaded: the error page asked for is what counts.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_errorPageQueries.empty(); }, 20000)) << m_ctrl.CurrentUrl();
    EXPECT_EQ(m_errorPageQueries.front(), QString::fromLatin1(row.m_szErrorPageQuery));
    if (row.m_bComesBack)
        EXPECT_TRUE(QTest::qWaitFor([&] { return ShowsModule(); }, 20000)) << m_ctrl.CurrentUrl();
    else
        EXPECT_TRUE(QTest::qWaitFor([&] { return Requests(row.m_target) >= row.m_nRequests; }, 20000));
    // Nothing loops: once the page came, or once an answer came that trying
    // does not change, no request follows.
    EXPECT_FALSE(MoreRequestsCome(row.m_target, row.m_nRequests));
    EXPECT_EQ(Requests(row.m_target), row.m_nRequests);
    EXPECT_EQ(ShowsModule(), row.m_bComesBack) << m_ctrl.CurrentUrl();
    EXPECT_EQ(m_ctrl.HasFailed(), !row.m_bComesBack);
}

INSTANTIATE_TEST_SUITE_P(Answers, HtmlWndCtrlRetryTest, ::testing::ValuesIn(kRetryCases),
                         [](const ::testing::TestParamInfo<CRetryCase>& info) { return info.param.m_szName; });

namespace {

// What ends the tries of a page that keeps failing, and what the user sees.
struct CStopCase
{
    const char* m_szName;
    std::function<void(CHtmlWndCtrl&, CHttpTestServer&)> m_stop;
    const char* m_szShownPath;  // what the view shows afterwards
};

void PrintTo(const CStopCase& row, std::ostream* pOut)
{
    *pOut << row.m_szName;
}

const CStopCase kStopCases[] = {
    {"TheUsersNextNavigation",
     [](CHtmlWndCtrl& ctrl, CHttpTestServer& server) { ctrl.Navigate2(server.Url("/other.jsp")); }, "/other.jsp"},
    {"Blank", [](CHtmlWndCtrl& ctrl, CHttpTestServer&) { ctrl.Blank(); }, "blank"},
};

class HtmlWndCtrlStopTest : public HtmlWndCtrlTest, public ::testing::WithParamInterface<CStopCase>
{
protected:
    int Requests(const QByteArray& target) const { return m_server.RequestsFor(target); }

    CHttpTestServer m_server{[](const CHttpSeenRequest& request) {
        const CHttpHeaderList html{{"Content-Type", "text/html; charset=utf-8"}};
        if (request.m_target == "/module.jsp")
            return HttpReply(500, html, "<html><body>down</body></html>");
        return HttpReply(200, html, "<html><body>other</body></html>");
    }};
};

}  // namespace

TEST_P(HtmlWndCtrlStopTest, EndsTheTries)
{
    ASSERT_TRUE(m_server.Listen());
    m_ctrl.SetRetryTimes(150, 150, 600000);
    m_ctrl.Navigate2(m_server.Url("/module.jsp"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Requests("/module.jsp") >= 2; }, 20000));
    GetParam().m_stop(m_ctrl, m_server);
    const int nRequests = Requests("/module.jsp");
    EXPECT_FALSE(QTest::qWaitFor([&] { return Requests("/module.jsp") > nRequests; }, 1500));
    EXPECT_FALSE(m_ctrl.HasFailed());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return QUrl(QString::fromStdString(m_ctrl.CurrentUrl())).path() == GetParam().m_szShownPath; }, 20000))
        << m_ctrl.CurrentUrl();
}

INSTANTIATE_TEST_SUITE_P(Stops, HtmlWndCtrlStopTest, ::testing::ValuesIn(kStopCases),
                         [](const ::testing::TestParamInfo<CStopCase>& info) { return info.param.m_szName; });

TEST_F(HtmlWndCtrlTest, F5OnTheErrorPageTriesTheFailedPageAtOnce)
{
    int nAnswered = 0;
    CHttpTestServer server([&](const CHttpSeenRequest& request) {
        nAnswered += request.m_target == "/module.jsp";
        return HttpReply(nAnswered == 1 ? 500 : 200, {{"Content-Type", "text/html; charset=utf-8"}},
                         "<html><body>module</body></html>");
    });
    ASSERT_TRUE(server.Listen());
    m_ctrl.Navigate2(server.Url("/module.jsp"));
    ASSERT_TRUE(ShowsErrorPage());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !View()->page()->isLoading(); }, 20000));
    // The fixture's pause is ten minutes: only the key brings the page back.
    View()->setFocus();
    QWidget* pTarget = View()->focusProxy() ? View()->focusProxy() : View();
    QTest::keyClick(pTarget, Qt::Key_F5);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return m_ctrl.CurrentUrl() == server.Url("/module.jsp") && !m_ctrl.HasFailed(); }, 20000))
        << m_ctrl.CurrentUrl();
    EXPECT_EQ(nAnswered, 2);
}
