// The login post's redirects through a plain server and an HTTPS one on the
// same host. The upgrade from HTTP goes to the HTTPS port 443, which only a
// private network namespace (this program's) lets a test own.
#include "support/BrowserTlsServer.h"
#include "support/HttpTestServer.h"
#include "support/TlsTrust.h"

#include "net/PostForm.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Each redirect is judged against the hop it comes from: once a plain server
// sent the form up to HTTPS on its host, a redirect back down to plain HTTP
// fails the post, and the form is not sent in clear again.
TEST(PostRedirect, NoWayBackFromHttpsToHttp)
{
    if (const char* pszWhy = std::getenv("TARVIK_NETNS_UNAVAILABLE"))
        GTEST_SKIP() << "needs a private network namespace for port 443: " << pszWhy;
    QTemporaryDir dir;
    CBrowserTlsServer tls;
    CHttpTestServer plain([&tls](const CHttpSeenRequest& request) {
        if (request.m_target != "/tms/login.do")
            return HttpReply(200, {}, "{\"flag\":true}");
        return HttpReply(307, {{"Location", QByteArray::fromStdString(tls.Url("/tms/login.do"))}}, {});
    });
    ASSERT_TRUE(plain.Listen());
    ASSERT_TRUE(tls.Start(dir.path(), QStringLiteral("127.0.0.1"), QStringLiteral("IP:127.0.0.1"), 443))
        << tls.Messages().toStdString();
    tls.SetAnswer("HTTP/1.1 307 Temporary Redirect\r\nLocation: " + QByteArray::fromStdString(plain.Url("/again"))
                      + "\r\nContent-Length: 0\r\n\r\n",
                  CBrowserTlsServer::KeepOpen);
    const CPostTrust trust(tls.CertificatePem());
    std::string strReply;
    EXPECT_FALSE(PostForm(plain.Url("/tms/login.do"), "userPass=secret", strReply));
    EXPECT_EQ(tls.Requests(), 1);
    EXPECT_EQ(plain.Requests().size(), 1u);
    EXPECT_EQ(strReply, "");
}

}  // namespace
