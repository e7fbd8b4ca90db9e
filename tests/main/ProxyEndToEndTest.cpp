// The client behind a proxy that wants a password (squid, Basic), as in a
// company network: the system's setting (http_proxy) names the proxy, and the
// server is reached by a name only the proxy resolves (the browser would go
// around a proxy for a loopback address). The login post and the module pages
// both pass through the proxy, signed in as one user, with at most one
// question to the user for both.
#include "MainWndFixture.h"

#include "support/ScopedEnvironment.h"
#include "support/SquidProxy.h"

#include "app/SignIn.h"
#include "net/ProxyCredentials.h"

#include <memory>

namespace {

constexpr char kUser[] = "carrier";
constexpr char kPassword[] = "s3cret";

class ProxyEndToEnd : public MainWndEndToEnd
{
protected:
    QByteArray EntryHost() const override { return "tms.example"; }

    void SetUp() override
    {
        MainWndEndToEnd::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (WebEngineRunning())
            GTEST_SKIP() << "the web engine already runs in this process with another proxy; run this test alone";
        m_pProxy =
            std::make_unique<CSquidProxy>(CSquidProxy::COptions{kUser, kPassword, {{"tms.example", "127.0.0.1"}}});
        std::string strWhy;
        ASSERT_TRUE(m_pProxy->Start(&strWhy)) << strWhy;
        m_savedPrompt = SignInPromptHook();
        SignInPromptHook() = [this](QWidget*, const CSignInRequest& request, QString* pUser, QString* pPassword) {
            m_asked.push_back(request);
            *pUser = kUser;
            *pPassword = kPassword;
            return true;
        };
        ForgetProxyCredentials();
    }
    void TearDown() override
    {
        MainWndEndToEnd::TearDown();
        SignInPromptHook() = m_savedPrompt;
        ForgetProxyCredentials();
        m_pEnvironment.reset();
    }

    void UseProxy(const QByteArray& credentials)
    {
        const QByteArray proxy = "http://" + credentials + "127.0.0.1:" + QByteArray::number(m_pProxy->Port());
        m_pEnvironment = std::make_unique<CScopedEnvironment>(
            QList<QPair<QByteArray, QByteArray>>{{"http_proxy", proxy}, {"no_proxy", {}}});
    }

    std::string ModuleUrl() const
    {
        return "http://tms.example:" + std::to_string(m_server.Port()) + "/tms/module/renwudan.do";
    }

    // Whether the proxy let method on url through, signed in as the user.
    bool ProxyPassed(const std::string& strMethod, const std::string& strUrl)
    {
        return QTest::qWaitFor(
            [&] {
                for (const CSquidRequest& request : m_pProxy->Requests())
                    if (request.m_strMethod == strMethod && request.m_strUrl == strUrl && request.m_nStatus == 200
                        && request.m_strUser == kUser)
                        return true;
                return false;
            },
            20000);
    }

    void ExpectLoggedInThroughTheProxy()
    {
        ASSERT_TRUE(m_wnd.IsWindow());
        EXPECT_TRUE(ProxyPassed("POST", "http://tms.example:" + std::to_string(m_server.Port()) + "/tms/login.do"));
        // The first permitted module's page, with the session cookie the post received.
        EXPECT_TRUE(SawRequest([](const QJsonObject& l) {
            return l["path"] == "/tms/module/renwudan.do" && l["method"] == "GET" && HasSessionCookie(l);
        }));
        EXPECT_TRUE(ProxyPassed("GET", ModuleUrl()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return m_wnd.m_wndBrowser.CurrentUrl() == ModuleUrl(); }, 20000))
            << m_wnd.m_wndBrowser.CurrentUrl();
    }

    std::unique_ptr<CSquidProxy> m_pProxy;
    std::unique_ptr<CScopedEnvironment> m_pEnvironment;
    SignInPrompt m_savedPrompt;
    std::vector<CSignInRequest> m_asked;
};

}  // namespace

TEST_F(ProxyEndToEnd, CredentialsInTheSystemSettingServePostAndPagesWithoutAQuestion)
{
    UseProxy(QByteArray(kUser) + ':' + kPassword + '@');
    CreateAndShow("zhangsan", "demo123", 0);
    ExpectLoggedInThroughTheProxy();
    EXPECT_TRUE(m_asked.empty());
}

TEST_F(ProxyEndToEnd, WithoutCredentialsTheUserIsAskedOnceForPostAndPages)
{
    UseProxy({});
    CreateAndShow("zhangsan", "demo123", 0);
    ExpectLoggedInThroughTheProxy();
    ASSERT_EQ(m_asked.size(), 1u);
    EXPECT_EQ(m_asked[0].m_strProxyHost, "127.0.0.1");
}
