#include "platform/ExeDirectoryWin.h"
#include "platform/ExeDirectorySystem.h"
#include "platform/WideText.h"

#include <windows.h>

std::wstring ModuleFileName(unsigned nInitialSize)
{
    // The path may be longer than MAX_PATH; the system cuts it to the buffer
    // and says so, so the buffer grows until the whole path fits.
    std::wstring strPath(nInitialSize < 1 ? 1 : nInitialSize, L'\0');
    for (;;) {
        const DWORD nSize = static_cast<DWORD>(strPath.size());
        const DWORD nLength = GetModuleFileNameW(nullptr, strPath.data(), nSize);
        if (nLength == 0)
            return {};
        if (nLength < nSize) {
            strPath.resize(nLength);
            return strPath;
        }
        if (strPath.size() >= 32768 * 2)  // beyond the longest path the system allows
            return {};
        strPath.resize(strPath.size() * 2);
    }
}

std::string SystemExeDirectory()
{
    std::wstring strPath = ModuleFileName(MAX_PATH);
    const std::size_t nSlash = strPath.find_last_of(L"\\/");
    if (nSlash == std::wstring::npos)
        return {};
    strPath.resize(nSlash);
    return WideToUtf8(strPath).value_or(std::string());
}
