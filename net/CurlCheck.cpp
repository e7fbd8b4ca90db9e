/*
 * Compares what a libcurl build reports about itself with what is needed and describes each
 * shortfall in words. CurlLibraryProblems gathers version, TLS backend, protocol and feature
 * findings into one string, which is empty when nothing is lacking. CurlLibraryName words the same
 * report as a short name.
 */
#include "net/CurlCheck.h"

#include <cstring>
#include <sstream>
#include <vector>

namespace {

// One byte each for major, minor and patch: 0x080501 becomes "8.5.1".
std::string versionText(unsigned nVersion)
{
    return std::to_string(nVersion >> 16) + '.' + std::to_string((nVersion >> 8) & 0xff) + '.'
           + std::to_string(nVersion & 0xff);
}

// The backends a build reports that are in use: a build with several lists the
// ones not chosen in parentheses ("OpenSSL/3.0.11 (GnuTLS/3.7.9)").
std::vector<std::string> activeBackends(const char* pszSslVersion)
{
    std::vector<std::string> backends;
    std::istringstream words(pszSslVersion ? pszSslVersion : "");
    for (std::string strWord; words >> strWord;) {
        // Words read from a stream are never empty, so front() is valid. The example above leaves
        // only "OpenSSL/3.0.11"; a null version text leaves no backend at all.
        if (strWord.front() != '(')
            backends.push_back(strWord);
    }
    return backends;
}

bool isBackend(const std::string& strBackend, ECurlTls eTls)
{
    // OpenSSL names itself with its version; its forks (LibreSSL, BoringSSL)
    // under names of their own.
    return eTls == ECurlTls::OpenSsl ? strBackend.starts_with("OpenSSL/") : strBackend.starts_with("Schannel");
}

bool hasProtocol(const char* const* ppszProtocols, const char* pszName)
{
    // The list ends with a null pointer; a null list counts as having no protocols. The comparison
    // is case-sensitive.
    for (const char* const* p = ppszProtocols; p && *p; ++p) {
        if (std::strcmp(*p, pszName) == 0)
            return true;
    }
    return false;
}

}  // namespace

std::string CurlLibraryProblems(const curl_version_info_data* pInfo, ECurlTls eTls)
{
    if (!pInfo)
        return "curl_version_info gives nothing";
    std::vector<std::string> problems;
    if (pInfo->version_num < kCurlMinimumVersion)
        problems.push_back("version " + versionText(pInfo->version_num) + " is older than "
                           + versionText(kCurlMinimumVersion));

    const std::vector<std::string> backends = activeBackends(pInfo->ssl_version);
    const char* pszExpected = eTls == ECurlTls::OpenSsl ? "OpenSSL" : "Schannel";
    // The size is tested first, which keeps front() from being called on an empty list. Two active
    // backends are reported even if one of them is the expected one.
    if (backends.size() != 1 || !isBackend(backends.front(), eTls))
        problems.push_back(std::string("TLS backend ") + (pInfo->ssl_version ? pInfo->ssl_version : "none") + ", not "
                           + pszExpected);

    // Each row pairs a finding with the words put after "no ". HTTPS needs both the TLS feature
    // bit and the protocol entry, and the SSPI row can fail only when Schannel is expected.
    const struct
    {
        bool bPresent;
        const char* pszName;
    } needs[] = {
        {hasProtocol(pInfo->protocols, "http"), "HTTP"},
        {(pInfo->features & CURL_VERSION_SSL) && hasProtocol(pInfo->protocols, "https"), "HTTPS"},
        {(pInfo->features & CURL_VERSION_HTTPS_PROXY) != 0, "proxies"},
        {(pInfo->features & CURL_VERSION_NTLM) != 0, "NTLM"},
        {(pInfo->features & CURL_VERSION_SPNEGO) != 0, "SPNEGO"},
        {(pInfo->features & CURL_VERSION_ASYNCHDNS) != 0, "asynchronous resolver"},
        {eTls != ECurlTls::Schannel || (pInfo->features & CURL_VERSION_SSPI), "SSPI"},
    };
    for (const auto& need : needs) {
        if (!need.bPresent)
            problems.push_back(std::string("no ") + need.pszName);
    }

    // Findings are joined with "; ", as in "no HTTP; no NTLM".
    std::string strProblems;
    for (const std::string& strProblem : problems)
        strProblems += (strProblems.empty() ? "" : "; ") + strProblem;
    return strProblems;
}

std::string CurlLibraryName(const curl_version_info_data* pInfo)
{
    if (!pInfo)
        return "libcurl";
    // Gives, for example, "libcurl 8.5.0 with OpenSSL/3.0.11"; the guards matter because a null
    // pointer must not be appended to a std::string.
    return std::string("libcurl ") + (pInfo->version ? pInfo->version : "(no version)") + " with "
           + (pInfo->ssl_version ? pInfo->ssl_version : "no TLS");
}
