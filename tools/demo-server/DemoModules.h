#pragma once

#include <string>
#include <vector>

// A module of the operator's system: the number that login replies carry in
// "menuno", the key of its page in the client's Setting.ini, and its caption.
struct CDemoModule
{
    int m_nMenuNo;
    const char* m_pszKey;  // empty for the position module, which has no page here
    const char* m_pszCaption;
};

const std::vector<CDemoModule>& DemoModules();

// The module whose Setting.ini key is strKey (compared without regard to case);
// nullptr when there is none.
const CDemoModule* FindModuleByKey(const std::string& strKey);
