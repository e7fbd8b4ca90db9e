// The login post behind a real proxy that wants a password (squid, Basic): the
// proxy comes from the system's setting (http_proxy), its credentials from
// that setting or, when it has none or the proxy refuses them, from the user,
// asked once per post; the user's answer is kept for the process. The server
// is reached by a name only the proxy resolves, as in a company network.

#include "support/BrowserTlsServer.h"
#include "support/HttpTestServer.h"
#include "support/ScopedEnvironment.h"
#include "support/SquidProxy.h"
#include "support/TlsTrust.h"

#include "app/SignIn.h"
#include "net/PostForm.h"
#include "net/ProxyCredentials.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

constexpr char kUser[] = "carrier";
constexpr char kPassword[] = "p@ss:word";

class PostThroughProxy : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_server.Listen());
        m_pProxy =
            std::make_unique<CSquidProxy>(CSquidProxy::COptions{kUser, kPassword, {{"tms.example", "127.0.0.1"}}});
        std::string strWhy;
        ASSERT_TRUE(m_pProxy->Start(&strWhy)) << strWhy;
        m_savedPrompt = SignInPromptHook();
        ForgetProxyCredentials();
    }
    void TearDown() override
    {
        SignInPromptHook() = m_savedPrompt;
        ForgetProxyCredentials();
    }

    // The system's setting names the proxy, with credentials when given
    // (percent-encoded, as such a setting carries them).
    std::unique_ptr<CScopedEnvironment> UseProxy(const QByteArray& credentials)
    {
        const QByteArray proxy = "http://" + (credentials.isEmpty() ? QByteArray() : credentials + "@")
                                 + "127.0.0.1:" + QByteArray::number(m_pProxy->Port());
        return std::make_unique<CScopedEnvironment>(
            QList<QPair<QByteArray, QByteArray>>{{"http_proxy", proxy}, {"https_proxy", proxy}, {"no_proxy", {}}});
    }

    bool Post()
    {
        std::string strReply;
        return PostForm("http://tms.example:" + std::to_string(m_server.Port()) + "/tms/login.do", "a=b", strReply);
    }

    CHttpTestServer m_server{[](const CHttpSeenRequest&) { return HttpReply(200, {}, "{}"); }};
    std::unique_ptr<CSquidProxy> m_pProxy;
    SignInPrompt m_savedPrompt;
};

QByteArray encoded(const char* pszText)
{
    return QByteArray(pszText).toPercentEncoding();
}

TEST_F(PostThroughProxy, CredentialsFromTheSettingOrTheUserOnceAPost)
{
    const QByteArray right = encoded(kUser) + ':' + encoded(kPassword);
    const QByteArray wrong = encoded(kUser) + ":nope";
    const struct
    {
        const char* m_pszName;
        QByteArray m_setting;             // credentials in the system's setting
        std::optional<QString> m_answer;  // what the user types; nothing: cancels
        bool m_bPosted;
        int m_nAsked;
    } cases[] = {
        {"the setting's credentials, no question", right, QString("unused"), true, 0},
        {"none in the setting, the user's answer", {}, QString(kPassword), true, 1},
        {"the setting's refused, the user's answer", wrong, QString(kPassword), true, 1},
        {"the user's answer refused too, asked once", wrong, QString("still wrong"), false, 1},
        {"the user cancels", {}, std::nullopt, false, 1},
    };
    for (const auto& c : cases) {
        ForgetProxyCredentials();
        const auto environment = UseProxy(c.m_setting);
        int nAsked = 0;
        SignInPromptHook() = [&](QWidget*, const CSignInRequest& request, QString* pUser, QString* pPassword) {
            ++nAsked;
            EXPECT_EQ(request.m_strProxyHost, "127.0.0.1") << c.m_pszName;
            if (!c.m_answer)
                return false;
            *pUser = kUser;
            *pPassword = *c.m_answer;
            return true;
        };
        const std::size_t nSeenBefore = m_server.Requests().size();
        EXPECT_EQ(Post(), c.m_bPosted) << c.m_pszName;
        EXPECT_EQ(nAsked, c.m_nAsked) << c.m_pszName;
        // Only a post the proxy let through reached the server, and only once.
        EXPECT_EQ(m_server.Requests().size(), nSeenBefore + (c.m_bPosted ? 1 : 0)) << c.m_pszName;
    }
    // The proxy saw the form posted by the user it knew.
    bool bSeen = false;
    for (const CSquidRequest& request : m_pProxy->WaitForRequests(1))
        bSeen = bSeen || (request.m_strMethod == "POST" && request.m_nStatus == 200 && request.m_strUser == kUser);
    EXPECT_TRUE(bSeen);
}

// The user's answer serves every later post of the process (and the browser)
// without a second question.
TEST_F(PostThroughProxy, TheUsersAnswerIsKeptForLaterPosts)
{
    const auto environment = UseProxy({});
    int nAsked = 0;
    SignInPromptHook() = [&](QWidget*, const CSignInRequest&, QString* pUser, QString* pPassword) {
        ++nAsked;
        *pUser = kUser;
        *pPassword = kPassword;
        return true;
    };
    EXPECT_TRUE(Post());
    EXPECT_TRUE(Post());
    EXPECT_EQ(nAsked, 1);
    const std::optional<CProxyCredentials> known = KnownProxyCredentials(
        QUrl("http://tms.example:" + QString::number(m_server.Port()) + "/"), QStringLiteral("127.0.0.1"));
    ASSERT_TRUE(known);
    EXPECT_EQ(known->m_strUser, kUser);
    EXPECT_EQ(m_server.Requests().size(), 2u);
}

// An HTTPS server is reached through the proxy's tunnel (CONNECT), which the
// proxy refuses without credentials: the user is asked once, and the
// certificate is checked for the server's name, not the proxy's.
TEST_F(PostThroughProxy, TunnelToAnHttpsServerAsksOnce)
{
    QTemporaryDir dir;
    CBrowserTlsServer tls;
    ASSERT_TRUE(tls.Start(dir.path(), QStringLiteral("tms.example"), QStringLiteral("DNS:tms.example")))
        << tls.Messages().toStdString();
    tls.SetAnswer("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n{}", CBrowserTlsServer::KeepOpen);
    const CPostTrust trust(tls.CertificatePem());
    const auto environment = UseProxy({});
    int nAsked = 0;
    SignInPromptHook() = [&](QWidget*, const CSignInRequest&, QString* pUser, QString* pPassword) {
        ++nAsked;
        *pUser = kUser;
        *pPassword = kPassword;
        return true;
    };
    std::string strReply;
    EXPECT_TRUE(PostForm("https://tms.example:" + std::to_string(tls.serverPort()) + "/tms/login.do", "a=b", strReply));
    EXPECT_EQ(strReply, "{}");
    EXPECT_EQ(nAsked, 1);
    EXPECT_EQ(tls.Requests(), 1);
}

}  // namespace
