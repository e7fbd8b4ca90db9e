/*
 * Reads the directory from the environment; an unset, empty or unconvertible value gives an empty
 * string.
 */
#include "platform/StateDirectory.h"
#include "platform/WideText.h"

#include <cstdlib>

std::string UserStateDirectory()
{
    const wchar_t* pszLocal = _wgetenv(L"LOCALAPPDATA");
    if (!pszLocal || !pszLocal[0])
        return {};
    return WideToUtf8(pszLocal).value_or(std::string());
}
