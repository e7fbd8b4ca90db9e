#include "app/Settings.h"

#include "app/Modules.h"
#include "app/ProfileFile.h"
#include "app/SettingsCodePage.h"
#include "app/SettingsLocation.h"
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
    const std::string strExeDir = GetExeDirectory();
    return ResolveSettingsFile(strExeDir, UserSettingsDirectory(), IsDirectoryWritable(strExeDir));
}

void ReadSettings(const std::string& strIniPath, CLoginFields& login, CSessionRecord& session)
{
    const CProfileFile file = CProfileFile::Load(strIniPath).value_or(CProfileFile());
    const int nFileCodePage = FileCodePage(file);
    const auto setting = [&](const char* pKey) {
        return DecodeFileValue(file.GetString(kSectionSetting, pKey), nFileCodePage);
    };
    const auto url = [&](const char* pKey) {
        return DecodeFileValue(file.GetString(kSectionUrl, pKey), nFileCodePage);
    };

    login.m_strServerAddr = setting("Server");
    login.m_strUser = setting("UserName");
    login.m_strPassword = RememberedPassword(setting("UserPsw"));
    login.m_nSavePassword = AtoiValue(setting("BaoCun"));
    session.m_nUserType = AtoiValue(setting("UserType"));
    session.m_nCodePage = ConfiguredCodePage(file);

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
    // Values go in the code page the file is read in, so that a file written on
    // Windows in its code page stays in it. A value that code page cannot hold
    // is written empty.
    const int nFileCodePage = FileCodePage(file);
    bool bAllStored = true;
    const auto store = [&](const char* pKey, const std::string& strValue) {
        const std::optional<std::string> bytes = EncodeFileValue(strValue, nFileCodePage);
        bAllStored &= bytes.has_value() && file.SetString(kSectionSetting, pKey, *bytes);
        if (!bytes)
            file.SetString(kSectionSetting, pKey, std::string());
    };
    store("Server", login.m_strServerAddr);
    store("UserName", login.m_strUser);
    store("UserPsw", StoredPassword(login));
    store("BaoCun", std::to_string(login.m_nSavePassword));
    store("UserType", std::to_string(session.m_nUserType));
    return file.Save(strIniPath) && bAllStored;
}
