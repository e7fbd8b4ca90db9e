// The login post behind a proxy that misbehaves on purpose (the tests' own,
// tests/support/MisbehavingProxy): refusals with endless or trickled bodies,
// and an NTLM proxy that never sends its challenge. Every byte from the proxy
// counts against the post's bounds, a proxy's sign-in rounds are limited, and
// the whole post ends within its bound plus the time the user spent in the
// question. For a plain request and for the tunnel an HTTPS server needs.

#include "support/MisbehavingProxy.h"
#include "support/ScopedEnvironment.h"

#include "app/SignIn.h"
#include "app/SupportLog.h"
#include "net/PostForm.h"
#include "net/ProxyCredentials.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {

// The server is never reached: the proxy answers for it.
const char* const kTargets[] = {"http://tms.example:8480/tms/login.do", "https://tms.example:8443/tms/login.do"};

class PostThroughMisbehavingProxy : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_savedPrompt = SignInPromptHook();
        ForgetProxyCredentials();
        SignInPromptHook() = [this](QWidget*, const CSignInRequest&, QString* pUser, QString* pPassword) {
            ++m_nAsked;
            QElapsedTimer answering;
            answering.start();
            // The user takes this long to answer.
            if (m_nAnswerMs > 0)
                QTest::qWait(m_nAnswerMs);
            m_nAnsweringMs += answering.elapsed();
            *pUser = QStringLiteral("carrier");
            *pPassword = QStringLiteral("typed");
            return true;
        };
    }
    void TearDown() override
    {
        SignInPromptHook() = m_savedPrompt;
        ForgetProxyCredentials();
    }

    // The system's setting names the proxy, with the setting's credentials.
    static std::unique_ptr<CScopedEnvironment> UseProxy(const CMisbehavingProxy& proxy)
    {
        const QByteArray setting = "http://carrier:from-setting@127.0.0.1:" + QByteArray::number(proxy.Port());
        return std::make_unique<CScopedEnvironment>(
            QList<QPair<QByteArray, QByteArray>>{{"http_proxy", setting}, {"https_proxy", setting}, {"no_proxy", {}}});
    }

    static QByteArray SupportLogText()
    {
        QFile log(QString::fromStdString(SupportLogDirectory()) + "/client.log");
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    }

    // Posts to strUrl with limits; the time it took. m_logged gets the support
    // log's lines written meanwhile.
    qint64 Post(const char* pszUrl, const CPostLimits& limits)
    {
        const qsizetype nLogged = SupportLogText().size();
        QElapsedTimer clock;
        clock.start();
        std::string strReply;
        EXPECT_FALSE(PostForm(pszUrl, "a=b", strReply, limits)) << pszUrl;
        const qint64 nHeldMs = clock.elapsed();
        EXPECT_EQ(strReply, "") << pszUrl;
        m_logged = SupportLogText().mid(nLogged);
        return nHeldMs;
    }

    // Whether the support log named the address and why the post ended.
    bool Logged(const char* pszUrl, const char* pszWhy) const
    {
        return m_logged.contains("post to " + QByteArray(pszUrl) + " ended: " + pszWhy);
    }

    SignInPrompt m_savedPrompt;
    QByteArray m_logged;
    int m_nAsked = 0;
    int m_nAnswerMs = 0;
    qint64 m_nAnsweringMs = 0;
};

// A refusal whose body never ends, or is far over the body bound (1 GiB, with
// a matching length): the post fails at the body bound, having taken little of
// it, without a question. Only the size bounds could end these: the clocks
// are set far beyond the test's own time-out.
TEST_F(PostThroughMisbehavingProxy, RefusalsWithEndlessBodiesEndAtTheBodyBound)
{
    CPostLimits limits;
    limits.m_nMaxReplyBytes = 64 * 1024;
    const struct
    {
        const char* m_pszName;
        CMisbehavingProxy::COptions m_options;
    } cases[] = {
        {"1 GiB with its length", {CMisbehavingProxy::FloodWithLength, std::int64_t(1) << 30}},
        {"endless chunks", {CMisbehavingProxy::FloodChunked}},
    };
    for (const auto& c : cases) {
        for (const char* pszUrl : kTargets) {
            CMisbehavingProxy proxy(c.m_options);
            ASSERT_TRUE(proxy.Start());
            const auto environment = UseProxy(proxy);
            m_nAsked = 0;
            Post(pszUrl, limits);
            EXPECT_EQ(m_nAsked, 0) << c.m_pszName << ' ' << pszUrl;
            EXPECT_TRUE(Logged(pszUrl, "")) << c.m_pszName << ' ' << pszUrl << '\n' << m_logged.toStdString();
            // The socket buffers hold a few megabytes at most.
            EXPECT_LT(proxy.BytesSent(), 32 * 1024 * 1024) << c.m_pszName << ' ' << pszUrl;
        }
    }
}

