// The login window while its post waits for the server: what the user does
// meanwhile is dropped, not replayed after the answer, so each press of the
// submit button posts once; Escape, the close box and the system's close end
// the wait instead, and the window stays with the failure shown.

#include "support/HttpTestServer.h"
#include "support/MisbehavingProxy.h"
#include "support/ScopedEnvironment.h"

#include "app/SessionRecord.h"
#include "login/LoginWnd.h"
#include "net/PostForm.h"
#include "platform/DataProtection.h"
#include "platform/ExeDirectory.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinStatic.h"
#include "skin/data/RESOURCE.h"
#include "skin/windows/MessageBox.h"
#include "skin/windows/UIKit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace {

class LoginWait : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        SetExeDirectoryOverride(m_dir.path().toStdString());
        SetProtectionKeyDirectory(m_dir.filePath("keys").toStdString());
        ASSERT_EQ(LoadSkinFromResources("the.xui", "RESOURCE.h", "SkinKitSkin"), 0);
        ASSERT_TRUE(m_server.Listen());
        SetMessageBoxHook([](const std::string&, UINT) { return IDOK; });
        WriteServer("127.0.0.1:" + std::to_string(m_server.Port()));
    }
    void WriteServer(const std::string& strEntry)
    {
        std::ofstream(m_dir.filePath("Setting.ini").toStdString(), std::ios::binary)
            << "[Setting]\r\nServer=" << strEntry
            << "\r\nUserName=zhangsan\r\nPassword=\r\n[URL]\r\nlogin=/tms/login.do\r\n";
    }
    void TearDown() override
    {
        SetMessageBoxHook({});
        ReleaseSkin();
        SetProtectionKeyDirectory("");
        SetExeDirectoryOverride("");
    }

    // Runs the login window, presses its submit button with the mouse, runs
    // during(window) from the post's wait, and records what the window shows
    // once the post returned; Escape then ends the window's run.
    void RunPost(CLoginWnd& wnd, const std::function<void(QWidget* pWindow)>& during)
    {
        QTimer::singleShot(0, [&] {
            QWidget* pWindow = wnd.GetSafeHwnd();
            QTimer::singleShot(300, pWindow, [&during, pWindow] { during(pWindow); });
            QElapsedTimer clock;
            clock.start();
            QTest::mouseClick(wnd.GetDlgItem(IDC_BTN_LOGIN_SUBMIT), Qt::LeftButton);
            m_nPostMs = clock.elapsed();
            m_nPostEndedAt = m_since.elapsed();
            // Anything still queued would come now.
            QTest::qWait(300);
            m_shown = qobject_cast<CSkinStatic*>(wnd.GetDlgItem(IDC_STA_LOGIN_ERROR))->Text();
            m_bStillShown = pWindow->isVisible();
            QTest::keyClick(pWindow, Qt::Key_Escape);
        });
        m_nEnd = wnd.RunModal();
    }

    QTemporaryDir m_dir;
    std::function<CHttpTestAnswer(const CHttpSeenRequest&)> m_answer;
    CHttpTestServer m_server{[this](const CHttpSeenRequest& request) { return m_answer(request); }};
    qint64 m_nPostMs = 0;
    QElapsedTimer m_since = [] {
        QElapsedTimer since;
        since.start();
        return since;
    }();
    qint64 m_nPostEndedAt = 0;  // on m_since's clock
    QString m_shown;
    bool m_bStillShown = false;
    int m_nEnd = 0;
};

