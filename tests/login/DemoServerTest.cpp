/*
 * Runs the client's own login code against a freshly started demo server and checks both ends:
 * what the client makes of the reply, and what the server's log says arrived. A login goes from
 * the composed address and body through PostForm to ApplyLoginReplyData, and its session cookie
 * lands in the process-wide store, from which fetch can send it again. That store outlives a
 * single test, so the fixture and the credentials test empty it before they log in. The remaining
 * tests start servers with options of their own to cover ports and character sets.
 */
#include "login/LoginReply.h"
#include "login/LoginUrls.h"
#include "net/CookieStore.h"
#include "net/PostForm.h"
#include "support/HttpDemoServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>

#include <json/reader.h>

#include <gtest/gtest.h>

namespace {

const char* const kLoginPath = "/tms/login.do";

void clearProcessCookies()
{
    CCookieStore& store = ProcessCookieStore();
    for (const QNetworkCookie& cookie : store.Cookies())
        store.DeleteQuietly(cookie);
}

struct CPage
{
    // Stays 0 when no HTTP answer came, so a failed connection cannot pass for a 403.
    int m_nStatus = 0;
    QString m_strBody;
};

// A GET as the browser makes it: with the process's cookies, or with none.
CPage fetch(const std::string& strUrl, bool bWithCookies)
{
    QNetworkAccessManager manager;
    if (bWithCookies) {
        manager.setCookieJar(&ProcessCookieStore());
        // setCookieJar makes the manager the jar's parent. Without this reset the local manager
        // would delete the process's store when fetch returns.
        ProcessCookieStore().setParent(nullptr);
    }
    // Declared after the manager, so the reply is destroyed first.
    std::unique_ptr<QNetworkReply> pReply(manager.get(QNetworkRequest(QUrl(QString::fromStdString(strUrl)))));
    QSignalSpy finished(pReply.get(), &QNetworkReply::finished);
    // A reply that finished before the spy was attached emits no further signal, and waiting for
    // one would cost the full ten seconds.
    if (!pReply->isFinished())
        finished.wait(10000);
    return {pReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), QString::fromUtf8(pReply->readAll())};
}

// The form fields a log line shows, as "name=value" in the order sent.
QStringList formOf(const QJsonObject& line)
{
    QStringList fields;
    // Each logged field is a two-element array: ["type","-1"] becomes "type=-1".
    for (const QJsonValue& pair : line["form"].toArray())
        fields << pair[0].toString() + "=" + pair[1].toString();
    return fields;
}

// Logs in through the client's own composition, post and reply handling.
struct CLoginRun
{
    bool m_bPosted = false;
    Json::Value m_reply;
    CLoginOutcome m_outcome;
    CSessionRecord m_session;
};

CLoginRun logIn(const CHttpDemoServer& server, const std::string& strUser, const std::string& strPassword,
                int nUserType)
{
    CLoginFields login;
    login.m_strServerAddr = "127.0.0.1:" + std::to_string(server.Port());
    login.m_strLoginPath = kLoginPath;
    login.m_strUser = strUser;
    login.m_strPassword = strPassword;
    CLoginRun run;
    // Set before the reply is applied, because ApplyLoginReplyData receives this session and works
    // on it.
    run.m_session.m_nUserType = nUserType;
    std::string strReply;
    run.m_bPosted = PostForm(ComposeLoginUrl(login), ComposeLoginBody(login, nUserType), strReply);
    // The parsed copy serves the tests' own assertions; the outcome below is worked out from the
    // raw reply text.
    Json::Reader().parse(strReply, run.m_reply);
    run.m_outcome = ApplyLoginReplyData(run.m_bPosted, strReply, login, run.m_session);
    return run;
}

// Keeps the reply's order and drops entries whose menustate is not 1, so a role without permitted
// modules gives an empty list.
std::vector<int> permittedModules(const Json::Value& role)
{
    std::vector<int> modules;
    for (const Json::Value& element : role) {
        if (element["menustate"].asInt() == 1)
            modules.push_back(element["menuno"].asInt());
    }
    return modules;
}

class DemoServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clearProcessCookies();
        // A fatal failure here makes GoogleTest skip the test body, so no test runs against a
        // server that did not start.
        ASSERT_TRUE(m_server.Start(TARVIK_DEMO_SERVER)) << m_server.Messages().toStdString();
    }

    void TearDown() override { EXPECT_TRUE(m_server.Stop()) << m_server.Messages().toStdString(); }

    CHttpDemoServer m_server;
};

