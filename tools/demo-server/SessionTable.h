#pragma once

#include <map>
#include <mutex>
#include <string>

// Sessions of the operator site: a random token, given to the browser as the
// cookie TMSSESSION, maps to the name of the account that logged in.
class CSessionTable
{
public:
    static constexpr const char* kCookieName = "TMSSESSION";

    std::string Open(const std::string& strUserName);
    // The account name of a token; empty when the token is unknown.
    std::string UserOf(const std::string& strToken) const;

private:
    mutable std::mutex m_mutex;
    std::map<std::string, std::string> m_sessions;
};