TEST_F(LoginWait, KeysAndClicksDuringThePostAreDroppedSoOnePressPostsOnce)
{
    // A slow refusal, as from a server that checks the password at length.
    m_answer = [](const CHttpSeenRequest&) {
        CHttpTestAnswer answer =
            HttpReply(200, {{"Content-Type", "application/json"}}, R"({"flag":false,"msg":"密码错误"})");
        answer.m_nDelayMs = 1500;
        return answer;
    };
    CSessionRecord session;
    CLoginWnd wnd(session);
    RunPost(wnd, [&wnd](QWidget* pWindow) {
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(pWindow, Qt::Key_Return);
            QTest::keyClick(wnd.GetDlgItem(IDC_EDT_LOGIN_PASSWORD), Qt::Key_Enter);
            QTest::mouseClick(wnd.GetDlgItem(IDC_BTN_LOGIN_SUBMIT), Qt::LeftButton);
            QTest::keyClicks(wnd.GetDlgItem(IDC_EDT_LOGIN_USER), "x");
        }
    });
    EXPECT_EQ(m_server.Requests().size(), 1u);
    EXPECT_EQ(m_shown, QStringLiteral("密码错误"));
    EXPECT_EQ(m_nEnd, 2);
    // The typing was dropped too: the name sent is the one from before.
    ASSERT_EQ(m_server.Requests().size(), 1u);
    EXPECT_TRUE(m_server.Requests().front().m_body.startsWith("userName=zhangsan&"));
}

// The ways a user gives up on the wait.
const struct
{
    const char* m_pszName;
    std::function<void(CLoginWnd& wnd, QWidget* pWindow)> m_cancel;
} kCancelWays[] = {
    {"Escape", [](CLoginWnd&, QWidget* pWindow) { QTest::keyClick(pWindow, Qt::Key_Escape); }},
    {"close box",
     [](CLoginWnd& wnd, QWidget*) { QTest::mousePress(wnd.GetDlgItem(IDC_BTN_LOGIN_CLOSE), Qt::LeftButton); }},
    {"system close", [](CLoginWnd&, QWidget* pWindow) { pWindow->close(); }},
};

// Each way of giving up on the wait ends the post at once, as a failed one:
// the window stays, shows the failure and still takes input after.
TEST_F(LoginWait, EscapeCloseBoxAndSystemCloseCancelThePost)
{
    m_answer = [](const CHttpSeenRequest&) { return HttpRaw("", CHttpTestAnswer::Silence); };
    for (const auto& c : kCancelWays) {
        const size_t nSeen = m_server.Requests().size();
        CSessionRecord session;
        CLoginWnd wnd(session);
        RunPost(wnd, [&](QWidget* pWindow) {
            // The cancel comes once the server holds the post, which on a busy
            // machine may take longer than the pause before this call.
            static_cast<void>(QTest::qWaitFor([&] { return m_server.Requests().size() > nSeen; }, 5000));
            c.m_cancel(wnd, pWindow);
        });
        EXPECT_TRUE(m_bStillShown) << c.m_pszName;
        EXPECT_EQ(m_shown, QStringLiteral("登陆失败")) << c.m_pszName;
        // Ended by the cancel, long before any of the post's own bounds.
        EXPECT_LT(m_nPostMs, LoginPostLimits().m_nHeadTimeoutMs / 2) << c.m_pszName;
        EXPECT_EQ(m_nEnd, 2) << c.m_pszName;
        EXPECT_EQ(session.m_strServer, "") << c.m_pszName;
    }
    EXPECT_EQ(m_server.Requests().size(), std::size(kCancelWays));
}

