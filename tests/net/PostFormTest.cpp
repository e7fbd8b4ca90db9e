/*
 * Drives PostForm against servers on loopback and checks what goes out, what comes back and when
 * the post gives up. The PostFormTest fixture runs one recording server whose answers come from
 * m_answer, which a test sets before it posts; the status and flood suites run tables of answers
 * through that same server. Cases about TLS, refused connections and proxies bring servers of
 * their own. A failed post is expected to return false and to leave no reply text. Two things are
 * shared by the whole process: the cookie store, emptied before each fixture test, and the login's
 * limits, put back by the one test that changes them.
 */
#include "net/PostForm.h"
#include "net/CookieStore.h"
#include "support/BrowserTlsServer.h"
#include "support/FullBacklog.h"
#include "support/HttpTestServer.h"
#include "support/ScopedEnvironment.h"
#include "support/TlsTrust.h"

#include <QElapsedTimer>
#include <QNetworkProxyFactory>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Short bounds so that the cases with silent or endless servers end quickly;
// the connect time-out stays long because a refused connection ends at once.
CPostLimits testLimits()
{
    // The head bound and the redirect count keep their defaults, which RedirectLoopFails relies on
    // when it counts requests.
    CPostLimits limits;
    limits.m_nConnectTimeoutMs = 10000;
    // Ends an answer that stops coming. One that keeps sending small pieces never reaches this
    // bound and runs into the transfer bound below instead.
    limits.m_nIdleTimeoutMs = 300;
    limits.m_nTransferTimeoutMs = 1500;
    // 65536 bytes; the status cases sit right at this edge, with 65536 accepted and 65537 refused.
    limits.m_nMaxReplyBytes = 64 * 1024;
    return limits;
}

// The store belongs to the process and outlives a test, so a cookie left by one test would
// otherwise turn up in the requests of the next.
void clearProcessCookies()
{
    CCookieStore& store = ProcessCookieStore();
    for (const QNetworkCookie& cookie : store.Cookies())
        store.DeleteQuietly(cookie);
}

// Derived suites add only a parameter; the server, the cookie reset and the reply text come from
// here.
class PostFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Done before the test rather than after it, so that cookies left by tests without this
        // fixture do no harm either.
        clearProcessCookies();
        ASSERT_TRUE(m_server.Listen());
    }

    // Posts to the fixture's server under testLimits and leaves the reply in m_strReply. Tests
    // that need other limits or another address call PostForm themselves.
    bool Post(const std::string& strTarget, const std::string& strBody = "userName=a&userPass=b&type=-1")
    {
        return PostForm(m_server.Url(strTarget), strBody, m_strReply, testLimits());
    }

    // Must be set before the first request arrives, because calling an empty std::function throws.
    // It is declared ahead of m_server so that it is destroyed after the server that calls it.
    std::function<CHttpTestAnswer(const CHttpSeenRequest&)> m_answer;
    // The lambda looks m_answer up at each request, so a test can choose or change the answer long
    // after the server was built.
    CHttpTestServer m_server{[this](const CHttpSeenRequest& request) { return m_answer(request); }};
    std::string m_strReply;
};

struct CStatusCase
{
    // Also becomes the GoogleTest name of the case, so it must be unique in the suite and made of
    // letters and digits.
    const char* m_pszName;
    CHttpTestAnswer m_answer;
    bool m_bResult;
    // The reply text expected after line feeds are taken out; empty in the cases that fail.
    std::string m_strReply;
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const CStatusCase& c, std::ostream* pOut)
{
    *pOut << c.m_pszName;
}

class PostFormStatus : public PostFormTest, public ::testing::WithParamInterface<CStatusCase>
{};

// Runs one row of the table: the server gives the row's answer, and both the result and the text
// must match. Checking the text for failures too shows that an error page or half a body does not
// reach the caller.
TEST_P(PostFormStatus, ResultAndReplyText)
{
    // GetParam is static, so the lambda needs no capture; it is read when the request arrives,
    // while the test is still running.
    m_answer = [](const CHttpSeenRequest&) { return GetParam().m_answer; };
    EXPECT_EQ(Post("/tms/login.do"), GetParam().m_bResult);
    EXPECT_EQ(m_strReply, GetParam().m_strReply);
}

