// Proxy scripts (PAC) as the login post runs them: the helpers scripts lean
// on, scripts that misbehave, and the way a script's answer gives the post
// under the system's setting (auto_proxy), fetched from a file or a server.
#include "net/ProxyRoute.h"
#include "net/ProxyScriptEngine.h"
#include "support/HttpTestServer.h"
#include "support/ScopedEnvironment.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// One script, the address it is asked about and the result expected. The script is run directly
// here, without the environment or a proxy route.
struct CScriptCase
{
    const char* pszName;
    const char* pszScript;
    const char* pszUrl;
    const char* pszAnswer;  // the answer, or "refused: " and the start of the reason
};

// CTest names each case by its row.
void PrintTo(const CScriptCase& row, std::ostream* pOut)
{
    *pOut << row.pszName;
}

const CScriptCase kScripts[] = {
    {"Direct", "function FindProxyForURL(url, host) { return 'DIRECT'; }", "http://tms.example/", "DIRECT"},
    {"ByHost",
     "function FindProxyForURL(url, host) {"
     "  if (isPlainHostName(host) || dnsDomainIs(host, '.corp')) return 'DIRECT';"
     "  return 'PROXY proxy.corp:3128; DIRECT'; }",
     "http://tms.example/", "PROXY proxy.corp:3128; DIRECT"},
    {"PlainHostName", "function FindProxyForURL(u, h) { return isPlainHostName(h) ? 'DIRECT' : 'PROXY p:1'; }",
     "http://intranet/", "DIRECT"},
    {"ShExpMatch",
     "function FindProxyForURL(u, h) { return shExpMatch(u, 'http://*.example/*') && !shExpMatch(h, 'x?ms*')"
     "  ? 'PROXY p:1' : 'DIRECT'; }",
     "http://tms.example/tms/login.do", "PROXY p:1"},
    {"IsInNetLiteral",
     "function FindProxyForURL(u, h) { return isInNet(h, '10.0.0.0', '255.0.0.0') ? 'DIRECT' : 'PROXY p:1'; }",
     "http://10.20.30.40/", "DIRECT"},
    {"DnsResolveLoopback", "function FindProxyForURL(u, h) { return 'PROXY ' + dnsResolve('127.0.0.1') + ':1'; }",
     "http://tms.example/", "PROXY 127.0.0.1:1"},
    {"DomainLevelsAndLocalHost",
     "function FindProxyForURL(u, h) { return dnsDomainLevels(h) == 1 && localHostOrDomainIs(h, 'tms.example')"
     "  ? 'DIRECT' : 'PROXY p:1'; }",
     "http://tms.example/", "DIRECT"},
    {"HttpsShowsNoPath",
     "function FindProxyForURL(u, h) { return 'PROXY ' + (u == 'https://tms.example/' ? 'a' : 'b') + ':1'; }",
     "https://tms.example/secret/path?q=1", "PROXY a:1"},
    {"TimeHelpersAnswer",
     "function FindProxyForURL(u, h) { return [weekdayRange('SUN', 'SAT'), timeRange(0, 24), dateRange(1, 31)]"
     "  .join(',') == 'true,true,true' ? 'DIRECT' : 'PROXY p:1'; }",
     "http://tms.example/", "DIRECT"},
    // Nothing beyond the language and the helpers is within reach.
    {"NoSystemObjects",
     "function FindProxyForURL(u, h) { return [typeof XMLHttpRequest, typeof Qt, typeof console, typeof print,"
     "  typeof require, typeof gc, typeof system, typeof __system].join(','); }",
     "http://tms.example/", "undefined,undefined,undefined,undefined,undefined,undefined,undefined,undefined"},
    {"NeverEnds", "while (true) {} function FindProxyForURL(u, h) { return 'DIRECT'; }", "http://tms.example/",
     "refused: the proxy script ran longer than"},
    {"NeverAnswers", "function FindProxyForURL(u, h) { for (;;) {} }", "http://tms.example/",
     "refused: the proxy script ran longer than"},
    {"SyntaxError", "function FindProxyForURL(u, h) { return 'DIRECT' ", "http://tms.example/",
     "refused: the proxy script failed"},
    {"Throws", "function FindProxyForURL(u, h) { throw new Error('no'); }", "http://tms.example/",
     "refused: the proxy script failed: no"},
    {"NoFunction", "var x = 1;", "http://tms.example/", "refused: the proxy script has no function FindProxyForURL"},
    {"NoText", "function FindProxyForURL(u, h) { return 42; }", "http://tms.example/",
     "refused: the proxy script answered with no text"},
};

class ProxyScriptRuns : public ::testing::TestWithParam<CScriptCase>
{};

TEST_P(ProxyScriptRuns, TheScriptAnswers)
{
    const CScriptCase& c = GetParam();
    const QUrl url(c.pszUrl);
    QString strWhy;
    const std::optional<QString> answer = RunProxyScript(
        c.pszScript, url.scheme() == "https" ? "https://" + url.host() + "/" : url.toString(), url.host(), &strWhy);
    const std::string strGot = answer ? answer->toStdString() : "refused: " + strWhy.toStdString();
    // Compares only as many characters as the row gives. Refusal rows can thus stop before details
    // such as the time limit or the engine's own error wording, while the full text is printed on
    // a mismatch.
    EXPECT_EQ(strGot.substr(0, std::strlen(c.pszAnswer)), c.pszAnswer) << strGot;
}