// A proxy that answers the tunnel's CONNECT with a refusal of 1 GiB (with its
// length), which the post may read here (its body bound raised past it), so
// that only the user ends it: the window keeps handling its events while the
// body comes in, and each way of giving up on the wait ends the post within
// half a second, while the proxy is still sending.
TEST_F(LoginWait, CancelDuringARefusalOfAGibibyteTakesEffectAtOnce)
{
    // The login's limits come back however the test ends.
    const struct CRestore
    {
        CPostLimits m_saved = LoginPostLimits();
        ~CRestore() { SetLoginPostLimits(m_saved); }
    } restore;
    CPostLimits limits = restore.m_saved;
    limits.m_nMaxReplyBytes = std::int64_t(4) << 30;
    SetLoginPostLimits(limits);
    const std::int64_t nGibibyte = std::int64_t(1) << 30;
    WriteServer("https://tms.example:8443");
    for (const auto& c : kCancelWays) {
        CMisbehavingProxy proxy({CMisbehavingProxy::FloodWithLength, nGibibyte});
        ASSERT_TRUE(proxy.Start());
        const CScopedEnvironment environment(
            {{"http_proxy", proxy.Url()}, {"https_proxy", proxy.Url()}, {"no_proxy", {}}});
        // The window's thread ticks every 50 ms; its longest pause shows how
        // long it was kept from its events.
        QTimer ticker;
        QElapsedTimer sinceTick;
        qint64 nLongestPauseMs = 0;
        int nTicks = 0;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            nLongestPauseMs = std::max(nLongestPauseMs, sinceTick.restart());
            ++nTicks;
        });
        qint64 nCancelledAt = 0;
        CSessionRecord session;
        CLoginWnd wnd(session);
        RunPost(wnd, [&](QWidget* pWindow) {
            // The cancel comes while the refusal's body is coming in, after
            // the window has had ten ticks of it.
            EXPECT_TRUE(QTest::qWaitFor([&] { return proxy.BytesSent() > 64 * 1024; }, 20000)) << c.m_pszName;
            sinceTick.start();
            ticker.start(50);
            EXPECT_TRUE(QTest::qWaitFor([&] { return nTicks >= 10; }, 20000)) << c.m_pszName;
            nCancelledAt = m_since.elapsed();
            c.m_cancel(wnd, pWindow);
        });
        ticker.stop();
        EXPECT_LT(m_nPostEndedAt - nCancelledAt, 500) << c.m_pszName;
        EXPECT_LT(nLongestPauseMs, 500) << c.m_pszName;
        EXPECT_LT(proxy.BytesSent(), nGibibyte) << c.m_pszName;
        EXPECT_TRUE(m_bStillShown) << c.m_pszName;
        EXPECT_EQ(m_shown, QStringLiteral("登陆失败")) << c.m_pszName;
        std::printf("%s: the post ended %lld ms after the cancel; the window's longest pause %lld ms\n", c.m_pszName,
                    static_cast<long long>(m_nPostEndedAt - nCancelledAt), static_cast<long long>(nLongestPauseMs));
    }
}

// An entry that is more than a host with an optional port sends nothing,
// neither to the host it starts with nor to one it names after it; blanks
// around an entry are dropped.
TEST_F(LoginWait, EntriesThatAreNotAHostAndPortSendNothing)
{
    CHttpTestServer other([](const CHttpSeenRequest&) { return HttpReply(200, {}, R"({"flag":true})"); });
    ASSERT_TRUE(other.Listen());
    m_answer = [](const CHttpSeenRequest&) { return HttpReply(200, {}, R"({"flag":false,"msg":"no"})"); };
    const std::string strServer = "127.0.0.1:" + std::to_string(m_server.Port());
    const struct
    {
        std::string m_strEntry;
        std::size_t m_nPosts;
        QString m_strShown;
    } cases[] = {
        {strServer + "@127.0.0.1:" + std::to_string(other.Port()), 0, QStringLiteral("登陆失败")},
        {strServer + "#", 0, QStringLiteral("登陆失败")},
        {strServer + "/tms", 0, QStringLiteral("登陆失败")},
        {"::1:" + std::to_string(m_server.Port()), 0, QStringLiteral("登陆失败")},
        {"  " + strServer + " ", 1, QStringLiteral("no")},
    };
    for (const auto& c : cases) {
        WriteServer(c.m_strEntry);
        const std::size_t nBefore = m_server.Requests().size();
        CSessionRecord session;
        CLoginWnd wnd(session);
        RunPost(wnd, [](QWidget*) {});
        EXPECT_EQ(m_server.Requests().size() - nBefore, c.m_nPosts) << c.m_strEntry;
        EXPECT_EQ(m_shown, c.m_strShown) << c.m_strEntry;
    }
    EXPECT_EQ(other.Requests().size(), 0u);
}

}  // namespace
