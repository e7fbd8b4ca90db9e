// The login post and the module pages trust the same certificates. The demo
// server's certificate is put in the system's certificate store of this test
// process alone (a bundle bound over the system's in netns-run's private
// mount namespace), which the post reads and the web engine's own store does
// not: the engine's certificate error is answered from the system's store. A
// certificate that names the server only in its common name is refused by
// both, with the reason in the support log.
#include "LoginOrGiveUp.h"
#include "MainWndFixture.h"

#include "support/ScopedEnvironment.h"
#include "support/SystemTrustStore.h"

#include "main/HtmlWndCtrl.h"
#include "skin/windows/UIWnd.h"

#include <memory>

namespace {

struct CTrustRow
{
    const char* pszName;
    const char* pszTlsOption;  // the demo server's
    bool bTrusted;
    const char* pszLogged;  // in the support log
};

void PrintTo(const CTrustRow& row, std::ostream* pOut)
{
    *pOut << row.pszName;
}

const CTrustRow kRows[] = {
    {"AuthorityOnlyInTheSystemStore", "--tls", true, "login accepted"},
    {"NameOnlyInTheCommonName", "--tls-common-name-only", false,
     "login post: localhost refused: the certificate lists no subject alternative name"},
};

class TrustEndToEnd : public MainWndEndToEnd, public ::testing::WithParamInterface<CTrustRow>
{
protected:
    QStringList ExtraServerArgs() const override
    {
        return {GetParam().pszTlsOption, "--cert-out", m_dir.filePath("demo-cert.pem")};
    }
    QByteArray EntryScheme() const override { return "https://"; }
    QByteArray EntryHost() const override { return "localhost"; }

    void SetUp() override
    {
        MainWndEndToEnd::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (WebEngineRunning())
            GTEST_SKIP() << "the web engine already runs in this process with another HOME; run this case alone";
        QFile cert(m_dir.filePath("demo-cert.pem"));
        ASSERT_TRUE(cert.open(QIODevice::ReadOnly));
        m_pStore = std::make_unique<CSystemTrustStore>(cert.readAll());
        if (!m_pStore->Why().isEmpty())
            GTEST_SKIP() << m_pStore->Why().toStdString();
        // The engine's own store holds only the system's roots: a HOME of the
        // test's own has no database of the user's.
        ASSERT_TRUE(m_home.isValid());
        m_pHome = std::make_unique<CScopedEnvironment>(
            QList<QPair<QByteArray, QByteArray>>{{"HOME", m_home.path().toUtf8()}});
    }
    void TearDown() override
    {
        MainWndEndToEnd::TearDown();
        m_pStore.reset();
        m_pHome.reset();
    }

    QTemporaryDir m_home;
    std::unique_ptr<CSystemTrustStore> m_pStore;
    std::unique_ptr<CScopedEnvironment> m_pHome;
};

TEST_P(TrustEndToEnd, LoginAndPagesTrustTheSame)
{
    CreateOrGiveUp(m_wnd, "zhangsan", "demo123");
    const std::string strModule = "https://localhost:" + std::to_string(m_server.Port()) + "/tms/module/renwudan.do";
    if (GetParam().bTrusted) {
        ASSERT_TRUE(m_wnd.IsWindow()) << SupportLogText().toStdString();
        EXPECT_TRUE(SawRequest([](const QJsonObject& l) {
            return l["path"] == "/tms/module/renwudan.do" && l["method"] == "GET" && HasSessionCookie(l);
        }));
        EXPECT_TRUE(QTest::qWaitFor([&] { return m_wnd.m_wndBrowser.CurrentUrl() == strModule; }, 20000))
            << m_wnd.m_wndBrowser.CurrentUrl();
        // The engine's own store does not know the authority: the page came
        // through its certificate error, answered from the system's store.
        EXPECT_TRUE(SupportLogText().contains("browser: certificate of " + QByteArray::fromStdString(strModule)
                                              + " accepted: the system's store trusts its authority"))
            << SupportLogText().toStdString();
        EXPECT_FALSE(SupportLogText().contains("refused")) << SupportLogText().toStdString();
    } else {
        EXPECT_FALSE(m_wnd.IsWindow());
        EXPECT_EQ(CountRequests("/tms/login.do"), 0);
        // The pages refuse it too: a browser control sent to a module page
        // shows the error page, and the server sees nothing.
        CUIWnd parent;
        CHtmlWndCtrl browser;
        ASSERT_TRUE(parent.CreateSkinWindow(128, WS_VISIBLE, nullptr));
        ASSERT_TRUE(browser.CreateChild(QRect(0, 0, 400, 300), &parent, 1027));
        browser.Navigate2(strModule);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return QString::fromStdString(browser.CurrentUrl()).endsWith(QStringLiteral("/error.htm")); }, 20000))
            << browser.CurrentUrl();
        EXPECT_EQ(CountRequests("/tms/module/renwudan.do"), 0);
        EXPECT_TRUE(SupportLogText().contains("browser: certificate of " + QByteArray::fromStdString(strModule)))
            << SupportLogText().toStdString();
    }
    EXPECT_TRUE(SupportLogText().contains(GetParam().pszLogged)) << SupportLogText().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Certificates, TrustEndToEnd, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.pszName); });

}  // namespace
