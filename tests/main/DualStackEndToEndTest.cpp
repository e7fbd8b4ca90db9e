// The client against a server whose name has two addresses, the first of
// which drops every connection request (an IPv6 route that goes nowhere, as in
// many company networks): "dualstack.test", which the test runner's private
// hosts file gives ::1 and then 127.0.0.1. The login and the first module page
// go to the second address while the first one is still silent, instead of
// waiting out a connect time-out. The time to the logged-in window is printed.
#include "MainWndFixture.h"

#include "support/FullBacklog.h"

#include <QElapsedTimer>

#include <cstdio>
#include <memory>

namespace {

class DualStackEndToEnd : public MainWndEndToEnd
{
protected:
    QByteArray EntryHost() const override { return "dualstack.test"; }

    void SetUp() override
    {
        MainWndEndToEnd::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (const char* pszWhy = std::getenv("TARVIK_PRIVATE_HOSTS_UNAVAILABLE"))
            GTEST_SKIP() << "needs the test runner's private hosts file: " << pszWhy;
        if (!FullBacklogDrops())
            GTEST_SKIP() << "this system refuses connections to a full accept queue instead of dropping them";
        // The demo server listens on 127.0.0.1; the same port on ::1 drops.
        m_pSilentIpv6 = std::make_unique<CFullBacklog>(true, m_server.Port());
        if (m_pSilentIpv6->Port() != m_server.Port())
            GTEST_SKIP() << "no IPv6 loopback address here";
    }

    std::unique_ptr<CFullBacklog> m_pSilentIpv6;
};

}  // namespace

TEST_F(DualStackEndToEnd, LoginAndPagesGoToTheAddressThatAnswers)
{
    QElapsedTimer clock;
    clock.start();
    CreateAndShow("zhangsan", "demo123", 0);
    const qint64 nLoginMs = clock.elapsed();
    ASSERT_TRUE(m_wnd.IsWindow());
    std::printf("[ figures  ] logged in after %lld ms beside a silent IPv6 address\n",
                static_cast<long long>(nLoginMs));
    // Far below the connect time-out of the login (120 s), which a client
    // that tries the addresses one after the other would wait out first.
    EXPECT_LT(nLoginMs, 10000);
    EXPECT_TRUE(SawRequest([](const QJsonObject& l) {
        return l["path"] == "/tms/module/renwudan.do" && l["method"] == "GET" && HasSessionCookie(l);
    }));
}
