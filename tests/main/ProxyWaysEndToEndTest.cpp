// The login post and the module pages under one proxy setting take one way:
// for each setting, squid's access log (and the demo server's) shows the post
// and the first module page going the same way, through the proxy or
// straight, or the login refused with the reason in the support log, never
// one of them around the proxy. The web engine takes its proxy once, at its
// start: each setting is a process of its own (CTest runs each case alone).
#include "LoginOrGiveUp.h"
#include "MainWndFixture.h"

#include "support/ScopedEnvironment.h"
#include "support/SquidProxy.h"
#include "support/TlsTrust.h"

#include <QtNetwork/QTcpServer>

#include <memory>

namespace {

struct CWayRow
{
    enum EWay { Proxy, Direct, Refused };
    const char* pszName;
    // Values may hold {proxy} (squid's "127.0.0.1:port"), {dead} (a port where
    // nothing listens) and {script} (the file URL of a proxy script that
    // sends tms.example through squid and everything else straight).
    std::vector<std::pair<QByteArray, QByteArray>> variables;
    const char* pszHost;
    bool bTls;
    EWay eWay;
    const char* pszLogged;  // what the support log must hold
};

// CTest names each case by its row.
void PrintTo(const CWayRow& row, std::ostream* pOut)
{
    *pOut << row.pszName;
}

const CWayRow kRows[] = {
    {"WithoutScheme", {{"http_proxy", "{proxy}"}}, "tms.example", false, CWayRow::Proxy, "login accepted"},
    {"AllProxy", {{"all_proxy", "http://{proxy}"}}, "tms.example", false, CWayRow::Proxy, "login accepted"},
    {"ProxyScript", {{"auto_proxy", "{script}"}}, "tms.example", false, CWayRow::Proxy, "login accepted"},
    // The web engine would send loopback names straight; the setting decides.
    {"LoopbackNameThroughTheProxy",
     {{"http_proxy", "http://{proxy}"}, {"no_proxy", "other.test"}},
     "localhost",
     false,
     CWayRow::Proxy,
     "login accepted"},
    {"NoProxyStar",
     {{"http_proxy", "{proxy}"}, {"no_proxy", "*"}},
     "localhost",
     false,
     CWayRow::Direct,
     "login accepted"},
    {"NoProxyUpperCase",
     {{"http_proxy", "{proxy}"}, {"NO_PROXY", "LocalHost"}},
     "localhost",
     false,
     CWayRow::Direct,
     "login accepted"},
    {"NoProxyDomainWithoutDot",
     {{"http_proxy", "{proxy}"}, {"no_proxy", "example.org,test"}},
     "dualstack.test",
     false,
     CWayRow::Direct,
     "login accepted"},
    {"OnlyHttpProxyForAnHttpsServer",
     {{"http_proxy", "{proxy}"}},
     "localhost",
     true,
     CWayRow::Direct,
     "login accepted"},
    {"TlsProxyRefused",
     {{"http_proxy", "https://{proxy}"}},
     "tms.example",
     false,
     CWayRow::Refused,
     "under the proxy setting: http_proxy: https://127.0.0.1:"},
    {"DeadProxyNotGoneAround",
     {{"http_proxy", "127.0.0.1:{dead}"}},
     "localhost",
     false,
     CWayRow::Refused,
     ": failed after"},
};

class ProxyWaysEndToEnd : public MainWndEndToEnd, public ::testing::WithParamInterface<CWayRow>
{
protected:
    QByteArray EntryHost() const override { return GetParam().pszHost; }
    QByteArray EntryScheme() const override { return GetParam().bTls ? "https://" : ""; }
    QStringList ExtraServerArgs() const override
    {
        return GetParam().bTls ? QStringList{"--tls", "--cert-out", m_dir.filePath("demo-cert.pem")} : QStringList{};
    }

