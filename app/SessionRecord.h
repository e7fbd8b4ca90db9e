#pragma once

#include <json/value.h>

#include <string>

// The data that the settings file, the login and the main window share: who is
// logged in, against which server, with which module permissions, and where each
// module's page lives. The main window object carries it for the whole run and
// hands it to the login window it runs; the settings code takes it as an argument.
// Texts are UTF-8; they are converted to the servers' code page m_nCodePage
// only where they are sent.
struct CSessionRecord
{
    std::string m_strServer;     // server address as typed: host, optionally ":port"
    std::string m_strLoginName;  // ordinary user's typed login name
    std::string m_strUserName;   // user name for the position tracking application
    std::string m_strUserPsw;    // password for the position tracking application
    int m_nUserType = 0;         // 0 ordinary user, 1 administrator
    Json::Value m_jsonRole;      // module permissions from the login reply (null until then)
    std::string m_strUrl;        // URL of the most recent module navigation
    int m_nCodePage = 0;         // [Setting] "CodePage": the servers' code page (0 the system's narrow encoding)

    // Page paths of the ten page modules, from the "URL" section of Setting.ini.
    std::string m_strPathXinxiluru;
    std::string m_strPathNewxiangmu;
    std::string m_strPathZhuangliao;
    std::string m_strPathXieliao;
    std::string m_strPathRenWuDan;
    std::string m_strPathDiaoDu;
    std::string m_strPathBaobiao;
    std::string m_strPathJiankong;
    std::string m_strPathZhangHao;
    std::string m_strPathSheBei;
};
