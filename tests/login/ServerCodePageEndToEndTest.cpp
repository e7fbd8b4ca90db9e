// The login window against the demo server, with a Chinese user name: the name
// must reach the server in the code page the server reads, and the server's
// reply, written in that code page, must read as the server wrote it.
#include "app/SessionRecord.h"
#include "login/LoginWnd.h"
#include "platform/DataProtection.h"
#include "platform/ExeDirectory.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinEdit.h"
#include "skin/controls/SkinStatic.h"
#include "skin/data/RESOURCE.h"
#include "skin/windows/UIKit.h"
#include "support/FileBytes.h"
#include "support/HttpDemoServer.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {

// "王五" as code page 936 writes it.
const std::string kGbkName = "\xCD\xF5\xCE\xE5";

// Pins the locale the environment names for the test's length.
class CLocaleOverride
{
public:
    explicit CLocaleOverride(const char* pszLocale)
    {
        if (const char* pszSaved = std::getenv("LC_ALL"))
            m_saved = pszSaved;
        setenv("LC_ALL", pszLocale, 1);
    }
    ~CLocaleOverride()
    {
        if (m_saved)
            setenv("LC_ALL", m_saved->c_str(), 1);
        else
            unsetenv("LC_ALL");
    }
    CLocaleOverride(const CLocaleOverride&) = delete;
    CLocaleOverride& operator=(const CLocaleOverride&) = delete;

private:
    std::optional<std::string> m_saved;
};

class ServerCodePageEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        SetExeDirectoryOverride(m_dir.path().toStdString());
        SetProtectionKeyDirectory(m_dir.filePath("keys").toStdString());
        ASSERT_EQ(LoadSkinFromResources("the.xui", "RESOURCE.h", "SkinKitSkin"), 0);
    }
    void TearDown() override
    {
        if (m_bServerStarted) {
            EXPECT_TRUE(m_server.Stop()) << m_server.Messages().toStdString();
        }
        ReleaseSkin();
        SetProtectionKeyDirectory("");
        SetExeDirectoryOverride("");
    }

    void StartServer(const QStringList& args)
    {
        m_bServerStarted = m_server.Start(TARVIK_DEMO_SERVER, args);
        ASSERT_TRUE(m_bServerStarted) << m_server.Messages().toStdString();
    }

    // Setting.ini for the demo server (or the one on nPort); strSetting goes
    // into section Setting.
    void WriteIni(const std::string& strSetting, int nPort = 0)
    {
        WriteBytes(m_dir.filePath("Setting.ini").toStdString(),
                   "[Setting]\r\nServer=127.0.0.1:" + std::to_string(nPort ? nPort : m_server.Port()) + "\r\n"
                       + strSetting + "[URL]\r\nlogin=/tms/login.do\r\n");
    }

    struct COutcome
    {
        int m_nEnd = 0;
        QString m_strShownUser;  // the user name the window showed when it came up
        QString m_strError;
    };

    // Runs the login window: types the password (and the name, when one is
    // given), submits once and closes the window if the login failed.
    COutcome LogIn(const QString& strUser, const QString& strPassword)
    {
        CLoginWnd wnd(m_session);
        COutcome outcome;
        QTimer::singleShot(0, [&] {
            auto* pUser = qobject_cast<CSkinEdit*>(wnd.GetDlgItem(IDC_EDT_LOGIN_USER));
            auto* pPassword = qobject_cast<CSkinEdit*>(wnd.GetDlgItem(IDC_EDT_LOGIN_PASSWORD));
            ASSERT_TRUE(pUser && pPassword);
            outcome.m_strShownUser = pUser->text();
            if (!strUser.isEmpty())
                pUser->setText(strUser);
            pPassword->setText(strPassword);
            qobject_cast<CSkinButton*>(wnd.GetDlgItem(IDC_BTN_LOGIN_SUBMIT))->click();
            // An accepted login has ended the run already; any other outcome
            // shows its message and leaves the window open.
            outcome.m_strError = qobject_cast<CSkinStatic*>(wnd.GetDlgItem(IDC_STA_LOGIN_ERROR))->Text();
            if (!outcome.m_strError.isEmpty())
                wnd.EndModalWithCode(2);
        });
        outcome.m_nEnd = wnd.RunModal();
        return outcome;
    }

    // The user name of the server's nth login post, as the server read it.
    QString LoggedUser(int nLine)
    {
        const QList<QJsonObject> lines = m_server.LogLines(nLine + 1);
        if (lines.size() <= nLine)
            return QStringLiteral("<no request>");
        for (const QJsonValue& pair : lines[nLine]["form"].toArray())
            if (pair[0].toString() == QStringLiteral("userName"))
                return pair[1].toString();
        return QStringLiteral("<no userName>");
    }

    QTemporaryDir m_dir;
    CHttpDemoServer m_server;
    bool m_bServerStarted = false;
    CSessionRecord m_session;
};

