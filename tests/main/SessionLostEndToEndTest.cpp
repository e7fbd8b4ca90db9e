// A session the server drops behind a module page: the demo server restarted
// (which forgets its sessions) while the client stays on a module, and a
// server that refuses every new session too. The client logs in once, by
// itself with the password remembered or through the login window with the
// server's words, and goes back to the module the user was on; a new session
// refused too leaves the server's page, without a second login.

#include "MainWndFixture.h"

#include "support/HttpTestServer.h"

#include "skin/drawing/CtrlLook.h"
#include "support/ControlById.h"

#include <QJsonDocument>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <functional>
#include <memory>

namespace {

// The operator site's port inside the test's network namespace: a restart
// must find the same address, as a user's server does.
constexpr int kOperatorPort = 18480;

QWebEngineView* EngineViewIn(QWidget* pWidget)
{
    return pWidget ? pWidget->findChild<QWebEngineView*>() : nullptr;
}

CSkinStatic* StaticIn(QWidget* pWindow, UINT nID)
{
    return qobject_cast<CSkinStatic*>(ControlById(pWindow, nID));
}

// Whether the static shows its whole text, without an ellipsis.
bool ShowsWholeText(const CSkinStatic& label)
{
    const CCtrlLook& look = label.m_look;
    return look.bMultiline
           && FitWrappedCaption(label.Text(), look.Font(label.CurrentState()), label.rect() - look.textMargin, false)
                  == label.Text();
}

class SessionLostEndToEnd : public MainWndEndToEnd
{
protected:
    QStringList ExtraServerArgs() const override { return {"--port", QString::number(kOperatorPort)}; }

    // Stops the demo server and starts it again on the same ports: its
    // sessions are gone. The new server's log starts empty.
    void RestartServer()
    {
        ASSERT_TRUE(m_server.Stop());
        m_restarted = std::make_unique<CHttpDemoServer>();
        ASSERT_TRUE(
            m_restarted->Start(TARVIK_DEMO_SERVER, {"--track-port", "89", "--port", QString::number(kOperatorPort)}))
            << m_restarted->Messages().toStdString();
    }
    void TearDown() override
    {
        if (m_restarted)
            m_restarted->Stop();
        MainWndEndToEnd::TearDown();
    }

    // Restarts the server with the demo accounts, one of them changed.
    void RestartServerWithAccount(const QString& strUser, const std::function<void(QJsonObject&)>& change)
    {
        QFile original(TARVIK_SOURCE_DIR "/tools/demo-server/accounts.json");
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        QJsonObject accounts = QJsonDocument::fromJson(original.readAll()).object();
        QJsonArray list = accounts["accounts"].toArray();
        for (qsizetype i = 0; i < list.size(); ++i) {
            QJsonObject account = list[i].toObject();
            if (account["userName"] == strUser)
                change(account);
            list[i] = account;
        }
        accounts["accounts"] = list;
        QFile changed(m_dir.filePath("accounts.json"));
        ASSERT_TRUE(changed.open(QIODevice::WriteOnly));
        changed.write(QJsonDocument(accounts).toJson());
        changed.close();
        ASSERT_TRUE(m_server.Stop());
        m_restarted = std::make_unique<CHttpDemoServer>();
        ASSERT_TRUE(
            m_restarted->Start(TARVIK_DEMO_SERVER, {"--track-port", "89", "--port", QString::number(kOperatorPort),
                                                    "--accounts", changed.fileName()}))
            << m_restarted->Messages().toStdString();
    }

    // What the restarted server answered for path, in order.
    QList<int> AnswersAfterRestart(const QString& strPath) const
    {
        QList<int> answers;
        for (const QJsonObject& line : m_restarted->LogLines(0))
            if (line["path"].toString() == strPath && line["method"] == "GET")
                answers.append(line["status"].toInt());
        return answers;
    }
    int PostsAfterRestart() const
    {
        int n = 0;
        for (const QJsonObject& line : m_restarted->LogLines(0))
            n += line["method"] == "POST" ? 1 : 0;
        return n;
    }