struct CAccountCase
{
    // Also becomes the last part of the test's name, so it must be unique in the table and made of
    // letters and digits.
    const char* m_pszName;
    std::string m_strUser;
    std::string m_strPassword;
    // 0 is sent as type -1 and 1 as type 1.
    int m_nUserType;
    bool m_bAccepted;
    std::string m_strMsg;          // when refused
    std::string m_strTrackName;    // the session's m_strUserName when accepted
    std::vector<int> m_permitted;  // permitted modules in the reply's order
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const CAccountCase& c, std::ostream* pOut)
{
    *pOut << c.m_pszName;
}

// The fixture is a plain Test, so the parameter comes in through WithParamInterface. Each case
// gets its own server, and with it a log that starts empty.
class DemoServerAccounts : public DemoServerTest, public ::testing::WithParamInterface<CAccountCase>
{};

TEST_P(DemoServerAccounts, LoginReplyAndLog)
{
    const CAccountCase& c = GetParam();
    const CLoginRun run = logIn(m_server, c.m_strUser, c.m_strPassword, c.m_nUserType);

    ASSERT_TRUE(run.m_bPosted);
    // Fatal, because the checks in each branch make sense only for the expected outcome; the reply
    // is printed to show why it differed.
    ASSERT_EQ(run.m_outcome.m_bAccepted, c.m_bAccepted) << run.m_reply.toStyledString();
    if (c.m_bAccepted) {
        EXPECT_EQ(run.m_session.m_strUserName, c.m_strTrackName);
        EXPECT_EQ(permittedModules(run.m_session.m_jsonRole), c.m_permitted);
        EXPECT_TRUE(run.m_reply["userid"].isInt());
        EXPECT_EQ(ProcessCookieStore().Cookies().size(), 1);
        EXPECT_EQ(ProcessCookieStore().Cookies().value(0).name(), "TMSSESSION");
    } else {
        EXPECT_EQ(run.m_outcome.m_strError, c.m_strMsg);
        // A refusal must not leave a session cookie behind.
        EXPECT_TRUE(ProcessCookieStore().Cookies().isEmpty());
    }

    // The server logs a request after answering it, so the expected number of lines is passed
    // instead of reading the log at once.
    const QList<QJsonObject> log = m_server.LogLines(1);
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0]["method"].toString(), "POST");
    EXPECT_EQ(log[0]["path"].toString(), kLoginPath);
    EXPECT_EQ(log[0]["agent"].toString(), "Tarvik_client");
    const QString strType = c.m_nUserType == 0 ? "-1" : "1";
    // The password is masked in the log whether the login was accepted or refused, while the field
    // itself and its place in the order remain visible.
    EXPECT_EQ(formOf(log[0]),
              QStringList({"userName=" + QString::fromStdString(c.m_strUser), "userPass=***", "type=" + strType}));
}

// A wrong password and an unknown user expect the same message, so the reply does not tell them
// apart. The last case has the right password and is refused for its type alone. The first row
// lists 100400 before 100000 because the reply's order is compared, not a sorted one.
INSTANTIATE_TEST_SUITE_P(
    Accounts, DemoServerAccounts,
    ::testing::Values(
        CAccountCase{"OrdinaryUserWithModules",
                     "zhangsan",
                     "demo123",
                     0,
                     true,
                     "",
                     "zs_gps",
                     {100400, 100000, 100600, 100700, 1010001}},
        CAccountCase{"OrdinaryUserWithoutModules", "lisi", "demo123", 0, true, "", "ls_gps", {}},
        CAccountCase{"Administrator",
                     "admin",
                     "admin123",
                     1,
                     true,
                     "",
                     "admin",
                     {100000, 100100, 100200, 100300, 100400, 100500, 100600, 100700, 100800, 100900, 1010001}},
        CAccountCase{"WrongPassword", "zhangsan", "demo124", 0, false, "用户名或密码错误", "", {}},
        CAccountCase{"UnknownUser", "nobody", "demo123", 0, false, "用户名或密码错误", "", {}},
        CAccountCase{"AdministratorAsOrdinaryUser", "admin", "admin123", 0, false, "用户类型不正确", "", {}}),
    [](const auto& info) { return info.param.m_pszName; });

