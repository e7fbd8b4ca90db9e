#pragma once

#include <map>
#include <string>

// What the operator site serves, taken from the [URL] section of the client's
// Setting.ini: the login page and one page per module key found there. Paths
// are kept without their query strings, since the server matches on the path.
struct CDemoSite
{
    std::string m_strLoginPath;
    std::map<std::string, std::string> m_pages;  // path -> module caption

    bool Load(const std::string& strIniPath, std::string& strError);
};

// The path of a request target or settings value: everything before "?".
std::string PathPart(const std::string& strTarget);
