/*
 * Posts forms through PostForm to a scripted local server and checks the result, the reply text
 * and the request the server saw. The server passes each request to m_answer, which a test has to
 * set before posting, since calling an empty std::function throws. One table covers statuses, body
 * sizes and misbehaving servers; single tests cover the request itself, redirects and cookies.
 * Cookies live in a store shared by the whole process, so the fixture empties it first. The last
 * tests need no answering server: a closed port and malformed addresses.
 */
#include "login/PostForm.h"
#include "app/CookieStore.h"
#include "support/HttpTestServer.h"

#include <QSignalSpy>
#include <QTcpServer>

#include <gtest/gtest.h>

namespace {

// Short bounds so that the cases with silent or endless servers end quickly;
// the connect time-out stays long because a refused connection ends at once.
CPostLimits testLimits()
{
    CPostLimits limits;
    limits.m_nConnectTimeoutMs = 10000;
    // Ends the case of the silent server. One that keeps sending small pieces may never be idle
    // this long, so the transfer bound of 1500 ms has to end that one.
    limits.m_nIdleTimeoutMs = 300;
    limits.m_nTransferTimeoutMs = 1500;
    // This is 65536 bytes; the table below tries a body of exactly this size and one a single byte
    // longer.
    limits.m_nMaxReplyBytes = 64 * 1024;
    return limits;
}

// The store outlives each fixture, so a cookie left by one test would be sent along in the next
// and upset its header checks.
void clearProcessCookies()
{
    CCookieStore& store = ProcessCookieStore();
    for (const QNetworkCookie& cookie : store.Cookies())
        store.DeleteQuietly(cookie);
}

class PostFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clearProcessCookies();
        ASSERT_TRUE(m_server.Listen());
    }

    // The reply goes to m_strReply, which is not cleared here; a test that posts twice has to
    // clear it in between.
    bool Post(const std::string& strTarget, const std::string& strBody = "userName=a&userPass=b&type=-1")
    {
        return PostForm(m_server.Url(strTarget), strBody, m_strReply, testLimits());
    }

    // Declared before the server, so it still exists while the server is being destroyed.
    std::function<CHttpTestAnswer(const CHttpSeenRequest&)> m_answer;
    CHttpTestServer m_server{[this](const CHttpSeenRequest& request) { return m_answer(request); }};
    std::string m_strReply;
};

// One row of the table: the server's answer, then the result and the reply text that PostForm has
// to give for it.
struct CStatusCase
{
    const char* m_pszName;
    CHttpTestAnswer m_answer;
    bool m_bResult;
    std::string m_strReply;
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const CStatusCase& c, std::ostream* pOut)
{
    *pOut << c.m_pszName;
}

class PostFormStatus : public PostFormTest, public ::testing::WithParamInterface<CStatusCase>
{};

TEST_P(PostFormStatus, ResultAndReplyText)
{
    // GetParam is static, so the lambda needs no capture.
    m_answer = [](const CHttpSeenRequest&) { return GetParam().m_answer; };
    EXPECT_EQ(Post("/tms/login.do"), GetParam().m_bResult);
    EXPECT_EQ(m_strReply, GetParam().m_strReply);
}

// Without a content length, the end of the connection marks the end of the body.
CHttpTestAnswer reply(int nStatus, QByteArray body, bool bContentLength = true)
{
    CHttpTestAnswer answer;
    answer.m_nStatus = nStatus;
    answer.m_body = std::move(body);
    answer.m_bContentLength = bContentLength;
    return answer;
}

// The body would read as an accepted login if it were passed on, so the empty reply text expected
// for these cases shows that nothing of a failed transfer gets out.
CHttpTestAnswer misbehave(CHttpTestAnswer::EKind kind)
{
    CHttpTestAnswer answer;
    answer.m_kind = kind;
    answer.m_body = "{\"flag\":true}";
    return answer;
}

// Line feeds are dropped and carriage returns kept: "a\nb" becomes "ab", while "\r\n" leaves "\r".
// A 404 or 500 gives false and no text, even with a body. 65536 bytes pass and 65537 fail. The 256
// KB answer announces no length, so its size can only be noticed while it arrives. The last
// argument names each test after its row.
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
        CStatusCase{"TrickleForEver", misbehave(CHttpTestAnswer::Trickle), false, ""}),
    [](const auto& info) { return info.param.m_pszName; });

