// Redirects after the login post, through real servers on loopback: for each
// redirect status and each kind of target, which requests go out, to which
// server, and what each carries (method, form, cookies).
#include "net/CookieStore.h"
#include "net/PostForm.h"
#include "support/BrowserTlsServer.h"
#include "support/HttpTestServer.h"
#include "support/TlsTrust.h"

#include <QNetworkCookie>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <vector>

namespace {

constexpr char kForm[] = "userName=a&userPass=secret&type=-1";

// One request as a server saw it.
struct CSeenHop
{
    std::string m_strServer;
    QByteArray m_method;
    QByteArray m_target;
    QByteArray m_body;
    QByteArray m_cookies;

    bool operator==(const CSeenHop&) const = default;
};

void PrintTo(const CSeenHop& hop, std::ostream* pOut)
{
    *pOut << hop.m_strServer << ' ' << hop.m_method.constData() << ' ' << hop.m_target.constData() << " body \""
          << hop.m_body.constData() << "\" cookies \"" << hop.m_cookies.constData() << '"';
}

enum class ETarget {
    SameOrigin,     // the same server, another path
    OtherPort,      // another server on 127.0.0.1
    LocalhostName,  // the same server under the name localhost
    OtherHost,      // another server on 127.0.0.2
    DownToHttp,     // from an HTTPS server to the plain one on 127.0.0.1
};

struct CRedirectCase
{
    const char* m_pszName;
    ETarget m_eTarget;
    std::vector<int> m_statuses;
    // The request after the redirect; none when the redirect is refused.
    std::optional<CSeenHop> m_next;
};

void PrintTo(const CRedirectCase& c, std::ostream* pOut)
{
    *pOut << c.m_pszName;
}

// Three plain servers that record every request: "first" and "second" on
// 127.0.0.1, "other host" on 127.0.0.2. A path given a redirect is answered
// with it and a cookie for /tms only; any other path answers the login. Before
// each post the store holds only the session cookie that 127.0.0.1 set earlier.
class PostFormRedirects : public ::testing::Test
{
protected:
    struct CRedirect
    {
        int m_nStatus;
        QByteArray m_location;
    };

    void SetUp() override
    {
        ASSERT_TRUE(m_first.Listen());
        ASSERT_TRUE(m_second.Listen());
        ASSERT_TRUE(m_otherHost.Listen(QHostAddress(QStringLiteral("127.0.0.2"))));
    }
    void TearDown() override { clearCookies(); }

    static void clearCookies()
    {
        CCookieStore& store = ProcessCookieStore();
        for (const QNetworkCookie& cookie : store.Cookies())
            store.DeleteQuietly(cookie);
    }
    static void resetCookies()
    {
        clearCookies();
        ProcessCookieStore().setCookiesFromUrl({QNetworkCookie("SESSION", "first")},
                                               QUrl(QStringLiteral("http://127.0.0.1/")));
    }

    static CPostLimits limits()
    {
        CPostLimits limits;
        limits.m_nIdleTimeoutMs = 2000;
        limits.m_nTransferTimeoutMs = 10000;
        return limits;
    }

    CHttpTestServer::Handler Recorder(const std::string& strServer)
    {
        return [this, strServer](const CHttpSeenRequest& request) {
            m_hops.push_back({strServer, request.m_method, request.m_target, request.m_body, request.Header("Cookie")});
            const auto it = m_redirects.find(request.m_target);
            if (it == m_redirects.end())
                return HttpReply(200, {}, "{\"flag\":true}");
            return HttpReply(it->second.m_nStatus,
                             {{"Location", it->second.m_location}, {"Set-Cookie", "TMS=1; Path=/tms"}}, {});
        };
    }

