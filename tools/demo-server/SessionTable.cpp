/*
 * Keeps the map from tokens to account names under one mutex and, once KeepIn has set a path,
 * mirrors it in a text file. KeepIn loads the file, Open adds a session and rewrites the file, and
 * UserOf only looks up. Write takes no lock itself: its caller must hold m_mutex, and locking
 * again there would deadlock.
 */
#include "SessionTable.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>

bool CSessionTable::KeepIn(const std::string& strPath, std::string& strError)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Set even when no file exists yet, so that the first Open creates it.
    m_strPath = strPath;
    std::ifstream in(strPath);
    if (!in)
        return true;  // no file yet: no sessions
    std::string strLine;
    while (std::getline(in, strLine)) {
        // The token, one space, the account's name (which may hold spaces).
        const std::string strToken = strLine.substr(0, 32);
        const std::string strName = strLine.size() > 33 ? strLine.substr(33) : std::string();
        // The length is checked first, so reading index 32 is valid. A line of 33 characters has a
        // token and a space but no name, and is refused.
        if (strToken.size() != 32 || strLine[32] != ' ' || strName.empty()) {
            strError = "the sessions file " + strPath + " holds a line that is no session: " + strLine;
            return false;
        }
        m_sessions[strToken] = strName;
    }
    return true;
}

std::string CSessionTable::Open(const std::string& strUserName)
{
    static const char hexDigits[] = "0123456789abcdef";
    std::random_device random;
    std::string strToken;
    // 32 hex digits carry 128 bits and match the token length that KeepIn demands.
    for (int i = 0; i < 32; ++i)
        strToken += hexDigits[random() % 16];
    // Held until the file is written, so that two logins cannot write the temporary file at once.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sessions[strToken] = strUserName;
    Write();
    return strToken;
}

std::string CSessionTable::UserOf(const std::string& strToken) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_sessions.find(strToken);
    return it == m_sessions.end() ? std::string() : it->second;
}

void CSessionTable::Write() const
{
    if (m_strPath.empty())
        return;
    // Written beside and renamed over, so that a server stopped meanwhile
    // leaves the old table or the new one, never half of one.
    const std::string strTemporary = m_strPath + ".new";
    {
        // The inner block closes the stream before the file is renamed.
        std::ofstream out(strTemporary, std::ios::trunc);
        for (const auto& [strToken, strName] : m_sessions)
            out << strToken << ' ' << strName << '\n';
        if (!out.flush()) {
            std::cerr << "demo-server: cannot write the sessions file " << strTemporary << "\n";
            return;
        }
    }
    if (std::rename(strTemporary.c_str(), m_strPath.c_str()) != 0)
        std::cerr << "demo-server: cannot replace the sessions file " << m_strPath << "\n";
}
