// The login window against the demo server in its plain and its TLS mode, with
// server entries with and without a scheme. The demo server's self-signed
// certificate is trusted, where a case says so, by this test process alone.
#include "app/ProfileFile.h"
#include "app/SessionRecord.h"
#include "login/LoginWnd.h"
#include "net/CookieStore.h"
#include "platform/DataProtection.h"
#include "platform/ExeDirectory.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinEdit.h"
#include "skin/controls/SkinStatic.h"
#include "skin/data/RESOURCE.h"
#include "skin/windows/UIKit.h"
#include "support/FileBytes.h"
#include "support/HttpDemoServer.h"
#include "support/TlsTrust.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct CEntryCase
{
    const char* m_pszName;
    bool m_bTlsServer;        // the demo server runs with --tls
    const char* m_pszScheme;  // what the server entry starts with, before 127.0.0.1:port
    bool m_bTrusted;          // the test process trusts the server's certificate
    bool m_bAccepted;
};

void PrintTo(const CEntryCase& c, std::ostream* pOut)
{
    *pOut << c.m_pszName;
}

class HttpsLogin : public ::testing::TestWithParam<CEntryCase>
{
protected:
    void SetUp() override
    {
        for (const QNetworkCookie& cookie : ProcessCookieStore().Cookies())
            ProcessCookieStore().DeleteQuietly(cookie);
        ASSERT_TRUE(m_dir.isValid());
        SetExeDirectoryOverride(m_dir.path().toStdString());
        SetProtectionKeyDirectory(m_dir.filePath("keys").toStdString());
        ASSERT_EQ(LoadSkinFromResources("the.xui", "RESOURCE.h", "SkinKitSkin"), 0);
        const CEntryCase& c = GetParam();
        const QString strCert = m_dir.filePath("demo-cert.pem");
        m_bServerStarted = m_server.Start(TARVIK_DEMO_SERVER,
                                          c.m_bTlsServer ? QStringList{"--tls", "--cert-out", strCert} : QStringList{});
        ASSERT_TRUE(m_bServerStarted) << m_server.Messages().toStdString();
        if (c.m_bTrusted) {
            QFile cert(strCert);
            ASSERT_TRUE(cert.open(QIODevice::ReadOnly));
            m_pTrust = std::make_unique<CPostTrust>(cert.readAll());
            ASSERT_TRUE(m_pTrust->IsValid());
        }
        m_strEntry = c.m_pszScheme + std::string("127.0.0.1:") + std::to_string(m_server.Port());
        WriteBytes(m_dir.filePath("Setting.ini").toStdString(),
                   "[Setting]\r\nServer=" + m_strEntry + "\r\nUserName=zhangsan\r\n[URL]\r\nlogin=/tms/login.do\r\n");
    }
    void TearDown() override
    {
        m_pTrust.reset();
        if (m_bServerStarted) {
            EXPECT_TRUE(m_server.Stop()) << m_server.Messages().toStdString();
        }
        ReleaseSkin();
        SetProtectionKeyDirectory("");
        SetExeDirectoryOverride("");
    }

    // Types the password, submits once and, when the login failed, reads the
    // message and closes the window. The run's end code.
    int LogIn(const QString& strPassword, QString& strError)
    {
        CLoginWnd wnd(m_session);
        QTimer::singleShot(0, [&] {
            qobject_cast<CSkinEdit*>(wnd.GetDlgItem(IDC_EDT_LOGIN_PASSWORD))->setText(strPassword);
            qobject_cast<CSkinButton*>(wnd.GetDlgItem(IDC_BTN_LOGIN_SUBMIT))->click();
            strError = qobject_cast<CSkinStatic*>(wnd.GetDlgItem(IDC_STA_LOGIN_ERROR))->Text();
            // An accepted login has ended the run already.
            if (!strError.isEmpty())
                wnd.EndModalWithCode(2);
        });
        return wnd.RunModal();
    }

    // The login posts in the server's log, once it holds nLines lines (the
    // server logs a request after answering it).
    int LoginPostsSeen(int nLines)
    {
        int nSeen = 0;
        for (const QJsonObject& line : m_server.LogLines(nLines))
            nSeen += line["method"].toString() == "POST" && line["path"].toString() == "/tms/login.do";
        return nSeen;
    }

    QTemporaryDir m_dir;
    CHttpDemoServer m_server;
    bool m_bServerStarted = false;
    std::unique_ptr<CPostTrust> m_pTrust;
    std::string m_strEntry;
    CSessionRecord m_session;
};

TEST_P(HttpsLogin, EntrySchemeDecidesTheConnection)
{
    const CEntryCase& c = GetParam();
    QString strError;
    const int nEnd = LogIn("demo123", strError);
    if (c.m_bAccepted) {
        EXPECT_EQ(nEnd, 1) << strError.toStdString();
        EXPECT_EQ(m_session.m_strServer, m_strEntry);
        EXPECT_EQ(LoginPostsSeen(1), 1);
        // The session cookie came over the connection the entry names; over
        // HTTPS the server marks it for HTTPS only.
        const QList<QNetworkCookie> cookies = ProcessCookieStore().Cookies();
        ASSERT_EQ(cookies.size(), 1);
        EXPECT_EQ(cookies[0].name(), "TMSSESSION");
        EXPECT_EQ(cookies[0].isSecure(), c.m_bTlsServer);
    } else {
        // A certificate that is not trusted, or a server that does not speak
        // what the entry names, fails like a server that cannot be reached;
        // the form never reaches the server.
        EXPECT_EQ(nEnd, 2);
        EXPECT_EQ(strError, QStringLiteral("登陆失败"));
        EXPECT_EQ(LoginPostsSeen(0), 0);
        EXPECT_TRUE(ProcessCookieStore().Cookies().isEmpty());
    }
    // The entry is remembered as the user typed it, scheme and all.
    const auto ini = CProfileFile::Load(m_dir.filePath("Setting.ini").toStdString());
    ASSERT_TRUE(ini);
    EXPECT_EQ(ini->GetString("Setting", "Server"), m_strEntry);
}

INSTANTIATE_TEST_SUITE_P(Entries, HttpsLogin,
                         ::testing::Values(CEntryCase{"NoSchemeIsHttp", false, "", false, true},
                                           CEntryCase{"ExplicitHttp", false, "http://", false, true},
                                           CEntryCase{"HttpsTrusted", true, "https://", true, true},
                                           CEntryCase{"HttpsInCapitals", true, "HTTPS://", true, true},
                                           CEntryCase{"HttpsUntrustedCertificate", true, "https://", false, false},
                                           CEntryCase{"HttpsToAPlainServer", false, "https://", false, false},
                                           CEntryCase{"NoSchemeToATlsServer", true, "", true, false}),
                         [](const auto& info) { return info.param.m_pszName; });

}  // namespace
