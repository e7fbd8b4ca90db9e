/*
 * Checks MayFollowRedirect against a table of configured addresses and redirect targets, pair by
 * pair. Paths play no part; scheme, host and port decide.
 */
#include "login/RedirectRule.h"

#include <gtest/gtest.h>

namespace {

TEST(RedirectRule, OnlyTheConfiguredOriginOrItsHttps)
{
    const struct
    {
        const char* m_pszConfigured;
        const char* m_pszTarget;
        bool m_bAllowed;
    } cases[] = {
        {"http://srv:8480/tms/login.do", "http://srv:8480/other", true},
        {"http://SRV:8480/a", "http://srv:8480/b", true},
        {"http://srv/a", "http://srv:80/b", true},
        {"http://srv/a", "https://srv/b", true},
        {"http://srv/a", "https://srv:443/b", true},
        {"http://srv:8480/a", "https://srv:8480/b", true},
        {"http://srv:8480/a", "http://srv:8481/b", false},
        {"http://srv:8480/a", "http://other:8480/b", false},
        {"http://srv/a", "http://srv.evil.example/b", false},
        {"http://srv/a", "https://srv:8443/b", false},
        {"http://srv/a", "ftp://srv/b", false},
        {"http://srv/a", "file:///etc/passwd", false},
        {"http://127.0.0.1:8480/a", "http://localhost:8480/b", false},
        {"http://srv/a", "", false},
        // An HTTPS entry: only its own origin, never down to plain HTTP.
        {"https://srv:8443/a", "https://SRV:8443/b", true},
        {"https://srv/a", "https://srv:443/b", true},
        {"https://srv/a", "http://srv/b", false},
        {"https://srv:8443/a", "http://srv:8443/b", false},
        {"https://srv:8443/a", "https://srv/b", false},
        {"https://srv/a", "https://other/b", false},
    };
    // Each failure prints its pair, as the loop gives rows no names.
    for (const auto& c : cases)
        EXPECT_EQ(MayFollowRedirect(QUrl(c.m_pszConfigured), QUrl(c.m_pszTarget)), c.m_bAllowed)
            << c.m_pszConfigured << " -> " << c.m_pszTarget;
}

}  // namespace
