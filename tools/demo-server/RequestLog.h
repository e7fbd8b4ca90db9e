#pragma once

#include <httplib.h>

#include <fstream>
#include <mutex>
#include <string>

// Writes one JSON line per request handled, to standard output or to a file:
// {"site", "method", "path", "query", "form", "cookies", "agent", "status"}.
// "query", "form" and "cookies" are arrays of [name, value] pairs in the order
// sent; the form is the decoded urlencoded body. The values of "uPass" in a
// query and of "userPass" in a form are masked, so that no password lands in
// the log.
class CRequestLog
{
public:
    // An empty path means standard output; a file is appended to.
    bool Open(const std::string& strPath);
    void Write(const char* pszSite, const httplib::Request& request, const httplib::Response& response);

private:
    std::mutex m_mutex;
    std::ofstream m_file;
    bool m_bToFile = false;
};
