/*
 * Reads the [URL] section of an INI file line by line to learn the login path and the module
 * pages. Keys are matched through the module table, which also supplies each page's caption.
 * Loading succeeds only if a login path was found.
 */
#include "DemoSite.h"

#include "DemoModules.h"

#include <fstream>
#include <strings.h>

namespace {

std::string trimmed(const std::string& strText)
{
    const auto nFirst = strText.find_first_not_of(" \t\r\n");
    if (nFirst == std::string::npos)
        return std::string();
    return strText.substr(nFirst, strText.find_last_not_of(" \t\r\n") - nFirst + 1);
}

}  // namespace

std::string PathPart(const std::string& strTarget)
{
    return strTarget.substr(0, strTarget.find('?'));
}

bool CDemoSite::Load(const std::string& strIniPath, std::string& strError)
{
    std::ifstream file(strIniPath);
    if (!file) {
        strError = "cannot read the settings file " + strIniPath;
        return false;
    }
    bool bInUrl = false;
    std::string strLine;
    while (std::getline(file, strLine)) {
        // A UTF-8 byte order mark before the first "[URL]" would keep that line from being
        // recognized as a section header.
        if (strLine.rfind("\xEF\xBB\xBF", 0) == 0)
            strLine.erase(0, 3);
        strLine = trimmed(strLine);
        if (strLine.empty() || strLine[0] == ';')
            continue;
        if (strLine.front() == '[' && strLine.back() == ']') {
            // Any other section header turns this off again, so keys outside [URL] are ignored.
            bInUrl = strcasecmp(trimmed(strLine.substr(1, strLine.size() - 2)).c_str(), "URL") == 0;
            continue;
        }
        const auto nEquals = strLine.find('=');
        if (!bInUrl || nEquals == std::string::npos)
            continue;
        const std::string strKey = trimmed(strLine.substr(0, nEquals));
        // Only the first "=" separates key from value, so "login = /a?x=1" keeps its later "="
        // until PathPart cuts the value to "/a".
        const std::string strPath = PathPart(trimmed(strLine.substr(nEquals + 1)));
        if (strcasecmp(strKey.c_str(), "login") == 0)
            m_strLoginPath = strPath;
        else if (const CDemoModule* pModule = FindModuleByKey(strKey); pModule && !strPath.empty())
            m_pages[strPath] = pModule->m_pszCaption;
    }
    if (m_strLoginPath.empty()) {
        strError = strIniPath + ": the [URL] section has no \"login\" path";
        return false;
    }
    return true;
}