    // The user is on the report module, whose page the demo server answered.
    void OpenReports()
    {
        Button(IDC_RAD_MENU_BAOBIAO)->click();
        ASSERT_TRUE(SawRequest(
            [](const QJsonObject& l) { return l["path"] == "/tms/module/baobiao.do" && l["status"].toInt() == 200; }));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return Browser()->page()->title().startsWith(QStringLiteral("统计报表")); }, 20000));
    }

    QWebEngineView* Browser() const { return EngineViewIn(m_wnd.m_wndBrowser.GetSafeHwnd()); }

    // The reports page is back from the restarted server, in the new session.
    void ExpectReportsBackOnce()
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return AnswersAfterRestart("/tms/module/baobiao.do").endsWith(200); }, 30000))
            << AnswersAfterRestart("/tms/module/baobiao.do").size();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return Browser()->page()->title().startsWith(QStringLiteral("统计报表"))
                       && !Browser()->page()->isLoading();
            },
            20000))
            << Browser()->page()->title().toStdString();
        // Lost once (403), logged in once, loaded once more; not the first module.
        EXPECT_EQ(AnswersAfterRestart("/tms/module/baobiao.do"), (QList<int>{403, 200}));
        EXPECT_EQ(PostsAfterRestart(), 1);
        EXPECT_TRUE(AnswersAfterRestart("/tms/module/xinxiluru.do").isEmpty());
        EXPECT_TRUE(Button(IDC_RAD_MENU_BAOBIAO)->isChecked());
        EXPECT_FALSE(Button(IDC_RAD_MENU_XINXILURU)->isChecked());
    }

    std::unique_ptr<CHttpDemoServer> m_restarted;
};

}  // namespace

TEST_F(SessionLostEndToEnd, WithThePasswordRememberedTheClientLogsInAgainByItself)
{
    CreateAndShow("admin", "admin123", 1, true);
    OpenReports();
    RestartServer();
    // The user reloads the page (F5), and finds the session gone: the client
    // logs in again without a window and shows the page again.
    Browser()->reload();
    ExpectReportsBackOnce();
    EXPECT_TRUE(SupportLogText().contains("logging in again with the remembered password"));
    EXPECT_FALSE(SupportLogText().contains("asking for a login"));
    const QList<QJsonObject> lines = m_restarted->LogLines(0);
    for (const QJsonObject& line : lines)
        if (line["method"] == "POST") {
            EXPECT_EQ(line["path"], "/tms/login.do");
            EXPECT_EQ(QJsonArray({"userName", "admin"}), line["form"].toArray().at(0).toArray());
        }
    // The page after the new login carries the new session's cookie.
    EXPECT_TRUE(HasSessionCookie(lines.last()));
}

TEST_F(SessionLostEndToEnd, WithoutItTheLoginWindowShowsTheServersWordsThenTheModule)
{
    CreateAndShow("admin", "admin123", 1);
    OpenReports();
    RestartServer();
    QString strShown;
    bool bWhole = false;
    WhenLoginWindowShows([&](QWidget* pLogin) {
        const CSkinStatic* pError = StaticIn(pLogin, IDC_STA_LOGIN_ERROR);
        strShown = pError ? pError->Text() : QString();
        bWhole = pError && ShowsWholeText(*pError);
        LogInWhenAsked("admin", "admin123", 1);
    });
    // Another module, which the server refuses with the old session: the
    // login window says what the server said, and the new login goes back to
    // that module, not to the first one.
    Button(IDC_RAD_MENU_DIAODU)->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return AnswersAfterRestart("/tms/module/diaodu.do").endsWith(200); }, 30000));
    EXPECT_TRUE(strShown.contains(QStringLiteral("未登录或会话已失效"))) << strShown.toStdString();
    EXPECT_TRUE(strShown.contains(QStringLiteral("请先通过客户端登录"))) << strShown.toStdString();
    EXPECT_TRUE(bWhole) << "the server's words are cut short";
    EXPECT_EQ(AnswersAfterRestart("/tms/module/diaodu.do"), (QList<int>{403, 200}));
    EXPECT_EQ(PostsAfterRestart(), 1);
    EXPECT_TRUE(AnswersAfterRestart("/tms/module/xinxiluru.do").isEmpty());
    EXPECT_TRUE(Button(IDC_RAD_MENU_DIAODU)->isChecked());
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return Browser()->page()->title().startsWith(QStringLiteral("调度管理")); }, 20000));
}

