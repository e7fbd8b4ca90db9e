#include "app/Settings.h"

#include "app/Modules.h"
#include "app/ProfileFile.h"
#include "platform/DataProtection.h"
#include "platform/ExeDirectory.h"

#include <QDir>

#include <climits>
#include <cstdlib>

namespace {

constexpr char kSectionSetting[] = "Setting";
constexpr char kSectionUrl[] = "URL";

// The C library's atoi: leading white space, an optional sign, the digits that
// follow; 0 without digits. Values beyond int are held at its limits, as the
// Windows C library does, instead of overflowing.
int AtoiValue(const std::string& strText)
{
    const long nValue = std::strtol(strText.c_str(), nullptr, 10);
    if (nValue > INT_MAX)
        return INT_MAX;
    if (nValue < INT_MIN)
        return INT_MIN;
    return static_cast<int>(nValue);
}

// The stored form of the remembered password. A form that would not fit the
// read buffer could never be read back whole, so such a password is not
// remembered at all; neither is one that could not be protected. The password
// is never stored in clear.
std::string StoredPassword(const CLoginFields& login)
{
    if (login.m_nSavePassword == 0)
        return {};
    const std::optional<std::string> protectedText = ProtectText(login.m_strPassword);
    if (!protectedText || protectedText->size() >= CProfileFile::kValueBufferSize)
        return {};
    return *protectedText;
}

}  // namespace

std::string SettingsFilePath()
{
    return GetExeDirectory() + QDir::separator().toLatin1() + "Setting.ini";
}

void ReadSettings(const std::string& strIniPath, CLoginFields& login, CSessionRecord& session)
{
    const CProfileFile file = CProfileFile::Load(strIniPath).value_or(CProfileFile());
    const auto setting = [&file](const char* pKey) { return file.GetString(kSectionSetting, pKey); };
    const auto url = [&file](const char* pKey) { return file.GetString(kSectionUrl, pKey); };

    login.m_strServerAddr = setting("Server");
    login.m_strUser = setting("UserName");
    const std::string strPassword = setting("UserPsw");
    login.m_strPassword =
        IsProtectedText(strPassword) ? UnprotectText(strPassword).value_or(std::string()) : strPassword;
    login.m_nSavePassword = AtoiValue(setting("BaoCun"));
    session.m_nUserType = AtoiValue(setting("UserType"));

    login.m_strLoginPath = url("login");
    for (const CModule& module : kModules)
        if (module.pszUrlKey)
            session.*module.pPath = url(module.pszUrlKey);
}

bool WriteSettings(const std::string& strIniPath, const CLoginFields& login, const CSessionRecord& session)
{
    std::optional<CProfileFile> loaded = CProfileFile::Load(strIniPath);
    if (!loaded)
        return false;
    CProfileFile& file = *loaded;
    bool bAllStored = file.SetString(kSectionSetting, "Server", login.m_strServerAddr);
    bAllStored &= file.SetString(kSectionSetting, "UserName", login.m_strUser);
    bAllStored &= file.SetString(kSectionSetting, "UserPsw", StoredPassword(login));
    bAllStored &= file.SetString(kSectionSetting, "BaoCun", std::to_string(login.m_nSavePassword));
    bAllStored &= file.SetString(kSectionSetting, "UserType", std::to_string(session.m_nUserType));
    return file.Save(strIniPath) && bAllStored;
}