TEST_F(DemoServerTest, EveryModulePageNeedsTheSessionCookie)
{
    const std::map<QString, QString> captions = {
        {"Xinxiluru", "信息录入"}, {"Newxiangmu", "项目管理"}, {"Zhuangliao", "装料区域"}, {"Xieliao", "卸料区域"},
        {"RenWuDan", "任务管理"},  {"DiaoDu", "调度管理"},     {"Baobiao", "统计报表"},    {"Jiankong", "项目监控"},
        {"ZhangHao", "账号管理"},  {"SheBei", "设备检测"}};
    // The page addresses come from the demo server's own settings, so the keys above must match
    // those in its URL group.
    QSettings settings(TARVIK_SOURCE_DIR "/tools/demo-server/Setting.ini", QSettings::IniFormat);
    settings.beginGroup("URL");
    for (const auto& [strKey, strCaption] : captions) {
        const std::string strUrl = m_server.Url(settings.value(strKey).toString().toStdString());
        // Fetched without the cookie jar, before any login.
        EXPECT_EQ(fetch(strUrl, false).m_nStatus, 403) << strUrl;
    }
    ASSERT_TRUE(logIn(m_server, "zhangsan", "demo123", 0).m_outcome.m_bAccepted);
    for (const auto& [strKey, strCaption] : captions) {
        const std::string strUrl = m_server.Url(settings.value(strKey).toString().toStdString());
        const CPage page = fetch(strUrl, true);
        EXPECT_EQ(page.m_nStatus, 200) << strUrl;
        EXPECT_TRUE(page.m_strBody.contains("<h1>" + strCaption + "</h1>")) << strUrl;
        EXPECT_TRUE(page.m_strBody.contains("张三")) << strUrl;
    }
    // Ten refused pages, one login and ten accepted pages make 21 lines, the last of them a page
    // fetched with the cookie.
    const QList<QJsonObject> log = m_server.LogLines(21);
    ASSERT_EQ(log.size(), 21);
    EXPECT_EQ(log.back()["cookies"].toArray()[0][0].toString(), "TMSSESSION");
}

TEST_F(DemoServerTest, TrackingApplicationChecksTheTrackingCredentials)
{
    // The port is 0 when the tracking application is not listening, and the fetches below would
    // then have nothing to reach.
    ASSERT_NE(m_server.TrackPort(), 0);
    const std::string strPage = "/trakora/trakweb/jsp/AutomaticLogin.jsp";
    const CPage accepted = fetch(m_server.TrackUrl(strPage + "?uName=zs_gps&uPass=gps123&uType=100&41"), false);
    EXPECT_EQ(accepted.m_nStatus, 200);
    EXPECT_TRUE(accepted.m_strBody.contains("<svg"));
    // demo123 is the password zhangsan logs in with, not the one that goes with zs_gps, so the
    // tracking application refuses it.
    EXPECT_EQ(fetch(m_server.TrackUrl(strPage + "?uName=zs_gps&uPass=demo123&uType=100&42"), false).m_nStatus, 403);
    EXPECT_EQ(fetch(m_server.TrackUrl(strPage + "?uName=admin&uPass=admin123&uType=100&43"), false).m_nStatus, 200);

    const QList<QJsonObject> log = m_server.LogLines(3);
    ASSERT_EQ(log.size(), 3);
    EXPECT_EQ(log[0]["site"].toString(), "tracking");
    // The trailing 41 has no equals sign and is logged as a field with an empty value; uPass is
    // masked like the login's password.
    EXPECT_EQ(log[0]["query"].toArray(),
              QJsonDocument::fromJson(R"([["uName","zs_gps"],["uPass","***"],["uType","100"],["41",""]])").array());
}

// The user name and password contain the form's own separators. Unescaped, the password would
// break off at its & and add a second userPass field, so an accepted login shows that both values
// survived encoding and decoding.
TEST(DemoServerCredentials, ReservedCharactersReachTheServerIntact)
{
    clearProcessCookies();
    const std::string strUser = "a&b=c+d%e f 张三";
    const std::string strPassword = "p&userPass=+%20 密码";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile accounts(dir.filePath("accounts.json"));
    ASSERT_TRUE(accounts.open(QIODevice::WriteOnly));
    accounts.write(R"({"accounts":[{"userName":"a&b=c+d%e f 张三","userPass":"p&userPass=+%20 密码","userType":0,)"
                   R"("userid":5,"trackName":"t","trackPass":"u","role":[]}]})");
    // QFile buffers what it writes; closing puts the accounts on disk before the server is pointed
    // at them.
    accounts.close();
    CHttpDemoServer server;
    ASSERT_TRUE(server.Start(TARVIK_DEMO_SERVER, {"--accounts", accounts.fileName()}))
        << server.Messages().toStdString();

    EXPECT_TRUE(logIn(server, strUser, strPassword, 0).m_outcome.m_bAccepted);
    const QList<QJsonObject> log = server.LogLines(1);
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(formOf(log[0]), QStringList({"userName=" + QString::fromStdString(strUser), "userPass=***", "type=-1"}));
    EXPECT_TRUE(server.Stop());
}

