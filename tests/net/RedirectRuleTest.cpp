#include "net/RedirectRule.h"

#include <gtest/gtest.h>

namespace {

constexpr ERedirectHop kRefused = ERedirectHop::Refused;
constexpr ERedirectHop kGet = ERedirectHop::GetWithoutForm;
constexpr ERedirectHop kSame = ERedirectHop::SameRequest;

// Per target: what 301, 302 and 303 make of the next request, and what 307 and
// 308 make of it. Without the form a redirect may go to any other server; with
// it, only to the same origin or up to HTTPS on the same host. Nothing leads
// from HTTPS down to HTTP, nor anywhere but "http" and "https" with a host and
// without user information.
TEST(RedirectRule, FormStaysWithItsServerAndNothingGoesDownToHttp)
{
    const struct
    {
        const char* m_pszCurrent;
        const char* m_pszTarget;
        ERedirectHop m_eWithoutForm;  // 301, 302, 303
        ERedirectHop m_eWithForm;     // 307, 308
    } cases[] = {
        {"http://srv:8480/tms/login.do", "http://srv:8480/other", kGet, kSame},
        {"http://SRV:8480/a", "http://srv:8480/b", kGet, kSame},
        {"http://srv/a", "http://srv:80/b", kGet, kSame},
        {"http://srv/a", "https://srv/b", kGet, kSame},
        {"http://srv/a", "https://srv:443/b", kGet, kSame},
        {"http://srv:8480/a", "https://srv:8480/b", kGet, kSame},
        {"http://srv:8480/a", "http://srv:8481/b", kGet, kRefused},
        {"http://srv:8480/a", "http://other:8480/b", kGet, kRefused},
        {"http://srv/a", "http://srv.evil.example/b", kGet, kRefused},
        {"http://srv/a", "https://srv:8443/b", kGet, kRefused},
        {"http://srv/a", "https://other/b", kGet, kRefused},
        {"http://127.0.0.1:8480/a", "http://localhost:8480/b", kGet, kRefused},
        {"http://srv/a", "ftp://srv/b", kRefused, kRefused},
        {"http://srv/a", "file:///etc/passwd", kRefused, kRefused},
        {"http://srv/a", "http://user:pass@srv/b", kRefused, kRefused},
        {"http://srv/a", "http://user@other/b", kRefused, kRefused},
        {"http://srv/a", "http:///b", kRefused, kRefused},
        {"http://srv/a", "", kRefused, kRefused},
        // From HTTPS: any HTTPS server without the form, the same origin with
        // it, never down to plain HTTP.
        {"https://srv:8443/a", "https://SRV:8443/b", kGet, kSame},
        {"https://srv/a", "https://srv:443/b", kGet, kSame},
        {"https://srv/a", "http://srv/b", kRefused, kRefused},
        {"https://srv:8443/a", "http://srv:8443/b", kRefused, kRefused},
        {"https://srv/a", "http://other/b", kRefused, kRefused},
        {"HTTPS://srv/a", "http://srv/b", kRefused, kRefused},
        {"https://srv:8443/a", "https://srv/b", kGet, kRefused},
        {"https://srv/a", "https://other/b", kGet, kRefused},
    };
    for (const auto& c : cases) {
        for (int nStatus : {301, 302, 303})
            EXPECT_EQ(NextRedirectHop(QUrl(c.m_pszCurrent), nStatus, QUrl(c.m_pszTarget)), c.m_eWithoutForm)
                << nStatus << " " << c.m_pszCurrent << " -> " << c.m_pszTarget;
        for (int nStatus : {307, 308})
            EXPECT_EQ(NextRedirectHop(QUrl(c.m_pszCurrent), nStatus, QUrl(c.m_pszTarget)), c.m_eWithForm)
                << nStatus << " " << c.m_pszCurrent << " -> " << c.m_pszTarget;
    }
}

// Statuses that are not redirects the post follows, even with a Location.
TEST(RedirectRule, OtherStatusesAreNoRedirect)
{
    for (int nStatus : {200, 300, 304, 305, 306, 309, 399})
        EXPECT_EQ(NextRedirectHop(QUrl("http://srv/a"), nStatus, QUrl("http://srv/b")), kRefused) << nStatus;
}

}  // namespace