INSTANTIATE_TEST_SUITE_P(Scripts, ProxyScriptRuns, ::testing::ValuesIn(kScripts),
                         [](const auto& info) { return std::string(info.param.pszName); });

// The post under auto_proxy, with the client's script engine (the module
// beside the program): the script from a file or from a server, its answer
// taken as the ways in their order; a script that cannot be had or
// read refuses the post rather than send it straight.
class ProxyScriptSetting : public ::testing::Test
{
protected:
    // The script engine is the client's: the module beside the program.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // Returns the file's address as an encoded file URL, the form in which auto_proxy is set. The
    // file is closed when the local QFile goes out of scope, which writes out its buffered data
    // before a caller can use the address. The file lives as long as m_dir.
    QByteArray WriteScript(const QByteArray& name, const QByteArray& script)
    {
        QFile file(m_dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(script);
        return QUrl::fromLocalFile(file.fileName()).toEncoded();
    }

    static std::string Ways(const QByteArray& scriptUrl, const char* pszUrl)
    {
        // The environment object must outlive the ProxyRouteFor call, which works under these
        // settings. The http_proxy value is a decoy: if it were used in place of the script,
        // "ignored:1" would show up in the result.
        const CScopedEnvironment environment({{"auto_proxy", scriptUrl}, {"http_proxy", "ignored:1"}});
        const CProxyRoute route = ProxyRouteFor(QUrl(pszUrl));
        if (!route.m_strRefusal.isEmpty())
            return "refused: " + route.m_strRefusal.toStdString();
        std::string strWays;
        // Joins the ways in the order they would be tried, so a script answer of 'PROXY p:3128;
        // DIRECT' comes back as "p:3128; DIRECT". The word PROXY is not restored.
        for (const QNetworkProxy& way : route.m_ways)
            strWays += (strWays.empty() ? "" : "; ")
                       + (way.type() == QNetworkProxy::NoProxy
                              ? std::string("DIRECT")
                              : way.hostName().toStdString() + ':' + std::to_string(way.port()));
        return strWays;
    }

    QTemporaryDir m_dir;
};

// The same script is asked about two hosts, so a result kept for the first address and reused for
// the second would fail here.
TEST_F(ProxyScriptSetting, TheScriptDecidesForEachAddress)
{
    const QByteArray url =
        WriteScript("a.pac", "function FindProxyForURL(u, h) {"
                             "  return dnsDomainIs(h, '.corp') ? 'DIRECT' : 'PROXY p:3128; DIRECT'; }");
    EXPECT_EQ(Ways(url, "http://tms.example/"), "p:3128; DIRECT");
    EXPECT_EQ(Ways(url, "https://mail.corp/"), "DIRECT");
}

TEST_F(ProxyScriptSetting, AScriptFromAServerIsFetchedOnceAndBounded)
{
    int nAsked = 0;
    CHttpTestServer server([&](const CHttpSeenRequest& request) {
        ++nAsked;
        if (request.m_target == "/proxy.pac")
            return HttpReply(200, {{"Content-Type", "application/x-ns-proxy-autoconfig"}},
                             "function FindProxyForURL(u, h) { return 'PROXY p:3128'; }");
        // Two mebibytes of spaces, twice the 1 MiB limit that the refusal names, so the size alone
        // is enough to have it refused.
        if (request.m_target == "/big.pac")
            return HttpReply(200, {}, QByteArray(2 * 1024 * 1024, ' '));
        return HttpReply(404, {}, "no");
    });
    ASSERT_TRUE(server.Listen());
    const QByteArray url = QByteArray::fromStdString(server.Url("/proxy.pac"));
    EXPECT_EQ(Ways(url, "http://tms.example/"), "p:3128");
    EXPECT_EQ(Ways(url, "http://other.example/"), "p:3128");
    // Two different addresses were looked up with the same script URL, yet the server saw one
    // request, so the fetched script is kept between calls. The check must come before the
    // requests below, which raise the count too.
    EXPECT_EQ(nAsked, 1);
    // The first 40 characters end inside the loopback address, which keeps the server's port out
    // of the comparison.
    EXPECT_EQ(Ways(QByteArray::fromStdString(server.Url("/big.pac")), "http://tms.example/").substr(0, 40),
              "refused: the proxy script http://127.0.0");
    EXPECT_NE(Ways(QByteArray::fromStdString(server.Url("/big.pac")), "http://tms.example/").find("over 1 MiB"),
              std::string::npos);
    EXPECT_NE(Ways(QByteArray::fromStdString(server.Url("/missing.pac")), "http://tms.example/").find("status 404"),
              std::string::npos);
}

TEST_F(ProxyScriptSetting, AScriptThatCannotBeHadRefusesThePost)
{
    // The file is never written. The refusal names the plain local path, although auto_proxy held
    // a file URL.
    EXPECT_NE(Ways(QUrl::fromLocalFile(m_dir.filePath("none.pac")).toEncoded(), "http://tms.example/")
                  .find("refused: the proxy script " + m_dir.filePath("none.pac").toStdString() + " cannot be read"),
              std::string::npos);
    // One way that the login cannot take refuses the whole answer. The DIRECT after it is not used
    // as a fallback, since that would send the post straight although the script put a proxy
    // first.
    const QByteArray tls = WriteScript("tls.pac", "function FindProxyForURL(u, h) { return 'HTTPS p:443; DIRECT'; }");
    EXPECT_EQ(Ways(tls, "http://tms.example/"),
              "refused: the proxy script: it names a way the login cannot take: HTTPS p:443");
}

}  // namespace