    std::vector<CSeenHop> m_hops;
    std::map<QByteArray, CRedirect> m_redirects;
    CHttpTestServer m_first{Recorder("first")};
    CHttpTestServer m_second{Recorder("second")};
    CHttpTestServer m_otherHost{Recorder("other host")};
};

// The post goes to first's /tms/login.do, which redirects to the case's target.
class PostFormRedirect : public PostFormRedirects, public ::testing::WithParamInterface<CRedirectCase>
{};

TEST_P(PostFormRedirect, FollowsWhatTheRuleAllowsAndSendsWhatBelongsThere)
{
    const CRedirectCase& c = GetParam();
    const std::string strFirstPort = std::to_string(m_first.Port());
    std::string strLocation;
    switch (c.m_eTarget) {
    case ETarget::SameOrigin:
    case ETarget::DownToHttp: strLocation = m_first.Url("/landing"); break;
    case ETarget::OtherPort: strLocation = m_second.Url("/landing"); break;
    case ETarget::LocalhostName: strLocation = "http://localhost:" + strFirstPort + "/landing"; break;
    case ETarget::OtherHost: strLocation = m_otherHost.Url("/landing"); break;
    }
    const QByteArray location = QByteArray::fromStdString(strLocation);

    QTemporaryDir dir;
    CBrowserTlsServer tls;
    std::optional<CPostTrust> trust;
    if (c.m_eTarget == ETarget::DownToHttp) {
        ASSERT_TRUE(tls.Start(dir.path())) << tls.Messages().toStdString();
        trust.emplace(tls.CertificatePem());
        ASSERT_TRUE(trust->IsValid());
    }

    for (int nStatus : c.m_statuses) {
        SCOPED_TRACE(nStatus);
        resetCookies();
        m_hops.clear();
        m_redirects = {{"/tms/login.do", {nStatus, location}}};
        std::string strReply;
        std::string strStart = m_first.Url("/tms/login.do");
        std::vector<CSeenHop> expected{{"first", "POST", "/tms/login.do", kForm, "SESSION=first"}};
        if (c.m_eTarget == ETarget::DownToHttp) {
            // The HTTPS server's own request is not recorded here: only what
            // reaches the plain server is.
            tls.SetAnswer("HTTP/1.1 " + QByteArray::number(nStatus) + " Redirect\r\nLocation: " + location
                              + "\r\nContent-Length: 0\r\n\r\n",
                          CBrowserTlsServer::KeepOpen);
            strStart = tls.Url("/tms/login.do");
            expected.clear();
        }
        if (c.m_next)
            expected.push_back(*c.m_next);

        const int nTlsRequestsBefore = tls.Requests();
        const bool bPosted = PostForm(strStart, kForm, strReply, limits());

        EXPECT_EQ(bPosted, c.m_next.has_value());
        EXPECT_EQ(strReply, c.m_next ? "{\"flag\":true}" : "");
        EXPECT_EQ(m_hops, expected);
        if (c.m_eTarget == ETarget::DownToHttp) {
            EXPECT_EQ(tls.Requests(), nTlsRequestsBefore + 1);
        }
    }
}

const std::vector<int> kWithoutForm{301, 302, 303};
const std::vector<int> kWithForm{307, 308};

// The cookies each request carries are the store's for its address: a cookie
// of 127.0.0.1 goes to any of its ports (cookies know no ports), not to
// localhost or 127.0.0.2, and the /tms cookie that the redirect set goes to no
// page outside /tms.
INSTANTIATE_TEST_SUITE_P(
    Redirects, PostFormRedirect,
    ::testing::Values(CRedirectCase{"SameOriginWithoutForm", ETarget::SameOrigin, kWithoutForm,
                                    CSeenHop{"first", "GET", "/landing", "", "SESSION=first"}},
                      CRedirectCase{"SameOriginWithForm", ETarget::SameOrigin, kWithForm,
                                    CSeenHop{"first", "POST", "/landing", kForm, "SESSION=first"}},
                      CRedirectCase{"OtherPortWithoutForm", ETarget::OtherPort, kWithoutForm,
                                    CSeenHop{"second", "GET", "/landing", "", "SESSION=first"}},
                      CRedirectCase{"OtherPortWithForm", ETarget::OtherPort, kWithForm, std::nullopt},
                      CRedirectCase{"LocalhostWithoutForm", ETarget::LocalhostName, kWithoutForm,
                                    CSeenHop{"first", "GET", "/landing", "", ""}},
                      CRedirectCase{"LocalhostWithForm", ETarget::LocalhostName, kWithForm, std::nullopt},
                      CRedirectCase{"OtherHostWithoutForm", ETarget::OtherHost, kWithoutForm,
                                    CSeenHop{"other host", "GET", "/landing", "", ""}},
                      CRedirectCase{"OtherHostWithForm", ETarget::OtherHost, kWithForm, std::nullopt},
                      CRedirectCase{"HttpsDownToHttpWithoutForm", ETarget::DownToHttp, kWithoutForm, std::nullopt},
                      CRedirectCase{"HttpsDownToHttpWithForm", ETarget::DownToHttp, kWithForm, std::nullopt}),
    [](const auto& info) { return info.param.m_pszName; });

// A redirect that dropped the form drops it for good: a 307 further on keeps
// the GET and asks for its target without the form.
TEST_F(PostFormRedirects, FormDroppedOnTheWayIsNotSentAgain)
{
    resetCookies();
    m_redirects = {{"/tms/login.do", {302, QByteArray::fromStdString(m_second.Url("/tms/step"))}},
                   {"/tms/step", {307, "/landing"}}};
    std::string strReply;
    EXPECT_TRUE(PostForm(m_first.Url("/tms/login.do"), kForm, strReply, limits()));
    EXPECT_EQ(strReply, "{\"flag\":true}");
    const std::vector<CSeenHop> expected{
        {"first", "POST", "/tms/login.do", kForm, "SESSION=first"},
        {"second", "GET", "/tms/step", "", "TMS=1; SESSION=first"},
        {"second", "GET", "/landing", "", "SESSION=first"},
    };
    EXPECT_EQ(m_hops, expected);
}

}  // namespace