TEST_F(ServerCodePageEndToEnd, CodePage936ReachesAGbkServerIntact)
{
    StartServer({"--form-charset", "GBK"});
    WriteIni("CodePage=936\r\n");
    const COutcome outcome = LogIn(QStringLiteral("王五"), QStringLiteral("密码123"));
    EXPECT_EQ(outcome.m_nEnd, 1) << outcome.m_strError.toStdString();
    EXPECT_EQ(LoggedUser(0), QStringLiteral("王五"));
    EXPECT_EQ(m_session.m_strUserName, "王五");  // the tracking name from the reply
}

TEST_F(ServerCodePageEndToEnd, WithoutTheKeyTheLocalesEncodingIsSent)
{
    const CLocaleOverride locale("C.UTF-8");
    StartServer({});
    WriteIni("");
    const COutcome outcome = LogIn(QStringLiteral("王五"), QStringLiteral("密码123"));
    EXPECT_EQ(outcome.m_nEnd, 1) << outcome.m_strError.toStdString();
    EXPECT_EQ(LoggedUser(0), QStringLiteral("王五"));
}

// Why the key matters: UTF-8 bytes name nobody a GBK server knows.
TEST_F(ServerCodePageEndToEnd, WithoutTheKeyAGbkServerDoesNotKnowTheName)
{
    const CLocaleOverride locale("C.UTF-8");
    StartServer({"--form-charset", "GBK"});
    WriteIni("");
    const COutcome outcome = LogIn(QStringLiteral("王五"), QStringLiteral("密码123"));
    EXPECT_EQ(outcome.m_nEnd, 2);
    EXPECT_EQ(outcome.m_strError, QStringLiteral("用户名或密码错误"));
}

// A character the code page cannot hold fails the post with the window's
// failure message; nothing is sent. The next login is the server's first post.
TEST_F(ServerCodePageEndToEnd, CharacterOutsideTheCodePageFailsThePost)
{
    StartServer({"--form-charset", "GBK"});
    WriteIni("CodePage=936\r\n");
    const QString names[] = {QStringLiteral("王五😀"), QStringLiteral("한국")};
    for (const QString& name : names) {
        const COutcome outcome = LogIn(name, QStringLiteral("密码123"));
        EXPECT_EQ(outcome.m_nEnd, 2);
        EXPECT_EQ(outcome.m_strError, QStringLiteral("登陆失败"));
    }
    const COutcome password = LogIn(QStringLiteral("王五"), QStringLiteral("密码😀"));
    EXPECT_EQ(password.m_strError, QStringLiteral("登陆失败"));

    EXPECT_EQ(LogIn(QStringLiteral("王五"), QStringLiteral("密码123")).m_nEnd, 1);
    EXPECT_EQ(LoggedUser(0), QStringLiteral("王五"));
}

// A Setting.ini copied from Chinese Windows holds the name in code page 936;
// with the key it reads as that name and logs in.
TEST_F(ServerCodePageEndToEnd, GbkSettingsFileIsReadInTheConfiguredCodePage)
{
    StartServer({"--form-charset", "GBK"});
    WriteIni("UserName=" + kGbkName + "\r\nCodePage=936\r\n");
    const COutcome outcome = LogIn(QString(), QStringLiteral("密码123"));
    EXPECT_EQ(outcome.m_strShownUser, QStringLiteral("王五"));
    EXPECT_EQ(outcome.m_nEnd, 1) << outcome.m_strError.toStdString();
    EXPECT_EQ(LoggedUser(0), QStringLiteral("王五"));
    // Written back in the file's own code page.
    EXPECT_NE(ReadBytes(m_dir.filePath("Setting.ini").toStdString()).find("UserName=" + kGbkName + "\r\n"),
              std::string::npos);
}

