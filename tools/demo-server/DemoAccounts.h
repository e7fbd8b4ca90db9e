#pragma once

#include <json/value.h>

#include <string>
#include <vector>

// One account of the demo operator system.
struct CDemoAccount
{
    std::string m_strUserName;
    std::string m_strUserPass;
    int m_nUserType = 0;  // 0 ordinary user, 1 administrator
    int m_nUserId = 0;
    std::string m_strDisplayName;
    std::string m_strTrackName;  // credentials of the tracking application
    std::string m_strTrackPass;
    Json::Value m_jsonRole;  // sent as the login reply's "role"
};

// The accounts file: a JSON object whose "accounts" array holds objects with
// "userName", "userPass", "userType" (0 or 1), "userid", "displayName",
// "trackName", "trackPass" (both default to the login's name and password) and
// "role" (an array of {"menuno", "menustate"}).
class CDemoAccounts
{
public:
    bool Load(const std::string& strPath, std::string& strError);

    const CDemoAccount* FindLogin(const std::string& strName, const std::string& strPass) const;
    const CDemoAccount* FindTracking(const std::string& strName, const std::string& strPass) const;
    const CDemoAccount* FindByName(const std::string& strName) const;

private:
    std::vector<CDemoAccount> m_accounts;
};
