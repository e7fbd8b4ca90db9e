// The checks of a loaded libcurl, as a table of what curl_version_info()
// reports; and the library this system gives passing them.

#include "net/CurlCheck.h"
#include "net/CurlLibrary.h"

#include <gtest/gtest.h>

namespace {

// The features wanted with either TLS backend. SSPI is not among them, so the Schannel rows add it
// themselves.
constexpr int kAll =
    CURL_VERSION_SSL | CURL_VERSION_HTTPS_PROXY | CURL_VERSION_NTLM | CURL_VERSION_SPNEGO | CURL_VERSION_ASYNCHDNS;

// Each list ends with a null pointer, as curl's own does. The one holding just "https" shows that
// names are compared whole: it must not count as "http".
const char* const g_webProtocols[] = {"dict", "http", "https", nullptr};
const char* const g_plainHttp[] = {"http", nullptr};
const char* const g_noHttp[] = {"https", nullptr};

TEST(CurlCheck, VersionBackendAndFeatures)
{
    const struct
    {
        const char* m_pszName;
        ECurlTls m_eTls;
        // One byte each for major, minor and patch: 0x075801 is 7.88.1, since 0x58 is 88, and
        // 0x075409 is 7.84.9, just below the oldest accepted, 0x075500 or 7.85.0.
        unsigned m_nVersion;
        // A curl built with several backends puts those not in use in parentheses, so
        // "(OpenSSL/3.0.11) GnuTLS/3.7.9" runs on GnuTLS and must be refused. Null means a build
        // without TLS, reported as "none".
        const char* m_pszSsl;
        int m_nFeatures;
        const char* const* m_ppszProtocols;
        // The whole expected text, empty for a usable library. Several problems are joined with ";
        // " in a fixed order, so changing the order of the checks changes these strings.
        const char* m_pszProblems;
    } cases[] = {
        {"Debian 12's", ECurlTls::OpenSsl, 0x075801, "OpenSSL/3.0.11", kAll, g_webProtocols, ""},
        {"the oldest usable", ECurlTls::OpenSsl, 0x075500, "OpenSSL/3.0.2", kAll, g_webProtocols, ""},
        {"a release too old", ECurlTls::OpenSsl, 0x075409, "OpenSSL/3.0.2", kAll, g_webProtocols,
         "version 7.84.9 is older than 7.85.0"},
        {"Ubuntu 20.04's, without Negotiate", ECurlTls::OpenSsl, 0x074400, "OpenSSL/1.1.1f",
         kAll & ~CURL_VERSION_SPNEGO & ~CURL_VERSION_NTLM, g_webProtocols,
         "version 7.68.0 is older than 7.85.0; no NTLM; no SPNEGO"},
        {"NSS", ECurlTls::OpenSsl, 0x075801, "NSS/3.87", kAll, g_webProtocols, "TLS backend NSS/3.87, not OpenSSL"},
        {"GnuTLS", ECurlTls::OpenSsl, 0x075801, "GnuTLS/3.7.9", kAll, g_webProtocols,
         "TLS backend GnuTLS/3.7.9, not OpenSSL"},
        {"a fork of OpenSSL", ECurlTls::OpenSsl, 0x075801, "LibreSSL/3.7.2", kAll, g_webProtocols,
         "TLS backend LibreSSL/3.7.2, not OpenSSL"},
        {"several backends, OpenSSL chosen", ECurlTls::OpenSsl, 0x075801, "OpenSSL/3.0.11 (GnuTLS/3.7.9)", kAll,
         g_webProtocols, ""},
        {"several backends, another chosen", ECurlTls::OpenSsl, 0x075801, "(OpenSSL/3.0.11) GnuTLS/3.7.9", kAll,
         g_webProtocols, "TLS backend (OpenSSL/3.0.11) GnuTLS/3.7.9, not OpenSSL"},
        {"several backends, none chosen", ECurlTls::OpenSsl, 0x075801, "(OpenSSL/3.0.11) (GnuTLS/3.7.9)", kAll,
         g_webProtocols, "TLS backend (OpenSSL/3.0.11) (GnuTLS/3.7.9), not OpenSSL"},
        {"no TLS at all", ECurlTls::OpenSsl, 0x075801, nullptr, kAll & ~CURL_VERSION_SSL, g_plainHttp,
         "TLS backend none, not OpenSSL; no HTTPS"},
        {"https left out", ECurlTls::OpenSsl, 0x075801, "OpenSSL/3.0.11", kAll, g_plainHttp, "no HTTPS"},
        {"http left out", ECurlTls::OpenSsl, 0x075801, "OpenSSL/3.0.11", kAll, g_noHttp, "no HTTP"},
        {"no protocol list", ECurlTls::OpenSsl, 0x075801, "OpenSSL/3.0.11", kAll, nullptr, "no HTTP; no HTTPS"},
        {"proxies left out", ECurlTls::OpenSsl, 0x075801, "OpenSSL/3.0.11", kAll & ~CURL_VERSION_HTTPS_PROXY,
         g_webProtocols, "no proxies"},
        {"a blocking resolver", ECurlTls::OpenSsl, 0x075801, "OpenSSL/3.0.11", kAll & ~CURL_VERSION_ASYNCHDNS,
         g_webProtocols, "no asynchronous resolver"},
        {"Windows, Schannel and SSPI", ECurlTls::Schannel, 0x075801, "Schannel", kAll | CURL_VERSION_SSPI,
         g_webProtocols, ""},
        {"Windows without SSPI", ECurlTls::Schannel, 0x075801, "Schannel", kAll, g_webProtocols, "no SSPI"},
        {"Windows on OpenSSL", ECurlTls::Schannel, 0x075801, "OpenSSL/3.0.11", kAll | CURL_VERSION_SSPI, g_webProtocols,
         "TLS backend OpenSSL/3.0.11, not Schannel"},
        {"Linux on Schannel", ECurlTls::OpenSsl, 0x075801, "Schannel", kAll, g_webProtocols,
         "TLS backend Schannel, not OpenSSL"},
    };
    for (const auto& c : cases) {
        // Fields not set below stay zero or null.
        curl_version_info_data info{};
        // Not a real version, so the "7.84.9" in an expected message can only have been worked out
        // from version_num.
        info.version = "x";
        info.version_num = c.m_nVersion;
        info.ssl_version = c.m_pszSsl;
        info.features = c.m_nFeatures;
        info.protocols = c.m_ppszProtocols;
        // The row's name is printed on failure, and the loop goes on to the other rows.
        EXPECT_EQ(CurlLibraryProblems(&info, c.m_eTls), c.m_pszProblems) << c.m_pszName;
    }
    // A null pointer must yield a message of its own and not be read.
    EXPECT_EQ(CurlLibraryProblems(nullptr, ECurlTls::OpenSsl), "curl_version_info gives nothing");
}

TEST(CurlCheck, TheSystemsLibraryPasses)
{
    // Unlike the table, this depends on the machine: it fails where the libcurl found is too old
    // or lacks a required feature.
    EXPECT_EQ(CurlLibraryProblem(), "");
}

}  // namespace
