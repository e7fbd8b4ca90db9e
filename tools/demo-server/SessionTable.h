#pragma once

#include <map>
#include <mutex>
#include <string>

// Sessions of the operator site: a random token, given to the browser as the
// cookie TMSSESSION, maps to the name of the account that logged in. With a
// file (--sessions) the table outlives the server: it is read at the start and
// written whenever a session opens, so a restarted server still knows the
// browsers' cookies.
class CSessionTable
{
public:
    static constexpr const char* kCookieName = "TMSSESSION";

    // Keeps the sessions in strPath ("token name" per line), reading those it
    // holds; false with strError when an existing file cannot be read.
    bool KeepIn(const std::string& strPath, std::string& strError);
    std::string Open(const std::string& strUserName);
    // The account name of a token; empty when the token is unknown.
    std::string UserOf(const std::string& strToken) const;

private:
    void Write() const;

    mutable std::mutex m_mutex;
    std::map<std::string, std::string> m_sessions;
    std::string m_strPath;
};
