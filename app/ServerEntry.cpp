#include "app/ServerEntry.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

bool startsWithNoCase(const std::string& strText, std::string_view prefix)
{
    return strText.size() >= prefix.size()
           && std::equal(prefix.begin(), prefix.end(), strText.begin(), [](char a, char b) {
                  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
              });
}

}  // namespace

CServerEntry SplitServerEntry(const std::string& strEntry)
{
    constexpr std::string_view kHttps = "https://";
    constexpr std::string_view kHttp = "http://";
    if (startsWithNoCase(strEntry, kHttps))
        return {true, strEntry.substr(kHttps.size())};
    if (startsWithNoCase(strEntry, kHttp))
        return {false, strEntry.substr(kHttp.size())};
    return {false, strEntry};
}

std::string ServerBaseUrl(const std::string& strEntry)
{
    const CServerEntry entry = SplitServerEntry(strEntry);
    return (entry.m_bHttps ? "https://" : "http://") + entry.m_strAuthority;
}