TEST_F(SessionLostEndToEnd, AnOrdinaryUserWhoseNewReplyPermitsLessGoesToTheFirstPermittedModule)
{
    CreateAndShow("zhangsan", "demo123", 0);
    OpenReports();
    // After the restart zhangsan may use data entry and the position module only.
    RestartServerWithAccount("zhangsan", [](QJsonObject& account) {
        account["role"] = QJsonArray{QJsonObject{{"menuno", 100000}, {"menustate", 1}},
                                     QJsonObject{{"menuno", 100600}, {"menustate", 1}}};
    });

    LogInWhenAsked("zhangsan", "demo123", 0);
    Browser()->reload();
    ASSERT_TRUE(QTest::qWaitFor([&] { return AnswersAfterRestart("/tms/module/xinxiluru.do").endsWith(200); }, 30000));
    EXPECT_EQ(AnswersAfterRestart("/tms/module/baobiao.do"), QList<int>{403});
    EXPECT_EQ(PostsAfterRestart(), 1);
    // The row is laid out again for the new reply.
    EXPECT_TRUE(Button(IDC_RAD_MENU_XINXILURU)->isVisible() && Button(IDC_RAD_MENU_XINXILURU)->isChecked());
    EXPECT_EQ(Button(IDC_RAD_MENU_XINXILURU)->geometry().left(), 0);
    EXPECT_TRUE(Button(IDC_RAD_MENU_WEIZHI)->isVisible());
    for (UINT nID : {IDC_RAD_MENU_RENWUDAN, IDC_RAD_MENU_BAOBIAO, IDC_RAD_MENU_SHEBEI})
        EXPECT_FALSE(Button(nID)->isVisible()) << nID;
}

TEST_F(SessionLostEndToEnd, ARememberedPasswordTheServerNoLongerTakesLeadsToTheLoginWindow)
{
    CreateAndShow("admin", "admin123", 1, true);
    OpenReports();
    // The administrator's password was changed while the client was open.
    RestartServerWithAccount("admin", [](QJsonObject& account) { account["userPass"] = "admin456"; });
    QString strShown;
    WhenLoginWindowShows([&](QWidget* pLogin) {
        const CSkinStatic* pError = StaticIn(pLogin, IDC_STA_LOGIN_ERROR);
        strShown = pError ? pError->Text() : QString();
        LogInWhenAsked("admin", "admin456", 1, true);
    });
    Browser()->reload();
    ASSERT_TRUE(QTest::qWaitFor([&] { return AnswersAfterRestart("/tms/module/baobiao.do").endsWith(200); }, 30000));
    // The post made by itself was refused with the server's reason; the typed
    // login is the second and last.
    EXPECT_EQ(strShown, QStringLiteral("用户名或密码错误"));
    EXPECT_EQ(PostsAfterRestart(), 2);
    EXPECT_EQ(AnswersAfterRestart("/tms/module/baobiao.do"), (QList<int>{403, 200}));
    EXPECT_TRUE(Button(IDC_RAD_MENU_BAOBIAO)->isChecked());
}

