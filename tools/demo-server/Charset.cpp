/*
 * Wraps iconv so that callers get a whole converted string or nothing. Each call opens and closes
 * its own descriptor, so no state is shared between calls.
 */
#include "Charset.h"

#include <iconv.h>

std::optional<std::string> ConvertCharset(const std::string& strText, const std::string& strFrom,
                                          const std::string& strTo)
{
    const iconv_t cd = iconv_open(strTo.c_str(), strFrom.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    // Room for four output bytes per input byte plus 16, so 3 bytes get 28. Output that outgrew it
    // would make iconv fail.
    std::string strOut(strText.size() * 4 + 16, '\0');
    char* pIn = const_cast<char*>(strText.data());
    std::size_t nInLeft = strText.size();
    char* pOut = strOut.data();
    std::size_t nOutLeft = strOut.size();
    // The second call, without input, writes out any closing shift sequence of a stateful
    // character set; it runs only if the text itself converted.
    const bool bOk = iconv(cd, &pIn, &nInLeft, &pOut, &nOutLeft) != static_cast<std::size_t>(-1)
                     && iconv(cd, nullptr, nullptr, &pOut, &nOutLeft) != static_cast<std::size_t>(-1);
    iconv_close(cd);
    if (!bOk)
        return std::nullopt;
    strOut.resize(strOut.size() - nOutLeft);
    return strOut;
}

bool CharsetsConvert(const std::string& strFrom, const std::string& strTo)
{
    const iconv_t cd = iconv_open(strTo.c_str(), strFrom.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    iconv_close(cd);
    return true;
}
