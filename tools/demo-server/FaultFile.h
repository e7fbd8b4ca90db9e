#pragma once

#include <mutex>
#include <string>

// Module pages that fail on purpose, for trying how the client rides out a
// server in trouble (--fault-file FILE). While the file holds "STATUS" (400 to
// 599) every module page and the tracking page answer that status; "STATUS N"
// answers it to the next N of them after the file was so written, then the
// pages answer as usual again. An absent or empty file fails nothing. The file
// is read at every page request, so a test changes it while the server runs.
class CFaultFile
{
public:
    void SetPath(const std::string& strPath) { m_strPath = strPath; }
    // The status the next page is to answer with, or 0 for its own answer.
    int NextStatus();

private:
    std::mutex m_mutex;
    std::string m_strPath;
    std::string m_strSeen;  // the file's text when last read
    int m_nLeft = -1;       // answers left to fail for it; -1 while it fails them all
};