namespace {

// How a server that takes the login but refuses every session after the
// first page tells the client so.
struct CRefusal
{
    const char* pszName;
    int nStatus;                // of the module page
    const char* pszShownTitle;  // of the page the client shows at the end
};

void PrintTo(const CRefusal& refusal, std::ostream* pOut)
{
    *pOut << refusal.pszName;
}

// A server of its own in place of the demo server's operator site: it accepts
// every login with a new session cookie and answers the first module page;
// after that it refuses every session in the way of the case.
class SessionRefusedEndToEnd : public MainWndEndToEnd, public ::testing::WithParamInterface<CRefusal>
{
protected:
    void SetUp() override
    {
        MainWndEndToEnd::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(m_site.Listen());
        QFile file(m_dir.filePath("Setting.ini"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray ini = file.readAll();
        file.close();
        ini.replace("Server=127.0.0.1:" + QByteArray::number(m_server.Port()),
                    "Server=127.0.0.1:" + QByteArray::number(m_site.Port()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(ini);
    }

    CHttpTestAnswer Answer(const CHttpSeenRequest& request)
    {
        const CHttpHeaderList html{{"Content-Type", "text/html; charset=utf-8"}};
        if (request.m_method == "POST") {
            ++m_nLogins;
            return HttpReply(200,
                             {{"Content-Type", "application/json;charset=UTF-8"},
                              {"Set-Cookie", "TMSSESSION=s" + QByteArray::number(m_nLogins) + "; Path=/"}},
                             R"({"flag":true,"msg":"ok","role":[]})");
        }
        if (request.m_target.startsWith("/tms/login.do"))
            return HttpReply(200, html, "<title>用户登录</title><p>请登录</p>");
        if (!request.m_target.startsWith("/tms/module/"))
            return HttpReply(404, html, "<title>页面不存在</title>");
        if (!m_bRefusing)
            return HttpReply(200, html, "<title>信息录入</title><p>信息录入</p>");
        m_sessionsAsked.append(request.Header("Cookie"));
        const CRefusal& refusal = GetParam();
        if (refusal.nStatus == 302)
            return HttpReply(302, {{"Location", "/tms/login.do"}}, {});
        return HttpReply(refusal.nStatus, html, "<title>会话已失效</title><p>未登录或会话已失效</p>");
    }

    CHttpTestServer m_site{[this](const CHttpSeenRequest& request) { return Answer(request); }};
    bool m_bRefusing = false;
    int m_nLogins = 0;
    QList<QByteArray> m_sessionsAsked;  // the cookies of the refused module pages
};

}  // namespace

TEST_P(SessionRefusedEndToEnd, ANewSessionRefusedTooShowsTheServersPageWithoutASecondLogin)
{
    CreateAndShow("admin", "admin123", 1, true);
    QWebEngineView* pBrowser = EngineViewIn(m_wnd.m_wndBrowser.GetSafeHwnd());
    ASSERT_TRUE(QTest::qWaitFor([&] { return pBrowser->page()->title() == QStringLiteral("信息录入"); }, 20000));
    ASSERT_EQ(m_nLogins, 1);

    m_bRefusing = true;
    pBrowser->reload();
    // Lost, logged in again once, refused again: the server's page stays.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_sessionsAsked.size() >= 2 && !pBrowser->page()->isLoading(); }, 30000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return pBrowser->page()->title() == GetParam().pszShownTitle; }, 20000))
        << pBrowser->page()->title().toStdString();
    // The support log says the window has decided to leave the page: only
    // then does counting show that nothing more comes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return SupportLogText().contains("the server's page stays"); }, 20000));
    EXPECT_EQ(m_nLogins, 2);
    EXPECT_EQ(m_sessionsAsked, (QList<QByteArray>{"TMSSESSION=s1", "TMSSESSION=s2"}));
    EXPECT_FALSE(QString::fromStdString(m_wnd.m_wndBrowser.CurrentUrl()).endsWith("/error.htm"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Refusals, SessionRefusedEndToEnd,
                         ::testing::Values(CRefusal{"Forbidden", 403, "会话已失效"},
                                           CRefusal{"Unauthorized", 401, "会话已失效"},
                                           CRefusal{"LoginPageInstead", 302, "用户登录"}),
                         [](const auto& info) { return std::string(info.param.pszName); });
