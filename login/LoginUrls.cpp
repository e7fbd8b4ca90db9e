#include "login/LoginUrls.h"

#include "login/FormEncode.h"

std::string ComposeLoginUrl(const CLoginFields& login)
{
    return "http://" + login.m_strServerAddr + login.m_strLoginPath;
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
