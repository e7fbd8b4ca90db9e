// The ways the proxy setting gives for an address, as the login post takes
// them, and the web engine's switches for the same setting: one table of
// settings as users and companies write them.
#include "net/ProxyRoute.h"
#include "net/ProxySetting.h"

#include <QMap>

#include <gtest/gtest.h>

namespace {

CProxySetting settingOf(const QMap<QByteArray, QByteArray>& variables)
{
    return CProxySetting::FromEnvironment([&](const char* pszName) -> std::optional<QByteArray> {
        const auto it = variables.constFind(pszName);
        if (it == variables.constEnd())
            return std::nullopt;
        return *it;
    });
}

// "DIRECT", "http host:port", "socks5 host:port" (with "user/password" when
// the setting carries them), joined by "; ", or "refused: <reason>".
std::string describe(const CProxyRoute& route)
{
    if (!route.m_strRefusal.isEmpty())
        return "refused: " + route.m_strRefusal.toStdString();
    std::string strText;
    for (const QNetworkProxy& way : route.m_ways) {
        if (!strText.empty())
            strText += "; ";
        if (way.type() == QNetworkProxy::NoProxy) {
            strText += "DIRECT";
            continue;
        }
        strText += way.type() == QNetworkProxy::Socks5Proxy ? "socks5 " : "http ";
        strText += way.hostName().toStdString() + ':' + std::to_string(way.port());
        if (!way.user().isEmpty())
            strText += ' ' + way.user().toStdString() + '/' + way.password().toStdString();
    }
    return strText;
}

struct CWayCase
{
    const char* pszName;
    QMap<QByteArray, QByteArray> variables;
    const char* pszUrl;
    const char* pszWay;  // as describe() writes it; a refusal by its start
};

// CTest names each case by its row.
void PrintTo(const CWayCase& row, std::ostream* pOut)
{
    *pOut << row.pszName;
}

const CWayCase kWays[] = {
    {"NothingSet", {}, "http://tms.example/", "DIRECT"},
    {"HttpProxy", {{"http_proxy", "http://proxy:3128"}}, "http://tms.example:8480/tms/login.do", "http proxy:3128"},
    {"WithoutScheme", {{"http_proxy", "proxy:3128"}}, "http://tms.example/", "http proxy:3128"},
    {"WithoutPort", {{"http_proxy", "proxy"}}, "http://tms.example/", "http proxy:80"},
    {"TrailingSlash", {{"http_proxy", "http://proxy:3128/"}}, "http://tms.example/", "http proxy:3128"},
    {"UpperCaseName", {{"HTTP_PROXY", "proxy:3128"}}, "http://tms.example/", "http proxy:3128"},
    {"LowerCaseNameFirst", {{"http_proxy", "a:1"}, {"HTTP_PROXY", "b:2"}}, "http://tms.example/", "http a:1"},
    {"Credentials",
     {{"http_proxy", "http://carrier:s%40cret@proxy:3128"}},
     "http://tms.example/",
     "http proxy:3128 carrier/s@cret"},
    {"IPv6Proxy", {{"http_proxy", "http://[::1]:3128"}}, "http://tms.example/", "http ::1:3128"},
    {"Socks5", {{"http_proxy", "socks5h://proxy"}}, "http://tms.example/", "socks5 proxy:1080"},
    // Each scheme of the server's address has its own proxy, as everywhere.
    {"OnlyHttpProxyForAnHttpsServer", {{"http_proxy", "proxy:3128"}}, "https://tms.example/", "DIRECT"},
    {"HttpsProxyForAnHttpsServer",
     {{"http_proxy", "a:1"}, {"https_proxy", "http://b:2"}},
     "https://tms.example/",
     "http b:2"},
    {"AllProxy", {{"all_proxy", "proxy:3128"}}, "https://tms.example/", "http proxy:3128"},
    {"AllProxyUpperCase", {{"ALL_PROXY", "proxy:3128"}}, "http://tms.example/", "http proxy:3128"},
    {"SchemeProxyBeforeAllProxy", {{"all_proxy", "a:1"}, {"http_proxy", "b:2"}}, "http://tms.example/", "http b:2"},
    {"EmptyValueIsNone", {{"http_proxy", ""}, {"all_proxy", "a:1"}}, "http://tms.example/", "http a:1"},
    // no_proxy in all its forms.
    {"NoProxyStar", {{"http_proxy", "p:1"}, {"no_proxy", "*"}}, "http://tms.example/", "DIRECT"},
    {"NoProxyStarAddress", {{"http_proxy", "p:1"}, {"no_proxy", "*"}}, "http://10.1.2.3/", "DIRECT"},
    {"NoProxyName", {{"http_proxy", "p:1"}, {"no_proxy", "tms.example"}}, "http://tms.example/", "DIRECT"},
    {"NoProxyNameCoversBelow", {{"http_proxy", "p:1"}, {"no_proxy", "example"}}, "http://tms.example/", "DIRECT"},
    {"NoProxyNameNotASuffixOfAWord",
     {{"http_proxy", "p:1"}, {"no_proxy", "ms.example"}},
     "http://tms.example/",
     "http p:1"},
    {"NoProxyLeadingDot", {{"http_proxy", "p:1"}, {"no_proxy", ".example"}}, "http://tms.example/", "DIRECT"},
    {"NoProxyLeadingDotNotTheNameItself",
     {{"http_proxy", "p:1"}, {"no_proxy", ".tms.example"}},
     "http://tms.example/",
     "http p:1"},
    {"NoProxyStarDot", {{"http_proxy", "p:1"}, {"no_proxy", "*.example"}}, "http://tms.example/", "DIRECT"},
    {"NoProxyUpperCase", {{"http_proxy", "p:1"}, {"NO_PROXY", "TMS.Example"}}, "http://TMS.example/", "DIRECT"},
    {"NoProxyList",
     {{"http_proxy", "p:1"}, {"no_proxy", " localhost , other.test;tms.example "}},
     "http://tms.example/",
     "DIRECT"},
    {"NoProxyPort", {{"http_proxy", "p:1"}, {"no_proxy", "tms.example:8480"}}, "http://tms.example:8480/", "DIRECT"},
    {"NoProxyOtherPort",
     {{"http_proxy", "p:1"}, {"no_proxy", "tms.example:8480"}},
     "http://tms.example:89/",
     "http p:1"},
    {"NoProxyDefaultPort", {{"http_proxy", "p:1"}, {"no_proxy", "tms.example:80"}}, "http://tms.example/", "DIRECT"},
    {"NoProxyAddress", {{"http_proxy", "p:1"}, {"no_proxy", "127.0.0.1"}}, "http://127.0.0.1:8480/", "DIRECT"},
    {"NoProxyAddressNotTheName", {{"http_proxy", "p:1"}, {"no_proxy", "127.0.0.1"}}, "http://localhost/", "http p:1"},
    {"NoProxyNetwork", {{"http_proxy", "p:1"}, {"no_proxy", "10.0.0.0/8"}}, "http://10.20.30.40/", "DIRECT"},
    {"NoProxyIPv6", {{"http_proxy", "p:1"}, {"no_proxy", "[::1]"}}, "http://[::1]:8480/", "DIRECT"},
    {"NoProxyIPv6Bare", {{"http_proxy", "p:1"}, {"no_proxy", "::1"}}, "http://[::1]:8480/", "DIRECT"},
    {"NoProxyLocal", {{"http_proxy", "p:1"}, {"no_proxy", "<local>"}}, "http://intranet/", "DIRECT"},
    {"NoProxyLocalNotDotted", {{"http_proxy", "p:1"}, {"no_proxy", "<local>"}}, "http://tms.example/", "http p:1"},
    {"NoProxyUnreadableLeftOut",
     {{"http_proxy", "p:1"}, {"no_proxy", "tms example"}},
     "http://tms.example/",
     "http p:1"},
    // Loopback is proxied when the setting says so: the setting alone decides.
    {"LoopbackProxied", {{"http_proxy", "p:1"}}, "http://127.0.0.1:8480/", "http p:1"},
    // Settings the post cannot follow: refused, never around the proxy.
    {"TlsProxy", {{"https_proxy", "https://p:443"}}, "https://tms.example/", "refused: https_proxy: https://p:443 is"},
    {"TlsProxyAllProxy", {{"all_proxy", "https://p:443"}}, "http://tms.example/", "refused: all_proxy: https://p:443"},
    {"TlsProxyBypassed",
     {{"https_proxy", "https://p:443"}, {"no_proxy", "tms.example"}},
     "https://tms.example/",
     "DIRECT"},
    {"Socks4", {{"http_proxy", "socks4://p:1080"}}, "http://tms.example/", "refused: http_proxy: socks4://p:1080"},
    {"NotAnAddress", {{"http_proxy", "http://p:99999"}}, "http://tms.example/", "refused: http_proxy: a value is"},
    {"APath", {{"http_proxy", "http://p:1/path"}}, "http://tms.example/", "refused: http_proxy: http://p:1/path is"},
    {"NoCredentialsInTheReason",
     {{"http_proxy", "https://carrier:s3cret@p:443"}},
     "http://tms.example/",
     "refused: http_proxy: https://p:443 is"},
    {"Discovery", {{"auto_proxy", ""}, {"http_proxy", "p:1"}}, "http://tms.example/", "refused: auto_proxy is empty"},
    {"ScriptAddressUnreadable", {{"auto_proxy", "proxy.pac"}}, "http://tms.example/", "refused: auto_proxy is not"},
};

class ProxyRouteWays : public ::testing::TestWithParam<CWayCase>
{};

TEST_P(ProxyRouteWays, TheSettingGivesTheWay)
{
    const CWayCase& c = GetParam();
    const std::string strWay = describe(settingOf(c.variables).RouteFor(QUrl(c.pszUrl)));
    EXPECT_EQ(strWay.substr(0, std::strlen(c.pszWay)), c.pszWay) << strWay;
}

INSTANTIATE_TEST_SUITE_P(Settings, ProxyRouteWays, ::testing::ValuesIn(kWays),
                         [](const auto& info) { return std::string(info.param.pszName); });

struct CEngineCase
{
    const char* pszName;
    QMap<QByteArray, QByteArray> variables;
    QStringList switches;
};

// CTest names each case by its row.
void PrintTo(const CEngineCase& row, std::ostream* pOut)
{
    *pOut << row.pszName;
}

const CEngineCase kEngine[] = {
    {"NothingSet", {}, {"--no-proxy-server"}},
    {"NoProxyAlone", {{"no_proxy", "*"}}, {"--no-proxy-server"}},
    {"PerScheme",
     {{"http_proxy", "carrier:s3cret@a:1"}, {"https_proxy", "socks5://b:2"}},
     {"--proxy-server=http=a:1;https=socks5://b:2", "--proxy-bypass-list=<-loopback>"}},
    {"AllProxy",
     {{"all_proxy", "[::1]:3128"}},
     {"--proxy-server=http=[::1]:3128;https=[::1]:3128", "--proxy-bypass-list=<-loopback>"}},
    {"OnlyHttp", {{"http_proxy", "a:1"}}, {"--proxy-server=http=a:1", "--proxy-bypass-list=<-loopback>"}},
    {"Bypass",
     {{"http_proxy", "a:1"}, {"no_proxy", "*,Tms.Example,.corp,*.b.test:8080,10.0.0.0/8,::1,<local>"}},
     {"--proxy-server=http=a:1",
      "--proxy-bypass-list=<-loopback>;*;tms.example;*.tms.example;*.corp;*.b.test:8080;10.0.0.0/8;[::1];<local>"}},
    {"RefusedSchemeGoesNowhere",
     {{"http_proxy", "a:1"}, {"https_proxy", "https://b:443"}},
     {"--proxy-server=http=a:1;https=proxy.invalid:9", "--proxy-bypass-list=<-loopback>"}},
    {"Script",
     {{"auto_proxy", "http://wpad.corp/proxy.pac"}, {"http_proxy", "a:1"}},
     {"--proxy-pac-url=http://wpad.corp/proxy.pac"}},
    {"DiscoveryGoesNowhere", {{"auto_proxy", ""}}, {"--proxy-server=proxy.invalid:9"}},
};

class ProxyRouteEngine : public ::testing::TestWithParam<CEngineCase>
{};

TEST_P(ProxyRouteEngine, TheEngineIsGivenTheSameSetting)
{
    EXPECT_EQ(settingOf(GetParam().variables).EngineSwitches(), GetParam().switches);
}

INSTANTIATE_TEST_SUITE_P(Settings, ProxyRouteEngine, ::testing::ValuesIn(kEngine),
                         [](const auto& info) { return std::string(info.param.pszName); });

struct CAnswerCase
{
    const char* pszName;
    const char* pszAnswer;
    const char* pszWay;
};

// CTest names each case by its row.
void PrintTo(const CAnswerCase& row, std::ostream* pOut)
{
    *pOut << row.pszName;
}

const CAnswerCase kAnswers[] = {
    {"Direct", "DIRECT", "DIRECT"},
    {"ProxyThenDirect", "PROXY a:1; DIRECT", "http a:1; DIRECT"},
    {"Blanks", "  proxy   a:1 ;;  socks5 b  ", "http a:1; socks5 b:1080"},
    {"DefaultPort", "PROXY a", "http a:80"},
    {"TlsProxyRefused", "HTTPS a:443; DIRECT", "refused: it names a way the login cannot take: HTTPS a:443"},
    {"Socks4Refused", "SOCKS a:1080", "refused: it names a way the login cannot take"},
    {"Nonsense", "PROXY", "refused: its answer cannot be read"},
    {"Empty", "", "refused: its answer names no way"},
};

class ProxyScriptAnswers : public ::testing::TestWithParam<CAnswerCase>
{};

TEST_P(ProxyScriptAnswers, TheAnswerGivesTheWays)
{
    const std::string strWay = describe(RouteFromScriptAnswer(QString::fromUtf8(GetParam().pszAnswer)));
    EXPECT_EQ(strWay.substr(0, std::strlen(GetParam().pszWay)), GetParam().pszWay) << strWay;
}

INSTANTIATE_TEST_SUITE_P(Answers, ProxyScriptAnswers, ::testing::ValuesIn(kAnswers),
                         [](const auto& info) { return std::string(info.param.pszName); });

}  // namespace
