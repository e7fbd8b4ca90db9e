#pragma once

#include <string>

// The login window's own fields: what it shows in its controls and what it reads
// from and writes to Setting.ini.
struct CLoginFields
{
    std::string m_strServerAddr;  // "Server"
    std::string m_strUser;        // "UserName"
    std::string m_strPassword;    // "UserPsw" (stored protected)
    int m_nSavePassword = 0;      // "BaoCun": 0 not remembered, 1 remembered
    std::string m_strLoginPath;   // [URL] "login"
};