// A refusal the server writes in its code page shows in the login window as
// it wrote it: read in the code page of Setting.ini, or in the one the reply's
// Content-Type names. Bytes the client cannot read show the window's own
// failure text, never other characters.
TEST_F(ServerCodePageEndToEnd, RefusalShowsAsTheServerWroteIt)
{
    struct Case
    {
        const char* pName;
        QStringList serverArgs;
        std::string strSetting;
        QString strShown;
    };
    const Case cases[] = {
        {"GbkLabelledGbk", {"--form-charset", "GBK"}, "CodePage=936\r\n", QStringLiteral("用户名或密码错误")},
        {"GbkUnlabelledReadInCodePage936",
         {"--form-charset", "GBK", "--reply-content-type", "application/json"},
         "CodePage=936\r\n",
         QStringLiteral("用户名或密码错误")},
        {"Utf8LabelledOverCodePage936",
         {"--form-charset", "GBK", "--reply-charset", "UTF-8"},
         "CodePage=936\r\n",
         QStringLiteral("用户名或密码错误")},
        {"GbkLabelledOverTheLocalesUtf8",
         {"--form-charset", "GBK", "--reply-content-type", "text/html; charset=gb2312"},
         "",
         QStringLiteral("用户名或密码错误")},
        {"GbkUnlabelledReadAsTheLocalesUtf8",
         {"--form-charset", "GBK", "--reply-content-type", "application/json"},
         "",
         QStringLiteral("登陆失败")},
    };
    const CLocaleOverride locale("C.UTF-8");
    for (const Case& c : cases) {
        CHttpDemoServer server;
        ASSERT_TRUE(server.Start(TARVIK_DEMO_SERVER, c.serverArgs)) << c.pName << server.Messages().toStdString();
        WriteIni(c.strSetting, server.Port());
        const COutcome outcome = LogIn(QStringLiteral("王五"), QStringLiteral("错误的密码"));
        EXPECT_EQ(outcome.m_nEnd, 2) << c.pName;
        EXPECT_EQ(outcome.m_strError.toStdString(), c.strShown.toStdString()) << c.pName;
        EXPECT_EQ(server.LogLines(1).size(), 1) << c.pName;  // the one post was answered
        EXPECT_TRUE(server.Stop()) << c.pName;
    }
    EXPECT_EQ(m_session.m_strServer, "");
}

// An accepted login's names come into the session as the server wrote them,
// also a name whose GBK bytes hold a backslash (嘰 is 0x87 0x5C).
TEST_F(ServerCodePageEndToEnd, AcceptedGbkReplyGivesTheSessionTheServersNames)
{
    WriteBytes(m_dir.filePath("accounts.json").toStdString(),
               R"({"accounts": [{"userName": "王五", "userPass": "密码123", "userType": 0, "userid": 1003,
                  "displayName": "王五", "trackName": "王五嘰", "trackPass": "定位\\789", "role": []}]})");
    StartServer({"--form-charset", "GBK", "--accounts", m_dir.filePath("accounts.json")});
    WriteIni("CodePage=936\r\n");
    const COutcome outcome = LogIn(QStringLiteral("王五"), QStringLiteral("密码123"));
    EXPECT_EQ(outcome.m_nEnd, 1) << outcome.m_strError.toStdString();
    EXPECT_EQ(m_session.m_strUserName, "王五嘰");
    EXPECT_EQ(m_session.m_strUserPsw, "定位\\789");
}

// A login the server accepted, in bytes the client cannot read, logs nobody
// in: the window's failure text, and the session keeps nothing of the reply.
TEST_F(ServerCodePageEndToEnd, AcceptedReplyTheClientCannotReadLogsNobodyIn)
{
    const CLocaleOverride locale("C.UTF-8");
    StartServer({"--reply-charset", "GBK", "--reply-content-type", "application/json"});
    WriteIni("");
    const COutcome outcome = LogIn(QStringLiteral("王五"), QStringLiteral("密码123"));
    EXPECT_EQ(outcome.m_nEnd, 2);
    EXPECT_EQ(outcome.m_strError, QStringLiteral("登陆失败"));
    EXPECT_EQ(LoggedUser(0), QStringLiteral("王五"));  // the server knew the name and accepted it
    EXPECT_EQ(m_session.m_strServer, "");
    EXPECT_EQ(m_session.m_strUserName, "");
    EXPECT_TRUE(m_session.m_jsonRole.isNull());
}

}  // namespace
