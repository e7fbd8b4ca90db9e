#include "platform/StateDirectory.h"

#include <cstdlib>

std::string UserStateDirectory()
{
    // A relative XDG path is to be ignored, as the base-directory rules say.
    if (const char* pszState = std::getenv("XDG_STATE_HOME"); pszState && pszState[0] == '/')
        return pszState;
    if (const char* pszHome = std::getenv("HOME"); pszHome && pszHome[0] == '/')
        return std::string(pszHome) + "/.local/state";
    return {};
}
