#include "app/ServerEntry.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::string_view trimBlanks(std::string_view text)
{
    const auto nFirst = text.find_first_not_of(" \t");
    if (nFirst == std::string_view::npos)
        return {};
    return text.substr(nFirst, text.find_last_not_of(" \t") - nFirst + 1);
}

// A host name as browsers take one: no character they refuse in a host, no
// control character (C0, DEL, or C1 in UTF-8). Other UTF-8 text is left to the
// international name rules of whoever resolves it.
bool isHostName(std::string_view text)
{
    constexpr std::string_view kRefused = " \t#%/:<>?@[\\]^|";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f || kRefused.find(static_cast<char>(c)) != std::string_view::npos)
            return false;
        if (c == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9f)
            return false;
    }
    return !text.empty();
}

// Four decimal numbers 0-255 without leading zeros, as the tail of an IPv6 address.
bool isIpv4Address(std::string_view text)
{
    for (int nPart = 0; nPart < 4; ++nPart) {
        if (nPart > 0) {
            if (text.empty() || text.front() != '.')
                return false;
            text.remove_prefix(1);
        }
        std::size_t nDigits = 0;
        int nValue = 0;
        while (nDigits < text.size() && nDigits < 3 && isDigit(text[nDigits]))
            nValue = nValue * 10 + (text[nDigits++] - '0');
        if (nDigits == 0 || nValue > 255 || (nDigits > 1 && text.front() == '0'))
            return false;
        text.remove_prefix(nDigits);
    }
    return text.empty();
}

// RFC 4291's text forms: eight groups of one to four hexadecimal digits, one
// "::" standing for one or more groups of zeros, the last two groups possibly
// written as an IPv4 address. No zone: browsers take none.
bool isIpv6Address(std::string_view text)
{
    int nGroups = 0;
    bool bCompressed = false;
    if (text.substr(0, 2) == "::") {
        bCompressed = true;
        text.remove_prefix(2);
    }
    while (!text.empty()) {
        std::size_t nDigits = 0;
        while (nDigits < text.size() && nDigits < 5 && isHexDigit(text[nDigits]))
            ++nDigits;
        if (nDigits < text.size() && text[nDigits] == '.') {
            if (!isIpv4Address(text))
                return false;
            nGroups += 2;
            break;
        }
        if (nDigits == 0 || nDigits > 4)
            return false;
        ++nGroups;
        text.remove_prefix(nDigits);
        if (text.empty())
            break;
        if (text.front() != ':' || text.size() == 1)
            return false;
        text.remove_prefix(1);
        if (text.front() == ':') {
            if (bCompressed)
                return false;
            bCompressed = true;
            text.remove_prefix(1);
        }
    }
    return bCompressed ? nGroups <= 7 : nGroups == 8;
}

bool isPort(std::string_view text)
{
    long nValue = 0;
    for (char c : text) {
        if (!isDigit(c))
            return false;
        nValue = nValue * 10 + (c - '0');
        if (nValue > 65535)
            return false;
    }
    return nValue >= 1;
}

}  // namespace

std::optional<CServerEntry> ParseServerEntry(const std::string& strEntry)
{
    constexpr std::string_view kHttps = "https://";
    constexpr std::string_view kHttp = "http://";
    CServerEntry entry;
    std::string_view rest = trimBlanks(strEntry);
    if (startsWithNoCase(rest, kHttps)) {
        entry.m_bHttps = true;
        rest.remove_prefix(kHttps.size());
    } else if (startsWithNoCase(rest, kHttp)) {
        rest.remove_prefix(kHttp.size());
    }

    std::string_view host;
    std::string_view port;
    if (!rest.empty() && rest.front() == '[') {
        const auto nClose = rest.find(']');
        if (nClose == std::string_view::npos || !isIpv6Address(rest.substr(1, nClose - 1)))
            return std::nullopt;
        host = rest.substr(0, nClose + 1);
        rest.remove_prefix(nClose + 1);
        if (!rest.empty() && rest.front() != ':')
            return std::nullopt;
    } else {
        // A second colon is refused with the port: an IPv6 address needs brackets.
        host = rest.substr(0, rest.find(':'));
        if (!isHostName(host))
            return std::nullopt;
        rest.remove_prefix(host.size());
    }
    if (!rest.empty()) {
        port = rest.substr(1);
        if (!isPort(port))
            return std::nullopt;
    }
    entry.m_strHost = host;
    entry.m_strPort = port;
    return entry;
}

std::string ServerBaseUrl(const std::string& strEntry)
{
    const std::optional<CServerEntry> entry = ParseServerEntry(strEntry);
    if (!entry)
        return {};
    return (entry->m_bHttps ? "https://" : "http://") + entry->m_strHost
           + (entry->m_strPort.empty() ? "" : ":" + entry->m_strPort);
}
