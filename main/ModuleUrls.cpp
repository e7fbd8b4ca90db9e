/*
 * Joins strings into page addresses and opens nothing itself. A refused server entry travels up as
 * an empty string, which the code-page variant turns into nullopt.
 */
#include "main/ModuleUrls.h"

#include "app/ServerEntry.h"
#include "login/FormEncode.h"
#include "platform/CodePage.h"

std::string ComposeModuleUrl(const std::string& strServer, const std::string& strPath)
{
    // Joining the path to an empty base would give a bare path that no longer reads as a refusal.
    const std::string strBase = ServerBaseUrl(strServer);
    return strBase.empty() ? std::string() : strBase + strPath;
}

std::string ServerHost(const std::string& strEntry)
{
    const std::optional<CServerEntry> entry = ParseServerEntry(strEntry);
    return entry ? entry->m_strHost : std::string();
}

std::string ComposePositionUrl(const std::string& strServer, const std::string& strUserName,
                               const std::string& strPassword, int nRandom)
{
    const std::string strHost = ServerHost(strServer);
    if (strHost.empty())
        return {};
    // The number goes last without a name: 42 ends the address in "&uType=100&42".
    return "http://" + strHost + ":89/trakora/trakweb/jsp/AutomaticLogin.jsp?uName=" + FormEncode(strUserName)
           + "&uPass=" + FormEncode(strPassword) + "&uType=100&" + std::to_string(nRandom);
}

std::optional<std::string> ComposePositionUrlInCodePage(const std::string& strServer, const std::string& strUserName,
                                                        const std::string& strPassword, int nRandom, int nCodePage)
{
    // Conversion comes before form-encoding, so that the escapes stand for the code page's bytes,
    // not the UTF-8 ones.
    const std::optional<std::string> user = Utf8ToCodePage(strUserName, nCodePage);
    const std::optional<std::string> password = Utf8ToCodePage(strPassword, nCodePage);
    if (!user || !password)
        return std::nullopt;
    std::string strUrl = ComposePositionUrl(strServer, *user, *password, nRandom);
    if (strUrl.empty())
        return std::nullopt;
    return strUrl;
}
