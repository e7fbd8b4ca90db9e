#pragma once

#include <curl/curl.h>

#include <string>

// The oldest libcurl the post can use: the newest options it sets are
// CURLOPT_PROTOCOLS_STR (7.85.0), which keeps every request to http and https,
// and CURLOPT_PREREQFUNCTION (7.80.0), which starts the bound on the answer's
// head. An older library refuses them one by one (CURLE_UNKNOWN_OPTION) and the
// post would run without them. An option added to the post that is newer
// raises this.
inline constexpr unsigned kCurlMinimumVersion = 0x075500;  // 7.85.0

// The TLS library the post is written and tested against: OpenSSL on Linux
// (the system's CA store through Debian's build, and TLS's closing alert as
// OpenSSL reports it), Schannel on Windows (the system's certificate store).
enum class ECurlTls {
    OpenSsl,
    Schannel,
};

// The check of a loaded libcurl by what curl_version_info() reports (pInfo may
// be null; only the fields every version fills are read): at least
// kCurlMinimumVersion; the expected TLS library as the active backend; HTTP and
// HTTPS; proxies (curl reports HTTPS-proxy wherever it has proxies and one of
// these two TLS libraries); NTLM and SPNEGO (Negotiate) for proxies that ask;
// an asynchronous resolver, without which a name lookup would hold the thread
// past every bound; and on Windows SSPI, which answers NTLM and Negotiate as
// the logged-on user. Returns every check that fails, for the support log, or
// nothing when the library can be used.
std::string CurlLibraryProblems(const curl_version_info_data* pInfo, ECurlTls eTls);

// The library as the support log names it: "libcurl 7.88.1 with OpenSSL/3.0.11".
std::string CurlLibraryName(const curl_version_info_data* pInfo);

// The TLS library of this build's system.
inline constexpr ECurlTls kSystemCurlTls =
#ifdef _WIN32
    ECurlTls::Schannel;
#else
    ECurlTls::OpenSsl;
#endif
