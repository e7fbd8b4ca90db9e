/*
 * Reads the accounts from a JSON file into a list and looks them up by login or tracking
 * credentials. Load fills the list and has to run before the lookups, which scan it in file order
 * and return the first match or nullptr. The returned pointers point into the list, so another
 * Load invalidates them.
 */
#include "DemoAccounts.h"

#include <json/reader.h>

#include <fstream>

namespace {

bool readAccount(const Json::Value& entry, CDemoAccount& account)
{
    // A missing name or password reads as JSON null and fails isString, while a missing number
    // takes the default 0 and passes.
    if (!entry.isObject() || !entry["userName"].isString() || !entry["userPass"].isString()
        || !entry.get("userType", 0).isInt() || !entry.get("userid", 0).isInt())
        return false;
    account.m_strUserName = entry["userName"].asString();
    account.m_strUserPass = entry["userPass"].asString();
    account.m_nUserType = entry.get("userType", 0).asInt();
    account.m_nUserId = entry.get("userid", 0).asInt();
    // These defaults use the fields set above, so the order matters: an account with only userName
    // and userPass tracks under those same credentials.
    account.m_strDisplayName = entry.get("displayName", account.m_strUserName).asString();
    account.m_strTrackName = entry.get("trackName", account.m_strUserName).asString();
    account.m_strTrackPass = entry.get("trackPass", account.m_strUserPass).asString();
    account.m_jsonRole = entry.get("role", Json::Value(Json::arrayValue));
    return true;
}

}  // namespace

bool CDemoAccounts::Load(const std::string& strPath, std::string& strError)
{
    std::ifstream file(strPath);
    if (!file) {
        strError = "cannot read the accounts file " + strPath;
        return false;
    }
    Json::CharReaderBuilder builder;
    Json::Value root;
    std::string strParseErrors;
    if (!Json::parseFromStream(builder, file, &root, &strParseErrors) || !root["accounts"].isArray()) {
        strError = strPath + ": not a JSON object with an \"accounts\" array " + strParseErrors;
        return false;
    }
    // Failures up to here leave the previous accounts in place. From here on the list is rebuilt,
    // and a bad entry ends the load with just the entries before it kept.
    m_accounts.clear();
    for (const Json::Value& entry : root["accounts"]) {
        CDemoAccount account;
        if (!readAccount(entry, account)) {
            strError =
                strPath
                + ": an account needs string \"userName\" and \"userPass\" and integer \"userType\" and \"userid\"";
            return false;
        }
        m_accounts.push_back(std::move(account));
    }
    return true;
}

// Only the first account with this name is tried: if two share a userName, the second one's
// password never matches.
const CDemoAccount* CDemoAccounts::FindLogin(const std::string& strName, const std::string& strPass) const
{
    const CDemoAccount* pAccount = FindByName(strName);
    return pAccount && pAccount->m_strUserPass == strPass ? pAccount : nullptr;
}

// Name and password are compared together, so accounts sharing a track name are told apart by
// their passwords, unlike in FindLogin.
const CDemoAccount* CDemoAccounts::FindTracking(const std::string& strName, const std::string& strPass) const
{
    for (const CDemoAccount& account : m_accounts) {
        if (account.m_strTrackName == strName && account.m_strTrackPass == strPass)
            return &account;
    }
    return nullptr;
}

const CDemoAccount* CDemoAccounts::FindByName(const std::string& strName) const
{
    for (const CDemoAccount& account : m_accounts) {
        if (account.m_strUserName == strName)
            return &account;
    }
    return nullptr;
}