CHttpTestAnswer reply(int nStatus, QByteArray body, bool bContentLength = true)
{
    CHttpTestAnswer answer = HttpReply(nStatus, {}, std::move(body));
    // Without a length the client can find the end of the body only by the end of the connection.
    answer.m_bContentLength = bContentLength;
    return answer;
}

// The text is that of a successful login, so a post that took it from a broken transfer would show
// up as a wrong reply.
CHttpTestAnswer misbehave(CHttpTestAnswer::EKind kind)
{
    return HttpRaw("{\"flag\":true}", kind);
}

// Line feeds are dropped and carriage returns stay. In ChunkedBody the chunks "ab\n" and "c" give
// "abc", while the extension and the trailer add nothing. ChunkedBodyOverLimit sends 0x8000 +
// 0x8001 = 65537 bytes, one over the limit, although each chunk alone would fit: the sum counts.
// Any 2xx status succeeds here (200, 201), but a 404 or 500 fails even with a good body. Framing
// that leaves the end of the body in doubt, such as two different lengths or a bad chunk size,
// fails the post instead of giving a guess.
INSTANTIATE_TEST_SUITE_P(
    Answers, PostFormStatus,
    ::testing::Values(
        CStatusCase{"LinesJoinedCarriageReturnsKept", reply(200, "{\"flag\":\r\ntrue,\n\"msg\":\"\"}\n"), true,
                    "{\"flag\":\rtrue,\"msg\":\"\"}"},
        CStatusCase{"EmptyBody", reply(200, ""), true, ""},
        CStatusCase{"OtherSuccessStatus", reply(201, "created"), true, "created"},
        CStatusCase{"BodyEndsWithConnection", reply(200, "a\nb", false), true, "ab"},
        CStatusCase{"NotFoundWithBody", reply(404, "{\"flag\":true}"), false, ""},
        CStatusCase{"ServerErrorWithBody", reply(500, "{\"flag\":true}"), false, ""},
        CStatusCase{"LargestAllowedBody", reply(200, QByteArray(64 * 1024, 'x')), true, std::string(64 * 1024, 'x')},
        CStatusCase{"BodyOverLimit", reply(200, QByteArray(64 * 1024 + 1, 'x')), false, ""},
        CStatusCase{"BodyOverLimitWithoutLength", reply(200, QByteArray(256 * 1024, 'x'), false), false, ""},
        CStatusCase{"ClosedWithoutAnswer", misbehave(CHttpTestAnswer::Close), false, ""},
        CStatusCase{"TransferBreaksOff", misbehave(CHttpTestAnswer::BreakOff), false, ""},
        CStatusCase{"NeverAnswers", misbehave(CHttpTestAnswer::Silence), false, ""},
        CStatusCase{"TrickleForEver", misbehave(CHttpTestAnswer::Trickle), false, ""},
        CStatusCase{"ChunkedBody",
                    HttpRaw("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                            "3\r\nab\n\r\n1;ext=1\r\nc\r\n0\r\nX-Trailer: t\r\n\r\n"),
                    true, "abc"},
        CStatusCase{"ChunkedBodyOverLimit",
                    HttpRaw("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n8000\r\n" + QByteArray(0x8000, 'x')
                            + "\r\n8001\r\n" + QByteArray(0x8001, 'x') + "\r\n0\r\n\r\n"),
                    false, ""},
        CStatusCase{"ChunkedBodyBrokenOff", HttpRaw("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nab"),
                    false, ""},
        CStatusCase{"MalformedChunkSize",
                    HttpRaw("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nab\r\n0\r\n\r\n"), false, ""},
        CStatusCase{"InterimAnswersThenFinal",
                    HttpRaw("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 102 Processing\r\n\r\n"
                            "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"),
                    true, "ok"},
        CStatusCase{"ConflictingLengths",
                    HttpRaw("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\nokk"), false, ""},
        CStatusCase{"UnknownTransferEncoding",
                    HttpRaw("HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n0\r\n\r\n"), false, ""},
        CStatusCase{"ContentEncodingNotAskedFor",
                    HttpRaw("HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: 2\r\n\r\nok"), false, ""},
        CStatusCase{"NotHttp", HttpRaw("SSH-2.0-OpenSSH_9.2\r\n\r\n"), false, ""},
        CStatusCase{"ResetAfterHead", HttpRaw("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n", CHttpTestAnswer::Reset),
                    false, ""}),
    [](const auto& info) { return info.param.m_pszName; });

TEST_F(PostFormTest, SendsTheFormAsGiven)
{
    m_answer = [](const CHttpSeenRequest&) { return reply(200, "ok"); };
    // Percent escapes, a plus sign, a line break and three raw UTF-8 bytes: anything that encoded,
    // decoded or trimmed the form would change at least one of them.
    const std::string strBody = "userName=%E5%BC%A0&userPass=a%26b+c&type=-1\r\n\xE5\xBC\xA0";
    ASSERT_TRUE(Post("/tms/login.do?lang=zh&v=%E4%B8%AD", strBody));

    ASSERT_EQ(m_server.Requests().size(), 1u);
    const CHttpSeenRequest& seen = m_server.Requests().front();
    EXPECT_EQ(seen.m_method, "POST");
    EXPECT_EQ(seen.m_target, "/tms/login.do?lang=zh&v=%E4%B8%AD");
    EXPECT_EQ(seen.m_body, QByteArray::fromStdString(strBody));
    // The length counts bytes, not characters: 48 here, of which the last character takes three.
    EXPECT_EQ(seen.Header("Content-Length"), QByteArray::number(qsizetype(strBody.size())));
    EXPECT_EQ(seen.Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(seen.Header("Accept"), "*/*");
    EXPECT_EQ(seen.Header("User-Agent"), "Tarvik_client");
    EXPECT_EQ(seen.Header("Host"), "127.0.0.1:" + QByteArray::number(m_server.Port()));
    // Checks the order of the headers. A missing name would give -1, but the value checks above
    // already show that both are there.
    const QList<QByteArray> names = seen.HeaderNames();
    EXPECT_LT(names.indexOf("content-type"), names.indexOf("accept"));
}

TEST_F(PostFormTest, NoPathPostsToRoot)
{
    m_answer = [](const CHttpSeenRequest&) { return reply(200, "ok"); };
    ASSERT_TRUE(Post(""));
    // An HTTP request line needs a path, so an address without one asks for "/".
    EXPECT_EQ(m_server.Requests().front().m_target, "/");
}

TEST_F(PostFormTest, SilentServerGetsTheFormOnlyOnce)
{
    m_answer = [](const CHttpSeenRequest&) { return misbehave(CHttpTestAnswer::Silence); };
    EXPECT_FALSE(Post("/tms/login.do"));
    // The server already has the form and may have acted on it, so a time-out at this stage must
    // not send it again. The retry in the limits concerns connecting.
    EXPECT_EQ(m_server.Requests().size(), 1u);
}

TEST_F(PostFormTest, RedirectIsFollowedAndTheFinalStatusCounts)
{
    m_answer = [](const CHttpSeenRequest& request) {
        if (request.m_target.startsWith("/moved")) {
            CHttpTestAnswer answer = reply(302, "");
            // "/moved" is six characters long, so mid(6) turns "/moved/login.do" into "/login.do"
            // and the target becomes "/tms/login.do".
            answer.m_headers.emplaceBack("Location", "/tms" + request.m_target.mid(6));
            return answer;
        }
        // The second post ends at "/tms/elsewhere", which gets the 404: a redirect that was
        // followed is no success by itself.
        return request.m_target == "/tms/login.do" ? reply(200, "final\n") : reply(404, "gone");
    };
    EXPECT_TRUE(Post("/moved/login.do"));
    EXPECT_EQ(m_strReply, "final");
    ASSERT_EQ(m_server.Requests().size(), 2u);
    EXPECT_EQ(m_server.Requests().back().m_target, "/tms/login.do");

    // Removes "final" from the first post, so that the check below speaks about the second one
    // alone.
    m_strReply.clear();
    EXPECT_FALSE(Post("/moved/elsewhere"));
    EXPECT_EQ(m_strReply, "");
}

TEST_F(PostFormTest, CookieSetByOnePostIsSentWithTheNext)
{
    m_answer = [](const CHttpSeenRequest& request) {
        CHttpTestAnswer answer = reply(200, "{}");
        // Just the first target sets a cookie, so the spy must count one addition although two
        // posts are made.
        if (request.m_target == "/tms/login.do")
            answer.m_headers.emplaceBack("Set-Cookie", "TMSSESSION=abc123; Path=/; HttpOnly");
        return answer;
    };
    // Created before the posts, since a spy records only what is emitted after it was connected.
    QSignalSpy added(&ProcessCookieStore(), &CCookieStore::cookieAdded);
    ASSERT_TRUE(Post("/tms/login.do"));
    ASSERT_TRUE(Post("/tms/other.do"));

    ASSERT_EQ(m_server.Requests().size(), 2u);
    // The first request goes out before any answer could set a cookie, and SetUp emptied the
    // store.
    EXPECT_EQ(m_server.Requests()[0].Header("Cookie"), "");
    EXPECT_EQ(m_server.Requests()[1].Header("Cookie"), "TMSSESSION=abc123");
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(added[0][0].value<QNetworkCookie>().value(), "abc123");
}

TEST_F(PostFormTest, CookieAlreadyInTheStoreIsSent)
{
    QNetworkCookie cookie("JSESSIONID", "from-browser");
    // InsertQuietly is given no address from which domain and path could be filled in, so both are
    // set by hand to match the server.
    cookie.setDomain("127.0.0.1");
    cookie.setPath("/");
    ProcessCookieStore().InsertQuietly(cookie);
    m_answer = [](const CHttpSeenRequest&) { return reply(200, "{}"); };
    ASSERT_TRUE(Post("/tms/login.do"));
    EXPECT_EQ(m_server.Requests().front().Header("Cookie"), "JSESSIONID=from-browser");
}

// A server that does not speak TLS at an "https://" address: the handshake
// fails at once and so does the post, without a second attempt (the request
// never went out, and the same server would fail the same way).
TEST(PostFormFailure, HttpsToAServerWithoutTlsIsNotRetried)
{
    QTcpServer plain;
    // Port 0 lets the system pick a free port, which serverPort() then reports.
    ASSERT_TRUE(plain.listen(QHostAddress::LocalHost, 0));
    int nConnections = 0;
    QObject::connect(&plain, &QTcpServer::newConnection, [&] {
        // Takes every waiting connection, as one signal may stand for several; a second attempt by
        // the client would raise the count to two.
        while (QTcpSocket* pSocket = plain.nextPendingConnection()) {
            ++nConnections;
            pSocket->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n");
            // Closes once the pending bytes are written, so the client still gets the plain text
            // where it expects a TLS handshake.
            pSocket->disconnectFromHost();
        }
    });
    std::string strReply;
    EXPECT_FALSE(PostForm("https://127.0.0.1:" + std::to_string(plain.serverPort()) + "/tms/login.do", "a=b", strReply,
                          testLimits()));
    EXPECT_EQ(nConnections, 1);
    EXPECT_EQ(strReply, "");
}

// HTTPS answers whose end, or whose certificate, decides: a body that runs to
// the end of the connection is whole only when TLS closed properly, and the
// server's name must be among the certificate's alternative names when it
// lists any (its common name does not count then).
TEST(PostFormTls, ClosingAlertAndAlternativeNamesDecide)
{
    // Gives no length, so the body ends where the connection does, and a cut connection looks like
    // a complete one unless TLS says otherwise.
    const QByteArray untilClose = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nwhole";
    // The third row is cut as hard as the second but succeeds: Content-Length 5 covers "whole"
    // exactly, so nothing can be missing. In the last row the common name matches the address, yet
    // the post fails because the list of alternative names holds another name.
    const struct
    {
        const char* m_pszName;
        QString m_strCommonName;
        QString m_strAltNames;
        QByteArray m_answer;
        CBrowserTlsServer::EEnd m_eEnd;
        bool m_bPosted;
    } cases[] = {
        {"closed with the alert", "127.0.0.1", "IP:127.0.0.1", untilClose, CBrowserTlsServer::CloseProperly, true},
        {"cut short without the alert", "127.0.0.1", "IP:127.0.0.1", untilClose, CBrowserTlsServer::CutShort, false},
        {"length given, cut after it", "127.0.0.1", "IP:127.0.0.1", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nwhole",
         CBrowserTlsServer::CutShort, true},
        {"name only in the common name", "127.0.0.1", "DNS:other.example", untilClose, CBrowserTlsServer::CloseProperly,
         false},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        // Each row needs its own server, because the names are part of the certificate made at the
        // start.
        CBrowserTlsServer server;
        ASSERT_TRUE(server.Start(dir.path(), c.m_strCommonName, c.m_strAltNames)) << server.Messages().toStdString();
        server.SetAnswer(c.m_answer, c.m_eEnd);
        // PostForm is not handed this object, so it works through state that the post shares. It
        // has to exist before the post and needs the certificate of the server just started.
        const CPostTrust trust(server.CertificatePem());
        ASSERT_TRUE(trust.IsValid());
        std::string strReply;
        EXPECT_EQ(PostForm(server.Url("/tms/login.do"), "a=b", strReply, testLimits()), c.m_bPosted) << c.m_pszName;
        EXPECT_EQ(strReply, c.m_bPosted ? "whole" : "") << c.m_pszName;
    }
}

// A server that accepts the connection and never answers the TLS handshake
// holds the post for the connect time-out, not for ever.
TEST(PostFormFailure, SilentTlsHandshakeEndsAtTheConnectTimeOut)
{
    // No handler takes connections from this server. The TCP connection still comes about, as the
    // system accepts it, but the client's first TLS message gets no answer.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    CPostLimits limits = testLimits();
    limits.m_nConnectTimeoutMs = 1000;
    QElapsedTimer clock;
    clock.start();
    std::string strReply;
    EXPECT_FALSE(PostForm("https://127.0.0.1:" + std::to_string(silent.serverPort()) + "/tms/login.do", "a=b", strReply,
                          limits));
    // The idle bound is 300 ms here, so holding out for the full 1000 ms shows that the handshake
    // is measured against the connect time-out.
    EXPECT_GE(clock.elapsed(), limits.m_nConnectTimeoutMs);
    EXPECT_EQ(strReply, "");
}

TEST(PostFormFailure, RefusedConnection)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const std::string strUrl = "http://127.0.0.1:" + std::to_string(closed.serverPort()) + "/tms/login.do";
    // Listening and closing again yields a port that was free a moment ago and has no listener
    // now, so connecting to it is refused at once.
    closed.close();
    std::string strReply;
    EXPECT_FALSE(PostForm(strUrl, "a=b", strReply, testLimits()));
    EXPECT_EQ(strReply, "");
}

TEST(PostFormFailure, UrlsThatCannotBeSplit)
{
    // Covers a missing host, a missing scheme, a scheme other than HTTP or HTTPS, a port above
    // 65535, a port with a letter in it, and an empty address.
    for (const char* pszUrl : {"http:///tms/login.do", "http://:8480/tms/login.do", "127.0.0.1:8480/tms/login.do",
                               "ftp://127.0.0.1/tms/login.do", "http://127.0.0.1:99999/", "http://127.0.0.1:8o/", "",
                               "https:///tms/login.do", "https://:8443/tms/login.do"}) {
        std::string strReply;
        EXPECT_FALSE(PostForm(pszUrl, "a=b", strReply, testLimits())) << pszUrl;
    }
}

// Floods that neither fall silent nor end: only the size and head bounds can
// stop them, so the other limits are set far beyond the test's own time-out.
// The server counts what the client took before it gave up, which stays near
// the bounds instead of growing for as long as the server keeps sending.
struct CFloodCase
{
    const char* m_pszName;
    // Sent once; m_piece then follows again and again.
    QByteArray m_head;
    QByteArray m_piece;
};

void PrintTo(const CFloodCase& c, std::ostream* pOut)
{
    *pOut << c.m_pszName;
}

class PostFormFlood : public PostFormTest, public ::testing::WithParamInterface<CFloodCase>
{};

TEST_P(PostFormFlood, EndsAtItsBoundWithFailure)
{
    const CFloodCase& c = GetParam();
    m_answer = [&c](const CHttpSeenRequest&) { return HttpStream(c.m_head, c.m_piece); };
    // Not testLimits(): its transfer bound of 1500 ms would end every flood and hide a missing
    // size bound.
    CPostLimits limits;
    limits.m_nMaxReplyBytes = 64 * 1024;
    EXPECT_FALSE(PostForm(m_server.Url("/tms/login.do"), "a=b", m_strReply, limits));
    EXPECT_EQ(m_strReply, "");
    // Loopback and socket buffers hold a few megabytes at most.
    EXPECT_LT(m_server.BytesSent(), 32 * 1024 * 1024);
}

// One piece of EndlessChunkedBody carries 0x10000 = 65536 bytes, exactly the limit, so the second
// piece is too much. EndlessTinyChunks carries one body byte in six sent bytes and passes the
// limit after about 393 kB. The extension, trailer, header line and "100 Continue" floods never
// add a byte to the body, so a bound on the body alone would let them run on.
INSTANTIATE_TEST_SUITE_P(
    Floods, PostFormFlood,
    ::testing::Values(
        CFloodCase{"EndlessChunkedBody", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n",
                   "10000\r\n" + QByteArray(0x10000, 'x') + "\r\n"},
        CFloodCase{"EndlessTinyChunks", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", "1\r\nx\r\n"},
        CFloodCase{"EndlessChunkExtension", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1;", "aaaaaaaa"},
        CFloodCase{"EndlessTrailer", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n", "X-T: t\r\n"},
        CFloodCase{"EndlessBodyWithoutLength", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n",
                   QByteArray(0x10000, 'x')},
        CFloodCase{"EndlessHeaderLines", "HTTP/1.1 200 OK\r\n", "X-Filler: aaaaaaaaaaaaaaaa\r\n"},
        CFloodCase{"EndlessContinue", "", "HTTP/1.1 100 Continue\r\n\r\n"},
        // A gzip bomb: a small compressed body that would expand enormously. No
        // content encoding is asked for, so none is decoded.
        CFloodCase{"CompressedBody", "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n\r\n",
                   "4\r\n\x1f\x8b\x08\x00\r\n"}),
    [](const auto& info) { return info.param.m_pszName; });

// A head that trickles in never falls silent long enough for the idle bound:
// the head bound ends it.
TEST_F(PostFormTest, HeadThatNeverCompletesIsCut)
{
    m_answer = [](const CHttpSeenRequest&) { return misbehave(CHttpTestAnswer::TrickleHead); };
    CPostLimits limits;
    // The one bound that is shortened, so a quick end of this test is due to it and not to the
    // idle or transfer bound.
    limits.m_nHeadTimeoutMs = 500;
    EXPECT_FALSE(PostForm(m_server.Url("/tms/login.do"), "a=b", m_strReply, limits));
    EXPECT_EQ(m_strReply, "");
}

TEST(PostFormLimits, DefaultsAreThoseOfTheLogin)
{
    // These are process-wide values that SetLoginPostLimits replaces, so this test also depends on
    // other tests putting them back.
    const CPostLimits& limits = LoginPostLimits();
    EXPECT_EQ(limits.m_nConnectTimeoutMs, 120000);
    EXPECT_EQ(limits.m_nConnectRetries, 1);
    EXPECT_EQ(limits.m_nHeadTimeoutMs, 60000);
    EXPECT_EQ(limits.m_nIdleTimeoutMs, 60000);
    EXPECT_EQ(limits.m_nTransferTimeoutMs, 180000);
    EXPECT_EQ(limits.m_nMaxReplyBytes, 4 * 1024 * 1024);
    EXPECT_EQ(limits.m_nMaxRedirects, 10);
}

// Both attempts share one connect time-out: an unreachable server holds the
// post for that time-out once, not once per attempt. Only the time-out is
// shortened, in the limits the login's posts use; the retry is the default one.
TEST(PostFormFailure, UnreachableServerHoldsThePostForOneConnectTimeout)
{
    // The test needs connection attempts that get no reply at all. Where the system refuses them
    // the post would fail at once and the time-out would not be measured.
    if (!FullBacklogDrops())
        GTEST_SKIP() << "this system refuses connections to a full accept queue instead of dropping them";
    CFullBacklog unreachable;
    ASSERT_NE(unreachable.Port(), 0);
    // A copy, not a reference: it must keep the original values while the shared ones are changed.
    const CPostLimits defaults = LoginPostLimits();
    CPostLimits limits = defaults;
    limits.m_nConnectTimeoutMs = 2000;
    // One retry means two attempts; without it the upper bound below would prove nothing. The
    // check comes before the shared limits are changed, so leaving the test here alters nothing.
    ASSERT_EQ(limits.m_nConnectRetries, 1);
    SetLoginPostLimits(limits);
    std::string strReply;
    QElapsedTimer clock;
    clock.start();
    // Passes no limits, so the post takes those just set for the login. The result is kept and
    // checked after the limits are restored.
    const bool bPosted =
        PostForm("http://127.0.0.1:" + std::to_string(unreachable.Port()) + "/tms/login.do", "a=b", strReply);
    const qint64 nHeldMs = clock.elapsed();
    SetLoginPostLimits(defaults);
    EXPECT_FALSE(bPosted);
    EXPECT_GE(nHeldMs, 2000);
    // Two attempts with a time-out each would take at least 4000 ms.
    EXPECT_LT(nHeldMs, 2 * 2000);  // one time-out, not one per attempt
    EXPECT_EQ(strReply, "");
}

// The system's proxy setting names a proxy that is down, followed by the way
// straight to the server: the post takes the second way.
TEST_F(PostFormTest, DeadProxyGivesWayToTheNextInTheSystemsList)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const QByteArray deadProxy = "http://127.0.0.1:" + QByteArray::number(closed.serverPort());
    closed.close();
    const QUrl url(QString::fromStdString(m_server.Url("/tms/login.do")));
    const CScopedEnvironment proxyEnvironment({{"http_proxy", deadProxy}, {"no_proxy", {}}});
    const QList<QNetworkProxy> routes = QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url));
    // Asks Qt for the same list of ways first: with the dead proxy alone there would be no second
    // way to take.
    if (routes.size() < 2 || routes.back().type() != QNetworkProxy::NoProxy)
        GTEST_SKIP() << "this system's proxy setting gives no way after the proxy";
    m_answer = [](const CHttpSeenRequest&) { return reply(200, "{}"); };
    EXPECT_TRUE(Post("/tms/login.do"));
    EXPECT_EQ(m_server.Requests().size(), 1u);
}

// Redirects within the configured origin are followed: a 307 or 308 posts the
// form again, the others ask without it (PostFormRedirect has other targets).
TEST_F(PostFormTest, RedirectsKeepTheFormWithinTheOrigin)
{
    struct
    {
        int m_nStatus;
        const char* m_pszMethod;
        bool m_bBody;
    } const cases[] = {
        {301, "GET", false}, {302, "GET", false}, {303, "GET", false}, {307, "POST", true}, {308, "POST", true}};
    for (const auto& c : cases) {
        // A new server for each status, so that its list holds exactly the two requests of this
        // round.
        CHttpTestServer server([&c](const CHttpSeenRequest& request) {
            if (request.m_target == "/old") {
                CHttpTestAnswer answer = reply(c.m_nStatus, "");
                // A relative target, resolved against the address that was asked, which keeps the
                // scheme, host and port.
                answer.m_headers.emplaceBack("Location", "/new");
                return answer;
            }
            return reply(200, "final");
        });
        ASSERT_TRUE(server.Listen());
        std::string strReply;
        EXPECT_TRUE(PostForm(server.Url("/old"), "userPass=secret", strReply, testLimits())) << c.m_nStatus;
        EXPECT_EQ(strReply, "final");
        ASSERT_EQ(server.Requests().size(), 2u);
        EXPECT_EQ(server.Requests()[1].m_method, c.m_pszMethod) << c.m_nStatus;
        EXPECT_EQ(server.Requests()[1].m_body, c.m_bBody ? "userPass=secret" : "") << c.m_nStatus;
    }
}

// A 307 or 308 would post the form again: to another origin it fails the post.
// A target that is not "http" or "https", or that carries user information,
// fails it whatever the status.
TEST_F(PostFormTest, RedirectToAnotherOriginFailsAndSendsNothingThere)
{
    // Answers like a successful login, so a form that did get here would also turn the post's
    // result into true.
    CHttpTestServer other([](const CHttpSeenRequest&) { return reply(200, "{\"flag\":true}"); });
    ASSERT_TRUE(other.Listen());
    const std::string strPort = std::to_string(m_server.Port());
    const std::vector<int> withForm{307, 308};
    const std::vector<int> all{301, 302, 303, 307, 308};
    const struct
    {
        std::string m_strTarget;
        // Refers to one of the two vectors above, which must outlive the table.
        const std::vector<int>& m_statuses;
    } cases[] = {
        {other.Url("/tms/login.do"), withForm},                                // another port
        {"http://localhost:" + strPort + "/tms/login.do", withForm},           // another host name for the same server
        {"http://127.0.0.2:" + std::to_string(other.Port()) + "/", withForm},  // another host and port
        {"ftp://127.0.0.1:" + strPort + "/", all},                             // another scheme
        {"http://user@127.0.0.1:" + std::to_string(other.Port()) + "/", all},  // user information
    };
    for (const auto& c : cases) {
        for (int nStatus : c.m_statuses) {
            const std::string& strTarget = c.m_strTarget;
            // Captures the loop's variables by reference; that works because Post returns before
            // they go, and the next round sets a new answer.
            m_answer = [&](const CHttpSeenRequest&) {
                CHttpTestAnswer answer = reply(nStatus, "");
                answer.m_headers.emplaceBack("Location", QByteArray::fromStdString(strTarget));
                return answer;
            };
            // The server keeps its list across all rounds, so each post is measured by the growth:
            // one request, the post itself. This also catches the localhost row, whose target is
            // this same server.
            const std::size_t nSeenBefore = m_server.Requests().size();
            EXPECT_FALSE(Post("/tms/login.do", "userPass=secret")) << nStatus << " " << strTarget;
            EXPECT_EQ(m_server.Requests().size(), nSeenBefore + 1) << nStatus << " " << strTarget;
        }
    }
    EXPECT_EQ(other.Requests().size(), 0u);
    EXPECT_EQ(m_strReply, "");
}

TEST_F(PostFormTest, RedirectLoopFails)
{
    m_answer = [](const CHttpSeenRequest& request) {
        CHttpTestAnswer answer = reply(307, "");
        answer.m_headers.emplaceBack("Location", request.m_target == "/a" ? "/b" : "/a");
        return answer;
    };
    EXPECT_FALSE(Post("/a"));
    // The first post and each redirect that is followed make one request, so a limit of 10 gives
    // 11; the redirect in the last answer is one too many and fails the post.
    EXPECT_EQ(m_server.Requests().size(), std::size_t(CPostLimits().m_nMaxRedirects + 1));
}

}  // namespace
