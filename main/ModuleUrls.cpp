#include "main/ModuleUrls.h"

#include "app/ServerEntry.h"
#include "login/FormEncode.h"
#include "platform/CodePage.h"

std::string ComposeModuleUrl(const std::string& strServer, const std::string& strPath)
{
    return ServerBaseUrl(strServer) + strPath;
}

std::string ServerHost(const std::string& strEntry)
{
    const std::string strServer = SplitServerEntry(strEntry).m_strAuthority;
    if (!strServer.empty() && strServer.front() == '[') {
        const auto nClose = strServer.find(']');
        return nClose == std::string::npos ? strServer : strServer.substr(0, nClose + 1);
    }
    const auto nColon = strServer.find(':');
    // More than one colon without brackets is a bare IPv6 address: no port to cut.
    if (nColon == std::string::npos || strServer.find(':', nColon + 1) != std::string::npos)
        return strServer;
    return strServer.substr(0, nColon);
}

std::string ComposePositionUrl(const std::string& strServer, const std::string& strUserName,
                               const std::string& strPassword, int nRandom)
{
    return "http://" + ServerHost(strServer) + ":89/trakora/trakweb/jsp/AutomaticLogin.jsp?uName="
           + FormEncode(strUserName) + "&uPass=" + FormEncode(strPassword) + "&uType=100&" + std::to_string(nRandom);
}

std::optional<std::string> ComposePositionUrlInCodePage(const std::string& strServer, const std::string& strUserName,
                                                        const std::string& strPassword, int nRandom, int nCodePage)
{
    const std::optional<std::string> user = Utf8ToCodePage(strUserName, nCodePage);
    const std::optional<std::string> password = Utf8ToCodePage(strPassword, nCodePage);
    if (!user || !password)
        return std::nullopt;
    return ComposePositionUrl(strServer, *user, *password, nRandom);
}
