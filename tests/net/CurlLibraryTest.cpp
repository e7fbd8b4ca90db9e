// The login window with a broken libcurl: whatever library the client finds,
// the press gives a clear message, sends nothing and crashes nothing, and the
// support log names the check that failed; loaded at the press or beforehand
// on the preload's thread alike.

#include "LoginPress.h"
#include "support/HttpTestServer.h"

#include "net/CurlLibrary.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The tests' broken libraries (tests/net/curl-stub), built beside the tests.
std::string stub(const char* pszName)
{
    return std::string(TARVIK_BINARY_DIR "/curl-stubs/libcurlstub_") + pszName + ".so";
}

class CurlLibraryTest : public CLoginPressTest
{
protected:
    void SetUp() override
    {
        CLoginPressTest::SetUp();
        ASSERT_TRUE(m_server.Listen());
        WriteServer("127.0.0.1:" + std::to_string(m_server.Port()));
    }
    void TearDown() override
    {
        SetCurlLibraryForTests("");
        CLoginPressTest::TearDown();
    }

    CHttpTestServer m_server{
        [](const CHttpSeenRequest&) { return HttpReply(200, {}, R"({"flag":false,"msg":"密码错误"})"); }};
};

TEST_F(CurlLibraryTest, ABrokenLibrarySaysSoAndSendsNothing)
{
    const struct
    {
        const char* m_pszName;
        std::string m_strPath;
        std::vector<std::string> m_reasons;  // what the support log must say
    } cases[] = {
        {"missing", stub("missing"), {"libcurl not loaded: ", "No such file or directory"}},
        {"lacking the multi interface", stub("lacking"), {"libcurlstub_lacking.so lacks curl_multi_init"}},
        {"no version information", stub("nonsense"), {"curl_version_info gives nothing"}},
        {"too old",
         stub("old"),
         {"libcurl 7.68.0 with OpenSSL/1.1.1f: version 7.68.0 is older than 7.85.0; no NTLM; no SPNEGO; no "
          "asynchronous resolver"}},
        {"NSS", stub("nss"), {"libcurl 7.88.1 with NSS/3.87: TLS backend NSS/3.87, not OpenSSL"}},
        {"failing initialisation",
         stub("init_fails"),
         {"libcurl 7.88.1 with OpenSSL/3.0.11: curl_global_init failed, curl error 2, Failed initialization"}},
        // Debian's other builds of the same version (scripts/setup installs them).
        {"Debian's NSS build", "libcurl-nss.so.4", {"TLS backend NSS/", ", not OpenSSL"}},
        {"Debian's GnuTLS build", "libcurl-gnutls.so.4", {"TLS backend GnuTLS/", ", not OpenSSL"}},
    };
    for (const auto& c : cases) {
        for (const bool bPreloaded : {false, true}) {
            SCOPED_TRACE(std::string(c.m_pszName) + (bPreloaded ? ", preloaded" : ", loaded at the press"));
            SetCurlLibraryForTests(c.m_strPath);
            if (bPreloaded)
                PreloadCurlLibrary();
            const CPressed pressed = Press();
            EXPECT_EQ(pressed.m_strShown, QStringLiteral("网络组件不可用"));
            EXPECT_TRUE(pressed.m_bStillShown);
            EXPECT_NE(pressed.m_strLog.find("network library unusable: "), std::string::npos) << pressed.m_strLog;
            EXPECT_NE(pressed.m_strLog.find("not sent, the network library is unusable: "), std::string::npos)
                << pressed.m_strLog;
            for (const std::string& strReason : c.m_reasons)
                EXPECT_NE(pressed.m_strLog.find(strReason), std::string::npos) << strReason << "\n" << pressed.m_strLog;
            EXPECT_EQ(pressed.m_strLog.find("Unknown error"), std::string::npos) << pressed.m_strLog;
        }
    }
    EXPECT_EQ(m_server.Requests().size(), 0u);
}

// After a broken library, the system's own posts again, and its load is
// logged with its version.
TEST_F(CurlLibraryTest, TheSystemsLibraryPostsAfterABrokenOne)
{
    SetCurlLibraryForTests(stub("nss"));
    EXPECT_EQ(Press().m_strShown, QStringLiteral("网络组件不可用"));
    SetCurlLibraryForTests("");
    PreloadCurlLibrary();
    const CPressed pressed = Press();
    EXPECT_EQ(pressed.m_strShown, QStringLiteral("密码错误"));
    EXPECT_NE(pressed.m_strLog.find("network library: libcurl "), std::string::npos) << pressed.m_strLog;
    EXPECT_NE(pressed.m_strLog.find(" with OpenSSL/"), std::string::npos) << pressed.m_strLog;
    EXPECT_EQ(m_server.Requests().size(), 1u);
}

}  // namespace
