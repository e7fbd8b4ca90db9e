/*
 * Tells protected texts by their leading mark alone; a marked text that does not unprotect becomes
 * an empty password, never the stored characters.
 */
#include "platform/DataProtection.h"
#include "platform/ProtectionMarks.h"

bool IsProtectedText(const std::string& strText)
{
    const std::string_view text = strText;
    return text.substr(0, kSodiumMark.size()) == kSodiumMark || text.substr(0, kWindowsMark.size()) == kWindowsMark;
}

std::string RememberedPassword(const std::string& strStored)
{
    return IsProtectedText(strStored) ? UnprotectText(strStored).value_or(std::string()) : strStored;
}
