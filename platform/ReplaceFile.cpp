/*
 * Recognises a temporary name by length, then prefix, then its six random characters.
 */
#include "platform/ReplaceFile.h"

#include <cctype>

bool IsReplaceTemporaryName(const std::string& strName, const std::string& strFileName)
{
    const std::string strPrefix = strFileName + kReplaceTempMark;
    if (strName.size() != strPrefix.size() + kReplaceTempRandomChars
        || strName.compare(0, strPrefix.size(), strPrefix) != 0)
        return false;
    for (std::size_t i = strPrefix.size(); i < strName.size(); ++i) {
        // isalnum needs a non-negative value, and a plain char may hold negative bytes.
        if (!std::isalnum(static_cast<unsigned char>(strName[i])))
            return false;
    }
    return true;
}
