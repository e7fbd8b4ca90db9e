#include "SessionTable.h"

#include <random>

std::string CSessionTable::Open(const std::string& strUserName)
{
    static const char hexDigits[] = "0123456789abcdef";
    std::random_device random;
    std::string strToken;
    for (int i = 0; i < 32; ++i)
        strToken += hexDigits[random() % 16];
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sessions[strToken] = strUserName;
    return strToken;
}

std::string CSessionTable::UserOf(const std::string& strToken) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_sessions.find(strToken);
    return it == m_sessions.end() ? std::string() : it->second;
}