TEST(DemoServerPorts, BusyTrackingPortIsReportedAndLeftOut)
{
    // Port 0 lets the system pick a free port, which the occupant then holds until the test ends.
    QTcpServer occupant;
    ASSERT_TRUE(occupant.listen(QHostAddress::LocalHost, 0));
    const QString strPort = QString::number(occupant.serverPort());
    CHttpDemoServer server;
    // A busy tracking port does not stop the start: the login application still runs, and the
    // login below must succeed.
    ASSERT_TRUE(server.Start(TARVIK_DEMO_SERVER, {"--track-port", strPort})) << server.Messages().toStdString();

    EXPECT_EQ(server.TrackPort(), 0);
    EXPECT_TRUE(server.Messages().contains("cannot listen on 127.0.0.1:" + strPort + " for the tracking application"))
        << server.Messages().toStdString();
    EXPECT_TRUE(logIn(server, "zhangsan", "demo123", 0).m_outcome.m_bAccepted);
    EXPECT_TRUE(server.Stop());
}

// The login reply is written in the form's character set, or in the one
// --reply-charset names, and its Content-Type says which unless
// --reply-content-type gives the field; text the character set cannot hold is
// written escaped.
TEST(DemoServerCharsets, LoginReplyIsWrittenInTheCharsetItNames)
{
    // 用户名或密码错误 in UTF-8 and in GBK.
    const std::string strUtf8 = "用户名或密码错误";
    const std::string strGbk = "\xD3\xC3\xBB\xA7\xC3\xFB\xBB\xF2\xC3\xDC\xC2\xEB\xB4\xED\xCE\xF3";
    struct Case
    {
        const char* pName;
        QStringList args;
        std::string strContentType;
        std::string strMsg;  // the refusal's "msg" as it is sent
    };
    const Case cases[] = {
        {"Default", {}, "application/json;charset=UTF-8", strUtf8},
        {"FormCharsetGbk", {"--form-charset", "GBK"}, "application/json;charset=GBK", strGbk},
        {"ReplyCharsetUtf8",
         {"--form-charset", "GBK", "--reply-charset", "UTF-8"},
         "application/json;charset=UTF-8",
         strUtf8},
        {"Unlabelled",
         {"--reply-charset", "GBK", "--reply-content-type", "application/json"},
         "application/json",
         strGbk},
        {"Latin1Escapes",
         {"--reply-charset", "ISO-8859-1"},
         "application/json;charset=ISO-8859-1",
         "\\u7528\\u6237\\u540d\\u6216\\u5bc6\\u7801\\u9519\\u8bef"},
    };
    for (const Case& c : cases) {
        // The options are read at the start, so each case needs a server of its own.
        CHttpDemoServer server;
        ASSERT_TRUE(server.Start(TARVIK_DEMO_SERVER, c.args)) << c.pName << server.Messages().toStdString();
        std::string strReply;
        std::string strContentType;
        // Posts directly instead of through logIn, since the reply's raw bytes and its
        // Content-Type are what is compared.
        ASSERT_TRUE(PostForm(server.Url(kLoginPath), "userName=nobody&userPass=x&type=-1", strReply, LoginPostLimits(),
                             nullptr, &strContentType))
            << c.pName;
        EXPECT_EQ(strContentType, c.strContentType) << c.pName;
        EXPECT_EQ(strReply, "{\"flag\":false,\"msg\":\"" + c.strMsg + "\"}") << c.pName;
        EXPECT_TRUE(server.Stop()) << c.pName;
    }
}

// A misspelt charset must fail the start for either option, not fall back to a default.
TEST(DemoServerCharsets, UnknownCharsetIsRefusedAtStart)
{
    for (const char* pOption : {"--form-charset", "--reply-charset"}) {
        CHttpDemoServer server;
        EXPECT_FALSE(server.Start(TARVIK_DEMO_SERVER, {pOption, "x-made-up"})) << pOption;
    }
}

}  // namespace