// A proxy that answers every NTLM type-1 message with a bare 407, closing the
// connection each time: each exchange ends after its rounds (the first request
// and three answers to refusals), the user is asked once, and the exchange
// with the user's answer ends the same way. A plain request starts NTLM afresh
// on each new connection, so only the limit ends it; curl gives up the tunnel
// itself after one bare 407 to its type-1 message.
TEST_F(PostThroughMisbehavingProxy, AnNtlmLoopEndsAfterItsRoundTrips)
{
    const struct
    {
        const char* m_pszUrl;
        bool m_bEndedByTheLimit;
    } cases[] = {{kTargets[0], true}, {kTargets[1], false}};
    const int nRequestsPerExchange = 1 + LoginPostLimits().m_nMaxAuthRoundTrips;
    for (const auto& c : cases) {
        CMisbehavingProxy proxy({CMisbehavingProxy::BareNtlm});
        ASSERT_TRUE(proxy.Start());
        const auto environment = UseProxy(proxy);
        m_nAsked = 0;
        Post(c.m_pszUrl, LoginPostLimits());
        EXPECT_EQ(m_nAsked, 1) << c.m_pszUrl;
        EXPECT_EQ(Logged(c.m_pszUrl, "the proxy refused every sign-in round"), c.m_bEndedByTheLimit)
            << c.m_pszUrl << '\n'
            << m_logged.toStdString();
        EXPECT_GE(proxy.Requests(), 4) << c.m_pszUrl;
        EXPECT_LE(proxy.Requests(), 2 * nRequestsPerExchange) << c.m_pszUrl;
        std::printf("%s: %d requests to the proxy\n", c.m_pszUrl, proxy.Requests());
    }
}

// Refusals trickled in. One past the head bound ends the post there, without
// a question. Quicker ones are answered, the user is asked, and the proxy then
// trickles without end: the post ends at the whole-post bound plus the time the
// user took to answer, not later (the head bound is set beyond it).
TEST_F(PostThroughMisbehavingProxy, TrickledRefusalsEndWithinTheWholePostBound)
{
    for (const char* pszUrl : kTargets) {
        {
            CPostLimits limits;
            limits.m_nHeadTimeoutMs = 1000;
            limits.m_nIdleTimeoutMs = 500;
            CMisbehavingProxy proxy({CMisbehavingProxy::Trickle, 0, 20, 0});
            ASSERT_TRUE(proxy.Start());
            const auto environment = UseProxy(proxy);
            m_nAsked = 0;
            m_nAnswerMs = 0;
            const qint64 nHeldMs = Post(pszUrl, limits);
            EXPECT_EQ(m_nAsked, 0) << pszUrl;
            EXPECT_TRUE(Logged(pszUrl, "no complete answer head within the head bound")) << m_logged.toStdString();
            EXPECT_GE(nHeldMs, limits.m_nHeadTimeoutMs) << pszUrl;
            EXPECT_LT(nHeldMs, limits.m_nHeadTimeoutMs + 1000) << pszUrl;
        }
        {
            CPostLimits limits;
            limits.m_nHeadTimeoutMs = 3000;
            limits.m_nIdleTimeoutMs = 500;
            limits.m_nTransferTimeoutMs = 2000;
            // The setting's credentials are refused after two refusals of 0.8 s
            // (the first request's, and that of the credentials).
            CMisbehavingProxy proxy({CMisbehavingProxy::Trickle, 40, 20, 2});
            ASSERT_TRUE(proxy.Start());
            const auto environment = UseProxy(proxy);
            m_nAsked = 0;
            m_nAnswerMs = 1000;
            m_nAnsweringMs = 0;
            const qint64 nHeldMs = Post(pszUrl, limits);
            EXPECT_EQ(m_nAsked, 1) << pszUrl;
            EXPECT_TRUE(Logged(pszUrl, "the whole post's time ran out")) << m_logged.toStdString();
            EXPECT_GE(nHeldMs, limits.m_nTransferTimeoutMs + m_nAnsweringMs) << pszUrl;
            EXPECT_LT(nHeldMs, limits.m_nTransferTimeoutMs + m_nAnsweringMs + 1000) << pszUrl;
        }
    }
}

}  // namespace