    void SetUp() override
    {
        MainWndEndToEnd::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (WebEngineRunning())
            GTEST_SKIP() << "the web engine already runs in this process with another proxy; run this case alone";
        m_pProxy = std::make_unique<CSquidProxy>(CSquidProxy::COptions{{}, {}, {{"tms.example", "127.0.0.1"}}});
        std::string strWhy;
        ASSERT_TRUE(m_pProxy->Start(&strWhy)) << strWhy;
        if (GetParam().bTls) {
            ASSERT_NO_FATAL_FAILURE(TrustTheServer());
        }

        QTcpServer closed;
        ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
        const QByteArray dead = QByteArray::number(closed.serverPort());
        closed.close();
        const QByteArray proxy = "127.0.0.1:" + QByteArray::number(m_pProxy->Port());
        QFile script(m_dir.filePath("proxy.pac"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("function FindProxyForURL(url, host) {\n"
                     "    return host == 'tms.example' ? 'PROXY "
                     + proxy + "' : 'DIRECT';\n}\n");
        script.close();
        QList<QPair<QByteArray, QByteArray>> variables;
        for (const char* pszName : {"http_proxy", "https_proxy", "all_proxy", "no_proxy", "auto_proxy", "HTTP_PROXY",
                                    "HTTPS_PROXY", "ALL_PROXY", "NO_PROXY", "AUTO_PROXY"})
            variables.append({QByteArray(pszName), QByteArray()});
        for (auto [name, value] : GetParam().variables) {
            value.replace("{proxy}", proxy).replace("{dead}", dead);
            value.replace("{script}", QUrl::fromLocalFile(script.fileName()).toEncoded());
            variables.append({name, value});
        }
        m_pEnvironment = std::make_unique<CScopedEnvironment>(variables);
    }
    void TearDown() override
    {
        MainWndEndToEnd::TearDown();
        m_pEnvironment.reset();
        m_pHome.reset();
        m_pPostTrust.reset();
    }

    // The demo server's own certificate, trusted by the post and by the web
    // engine's store in a HOME of the test's own.
    void TrustTheServer()
    {
        QFile cert(m_dir.filePath("demo-cert.pem"));
        ASSERT_TRUE(cert.open(QIODevice::ReadOnly));
        const QByteArray pem = cert.readAll();
        m_pPostTrust = std::make_unique<CPostTrust>(pem);
        ASSERT_TRUE(m_pPostTrust->IsValid());
        ASSERT_TRUE(m_home.isValid());
        const QString strError = MakeBrowserTrustStore(m_home.path(), pem);
        ASSERT_TRUE(strError.isEmpty()) << strError.toStdString();
        m_pHome = std::make_unique<CScopedEnvironment>(
            QList<QPair<QByteArray, QByteArray>>{{"HOME", m_home.path().toUtf8()}});
    }

    std::string Origin() const
    {
        return std::string(GetParam().bTls ? "https://" : "http://") + GetParam().pszHost + ':'
               + std::to_string(m_server.Port());
    }

    bool ProxyPassed(const std::string& strMethod, const std::string& strUrl)
    {
        return QTest::qWaitFor(
            [&] {
                for (const CSquidRequest& request : m_pProxy->Requests())
                    if (request.m_strMethod == strMethod && request.m_strUrl == strUrl && request.m_nStatus == 200)
                        return true;
                return false;
            },
            20000);
    }

    QTemporaryDir m_home;
    std::unique_ptr<CSquidProxy> m_pProxy;
    std::unique_ptr<CScopedEnvironment> m_pEnvironment;
    std::unique_ptr<CScopedEnvironment> m_pHome;
    std::unique_ptr<CPostTrust> m_pPostTrust;
};

TEST_P(ProxyWaysEndToEnd, LoginAndPagesTakeOneWay)
{
    const CWayRow& row = GetParam();
    CreateOrGiveUp(m_wnd, "zhangsan", "demo123");
    const std::string strModule = Origin() + "/tms/module/renwudan.do";
    if (row.eWay == CWayRow::Refused) {
        EXPECT_FALSE(m_wnd.IsWindow());
        EXPECT_EQ(CountRequests("/tms/login.do"), 0) << "the post went around the proxy";
        EXPECT_TRUE(m_pProxy->Requests().empty());
    } else {
        ASSERT_TRUE(m_wnd.IsWindow()) << SupportLogText().toStdString();
        // The first module page, with the session cookie the post received.
        EXPECT_TRUE(SawRequest([](const QJsonObject& l) {
            return l["path"] == "/tms/module/renwudan.do" && l["method"] == "GET" && HasSessionCookie(l);
        }));
        EXPECT_TRUE(QTest::qWaitFor([&] { return m_wnd.m_wndBrowser.CurrentUrl() == strModule; }, 20000))
            << m_wnd.m_wndBrowser.CurrentUrl();
        if (row.eWay == CWayRow::Proxy) {
            EXPECT_TRUE(ProxyPassed("POST", Origin() + "/tms/login.do"));
            EXPECT_TRUE(ProxyPassed("GET", strModule));
        } else {
            // Squid logs a request when it ends; the page has come by now.
            for (const CSquidRequest& request : m_pProxy->Requests())
                ADD_FAILURE() << "through the proxy: " << request.m_strMethod << ' ' << request.m_strUrl;
        }
    }
    EXPECT_TRUE(SupportLogText().contains(row.pszLogged)) << SupportLogText().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Settings, ProxyWaysEndToEnd, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.pszName); });

}  // namespace
