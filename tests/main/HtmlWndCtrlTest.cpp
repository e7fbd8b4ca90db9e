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

#include <fstream>
#include <ostream>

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
            [&] { return QString::fromStdString(m_ctrl.CurrentUrl()).endsWith(QStringLiteral("/error.htm")); },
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() >= 1; }, 20000));
    const int nLoads = finished.count();
    EXPECT_FALSE(finished.wait(1500));
    EXPECT_EQ(finished.count(), nLoads);
    EXPECT_LE(nLoads, 2);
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
    int Requests(const QByteArray& target) const
    {
        int nCount = 0;
        for (const CHttpSeenRequest& request : m_server.Requests())
            nCount += request.m_target == target;
        return nCount;
    }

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
