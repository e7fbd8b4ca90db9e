/*
 * Decides from a small text file, read anew at each call, whether the next page fails and with
 * what status. The mutex guards the countdown, which concurrent requests share.
 */
#include "FaultFile.h"

#include <fstream>
#include <iterator>
#include <sstream>

int CFaultFile::NextStatus()
{
    if (m_strPath.empty())
        return 0;
    std::ifstream in(m_strPath);
    const std::string strText((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream fields(strText);
    int nStatus = 0;
    int nCount = -1;
    if (!(fields >> nStatus) || nStatus < 400 || nStatus > 599)
        return 0;
    if (!(fields >> nCount) || nCount < 0)
        nCount = -1;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Only changed text restarts the count: "503 2" gives 503 twice, then 0.
    if (strText != m_strSeen) {
        m_strSeen = strText;
        m_nLeft = nCount;
    }
    if (m_nLeft == 0)
        return 0;
    if (m_nLeft > 0)
        --m_nLeft;
    return nStatus;
}