TEST_F(PostFormTest, SendsTheFormAsGiven)
{
    m_answer = [](const CHttpSeenRequest&) { return reply(200, "ok"); };
    // Escapes, a line break and raw UTF-8 bytes together: the body must go out byte for byte,
    // neither escaped again nor decoded.
    const std::string strBody = "userName=%E5%BC%A0&userPass=a%26b+c&type=-1\r\n\xE5\xBC\xA0";
    ASSERT_TRUE(Post("/tms/login.do?lang=zh&v=%E4%B8%AD", strBody));

    ASSERT_EQ(m_server.Requests().size(), 1u);
    const CHttpSeenRequest& seen = m_server.Requests().front();
    EXPECT_EQ(seen.m_method, "POST");
    EXPECT_EQ(seen.m_target, "/tms/login.do?lang=zh&v=%E4%B8%AD");
    EXPECT_EQ(seen.m_body, QByteArray::fromStdString(strBody));
    // The length counts bytes, not characters.
    EXPECT_EQ(seen.Header("Content-Length"), QByteArray::number(qsizetype(strBody.size())));
    EXPECT_EQ(seen.Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(seen.Header("Accept"), "*/*");
    EXPECT_EQ(seen.Header("User-Agent"), "Tarvik_client");
    EXPECT_EQ(seen.Header("Host"), "127.0.0.1:" + QByteArray::number(m_server.Port()));
    const QList<QByteArray> names = seen.HeaderNames();
    // indexOf gives -1 for a missing name, which would pass here as smaller; the Content-Type
    // check above rules that out.
    EXPECT_LT(names.indexOf("content-type"), names.indexOf("accept"));
}

TEST_F(PostFormTest, NoPathPostsToRoot)
{
    m_answer = [](const CHttpSeenRequest&) { return reply(200, "ok"); };
    // The address has no path, but an HTTP request line needs one, so a single slash is sent.
    ASSERT_TRUE(Post(""));
    EXPECT_EQ(m_server.Requests().front().m_target, "/");
}

TEST_F(PostFormTest, SilentServerGetsTheFormOnlyOnce)
{
    m_answer = [](const CHttpSeenRequest&) { return misbehave(CHttpTestAnswer::Silence); };
    EXPECT_FALSE(Post("/tms/login.do"));
    // A time-out must not lead to a second try, as the server may already have acted on the first
    // form.
    EXPECT_EQ(m_server.Requests().size(), 1u);
}

TEST_F(PostFormTest, RedirectIsFollowedAndTheFinalStatusCounts)
{
    m_answer = [](const CHttpSeenRequest& request) {
        if (request.m_target.startsWith("/moved")) {
            CHttpTestAnswer answer = reply(302, "");
            // Dropping the six characters of "/moved" turns /moved/login.do into /tms/login.do,
            // which answers 200, and /moved/elsewhere into /tms/elsewhere, which gets the 404.
            answer.m_headers.emplaceBack("Location", "/tms" + request.m_target.mid(6));
            return answer;
        }
        return request.m_target == "/tms/login.do" ? reply(200, "final\n") : reply(404, "gone");
    };
    EXPECT_TRUE(Post("/moved/login.do"));
    EXPECT_EQ(m_strReply, "final");
    ASSERT_EQ(m_server.Requests().size(), 2u);
    EXPECT_EQ(m_server.Requests().back().m_target, "/tms/login.do");

    // Otherwise "final" from the first post could still stand here and spoil the check for an
    // empty reply.
    m_strReply.clear();
    EXPECT_FALSE(Post("/moved/elsewhere"));
    EXPECT_EQ(m_strReply, "");
}

TEST_F(PostFormTest, CookieSetByOnePostIsSentWithTheNext)
{
    m_answer = [](const CHttpSeenRequest& request) {
        CHttpTestAnswer answer = reply(200, "{}");
        if (request.m_target == "/tms/login.do")
            answer.m_headers.emplaceBack("Set-Cookie", "TMSSESSION=abc123; Path=/; HttpOnly");
        return answer;
    };
    // Counts the store's signals: the one cookie has to be announced once, although two posts are
    // made.
    QSignalSpy added(&ProcessCookieStore(), &CCookieStore::cookieAdded);
    ASSERT_TRUE(Post("/tms/login.do"));
    ASSERT_TRUE(Post("/tms/other.do"));

    ASSERT_EQ(m_server.Requests().size(), 2u);
    // SetUp emptied the store, so the first post has no cookie to send.
    EXPECT_EQ(m_server.Requests()[0].Header("Cookie"), "");
    EXPECT_EQ(m_server.Requests()[1].Header("Cookie"), "TMSSESSION=abc123");
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(added[0][0].value<QNetworkCookie>().value(), "abc123");
}

TEST_F(PostFormTest, CookieAlreadyInTheStoreIsSent)
{
    QNetworkCookie cookie("JSESSIONID", "from-browser");
    // Domain and path have to match the server's address, or the cookie would not be sent there.
    cookie.setDomain("127.0.0.1");
    cookie.setPath("/");
    ProcessCookieStore().InsertQuietly(cookie);
    m_answer = [](const CHttpSeenRequest&) { return reply(200, "{}"); };
    ASSERT_TRUE(Post("/tms/login.do"));
    EXPECT_EQ(m_server.Requests().front().Header("Cookie"), "JSESSIONID=from-browser");
}

TEST(PostFormFailure, RefusedConnection)
{
    // Listening on port 0 lets the system pick a free port. Closing the socket again leaves a port
    // number on which nothing listens, so the connection is refused at once.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const std::string strUrl = "http://127.0.0.1:" + std::to_string(closed.serverPort()) + "/tms/login.do";
    closed.close();
    std::string strReply;
    EXPECT_FALSE(PostForm(strUrl, "a=b", strReply, testLimits()));
    EXPECT_EQ(strReply, "");
}

TEST(PostFormFailure, UrlsThatCannotBeSplit)
{
    // In order: no host, no host but a port, no scheme, a scheme other than HTTP, a port above
    // 65535, a letter within the port, and an empty address.
    for (const char* pszUrl : {"http:///tms/login.do", "http://:8480/tms/login.do", "127.0.0.1:8480/tms/login.do",
                               "ftp://127.0.0.1/tms/login.do", "http://127.0.0.1:99999/", "http://127.0.0.1:8o/", ""}) {
        std::string strReply;
        EXPECT_FALSE(PostForm(pszUrl, "a=b", strReply, testLimits())) << pszUrl;
    }
}

}  // namespace
