/*
 * Builds the address and the body of the login post from the login fields. Both body functions end
 * in the same composer, so field order and encoding are set in one place.
 */
#include "login/LoginUrls.h"

#include "app/ServerEntry.h"
#include "login/FormEncode.h"
#include "platform/CodePage.h"

std::string ComposeLoginUrl(const CLoginFields& login)
{
    const std::string strBase = ServerBaseUrl(login.m_strServerAddr);
    return strBase.empty() ? std::string() : strBase + login.m_strLoginPath;
}

int LoginTypeValue(int nUserType)
{
    return nUserType == 0 ? -1 : nUserType;
}

std::string ComposeLoginBody(const CLoginFields& login, int nUserType)
{
    return "userName=" + FormEncode(login.m_strUser) + "&userPass=" + FormEncode(login.m_strPassword)
           + "&type=" + std::to_string(LoginTypeValue(nUserType));
}

std::optional<std::string> ComposeLoginBodyInCodePage(const CLoginFields& login, int nUserType, int nCodePage)
{
    std::optional<std::string> user = Utf8ToCodePage(login.m_strUser, nCodePage);
    std::optional<std::string> password = Utf8ToCodePage(login.m_strPassword, nCodePage);
    if (!user || !password)
        return std::nullopt;
    // Conversion comes before form-encoding, so the escapes are made from the code page's bytes;
    // the copy leaves the caller's fields unchanged.
    CLoginFields sent = login;
    sent.m_strUser = std::move(*user);
    sent.m_strPassword = std::move(*password);
    return ComposeLoginBody(sent, nUserType);
}
