// The client against the demo server in its TLS mode, with the server entry
// "https://127.0.0.1:<port>". The server's self-signed certificate is trusted
// by this test process alone: the login post's sockets through the process's
// default TLS configuration, the web engine through an NSS database in a HOME
// of the test's own, never the system's store.
#include "MainWndFixture.h"

#include "support/ScopedEnvironment.h"
#include "support/TlsTrust.h"

#include <memory>

namespace {

class HttpsEndToEnd : public MainWndEndToEnd
{
protected:
    QStringList ExtraServerArgs() const override { return {"--tls", "--cert-out", CertificatePath()}; }
    QByteArray EntryScheme() const override { return "https://"; }

    void SetUp() override
    {
        MainWndEndToEnd::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (WebEngineRunning())
            GTEST_SKIP() << "the web engine already runs in this process with another HOME; run this test alone";
    }

    // Trusts the server's certificate for the login post, and for the web
    // engine when bBrowser; the engine's HOME is the test's own either way.
    void Trust(bool bBrowser)
    {
        QFile cert(CertificatePath());
        ASSERT_TRUE(cert.open(QIODevice::ReadOnly));
        const QByteArray pem = cert.readAll();
        m_pPostTrust = std::make_unique<CPostTrust>(pem);
        ASSERT_TRUE(m_pPostTrust->IsValid());
        ASSERT_TRUE(m_home.isValid());
        if (bBrowser) {
            const QString strError = MakeBrowserTrustStore(m_home.path(), pem);
            ASSERT_TRUE(strError.isEmpty()) << strError.toStdString();
        }
        m_pHome = std::make_unique<CScopedEnvironment>(
            QList<QPair<QByteArray, QByteArray>>{{"HOME", m_home.path().toUtf8()}});
    }

    void TearDown() override
    {
        MainWndEndToEnd::TearDown();
        m_pPostTrust.reset();
        m_pHome.reset();
    }

    QString CertificatePath() const { return m_dir.filePath("demo-cert.pem"); }

    bool ShowsErrorPage() const
    {
        return QUrl(QString::fromStdString(m_wnd.m_wndBrowser.CurrentUrl())).path().endsWith("/error.htm");
    }

    QTemporaryDir m_home;
    std::unique_ptr<CScopedEnvironment> m_pHome;
    std::unique_ptr<CPostTrust> m_pPostTrust;
};

}  // namespace

TEST_F(HttpsEndToEnd, TrustedCertificateLogsInAndOpensModulesOverHttps)
{
    ASSERT_NO_FATAL_FAILURE(Trust(true));
    CreateAndShow("zhangsan", "demo123", 0);
    ASSERT_TRUE(m_wnd.IsWindow());
    // The first permitted module's page, over HTTPS, with the session cookie the
    // post received (the server marked it Secure).
    EXPECT_TRUE(SawRequest([](const QJsonObject& l) {
        return l["path"] == "/tms/module/renwudan.do" && l["method"] == "GET" && HasSessionCookie(l);
    }));
    // The browser reports its address once the page has come (or the error page).
    EXPECT_TRUE(QTest::qWaitFor([&] { return !m_wnd.m_wndBrowser.CurrentUrl().empty(); }, 20000));
    EXPECT_EQ(m_wnd.m_wndBrowser.CurrentUrl(), m_server.Url("/tms/module/renwudan.do"));

    // The tracking application stays on plain HTTP at port 89 of the host.
    Button(IDC_RAD_MENU_WEIZHI)->click();
    EXPECT_TRUE(SawRequest([](const QJsonObject& l) {
        return l["site"] == "tracking" && l["path"] == "/trakora/trakweb/jsp/AutomaticLogin.jsp"
               && Query(l, "uName") == "zs_gps" && l["status"].toInt() == 200;
    }));
}

// The login post trusts the certificate but the web engine does not: the
// module page is refused before anything is fetched, and the error page shows.
TEST_F(HttpsEndToEnd, CertificateTheBrowserDoesNotTrustShowsTheErrorPage)
{
    ASSERT_NO_FATAL_FAILURE(Trust(false));
    CreateAndShow("zhangsan", "demo123", 0);
    ASSERT_TRUE(m_wnd.IsWindow());
    EXPECT_TRUE(QTest::qWaitFor([&] { return ShowsErrorPage(); }, 20000)) << m_wnd.m_wndBrowser.CurrentUrl();
    EXPECT_EQ(CountRequests("/tms/module/renwudan.do"), 0);
}
