#include "platform/CodePage.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

namespace {

// The character set of the locale the environment names, without changing the
// process's own locale.
std::string localeCharset()
{
    std::string strCharset;
    if (const locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0))) {
        if (const char* pszCodeset = nl_langinfo_l(CODESET, locale))
            strCharset = pszCodeset;
        freelocale(locale);
    }
    if (strCharset.empty() || strCharset == "ANSI_X3.4-1968" || strCharset == "ASCII")
        return "UTF-8";
    return strCharset;
}

// The converter's name for a Windows code page number; empty for one that has
// none or is not a narrow encoding.
std::string charsetName(int nCodePage)
{
    if (nCodePage == kSystemCodePage)
        return localeCharset();
    if (nCodePage < 0)
        return {};
    struct CNamed
    {
        int nCodePage;
        const char* pszName;
    };
    static constexpr CNamed named[] = {
        {65001, "UTF-8"},      {54936, "GB18030"},     {20127, "ASCII"},       {20866, "KOI8-R"},
        {21866, "KOI8-U"},     {20932, "EUC-JP"},      {51932, "EUC-JP"},      {51949, "EUC-KR"},
        {28591, "ISO-8859-1"}, {28592, "ISO-8859-2"},  {28593, "ISO-8859-3"},  {28594, "ISO-8859-4"},
        {28595, "ISO-8859-5"}, {28596, "ISO-8859-6"},  {28597, "ISO-8859-7"},  {28598, "ISO-8859-8"},
        {28599, "ISO-8859-9"}, {28603, "ISO-8859-13"}, {28605, "ISO-8859-15"},
    };
    for (const CNamed& n : named)
        if (n.nCodePage == nCodePage)
            return n.pszName;
    // The Windows and DOS code pages (437, 850, 866, 874, 932, 936, 949, 950,
    // 1250 to 1258) go by "CP" and their number. UTF-16 and UTF-32 are no
    // narrow encodings.
    if (nCodePage == 1200 || nCodePage == 1201 || nCodePage == 12000 || nCodePage == 12001)
        return {};
    return "CP" + std::to_string(nCodePage);
}

// Converts all of strIn, or nothing at the first byte or character that does
// not convert.
std::optional<std::string> convert(const std::string& strIn, const std::string& strFrom, const std::string& strTo)
{
    if (strFrom.empty() || strTo.empty())
        return std::nullopt;
    const iconv_t cd = iconv_open(strTo.c_str(), strFrom.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::string strOut(strIn.size() * 2 + 16, '\0');
    char* pIn = const_cast<char*>(strIn.data());
    std::size_t nInLeft = strIn.size();
    std::size_t nDone = 0;
    bool bOk = true;
    // The last round (pIn null) flushes any shift state of the target.
    for (bool bFlushed = false; bOk && !bFlushed;) {
        char* pOut = strOut.data() + nDone;
        std::size_t nOutLeft = strOut.size() - nDone;
        const bool bFlush = nInLeft == 0;
        const std::size_t nResult =
            bFlush ? iconv(cd, nullptr, nullptr, &pOut, &nOutLeft) : iconv(cd, &pIn, &nInLeft, &pOut, &nOutLeft);
        nDone = strOut.size() - nOutLeft;
        if (nResult != static_cast<std::size_t>(-1)) {
            bFlushed = bFlush;
        } else if (errno == E2BIG) {
            strOut.resize(strOut.size() * 2);
        } else {
            bOk = false;  // EILSEQ: not valid or not representable; EINVAL: cut short
        }
    }
    iconv_close(cd);
    if (!bOk)
        return std::nullopt;
    strOut.resize(nDone);
    return strOut;
}

}  // namespace

std::optional<std::string> Utf8ToCodePage(const std::string& strUtf8, int nCodePage)
{
    return convert(strUtf8, "UTF-8", charsetName(nCodePage));
}

std::optional<std::string> CodePageToUtf8(const std::string& strBytes, int nCodePage)
{
    return convert(strBytes, charsetName(nCodePage), "UTF-8");
}
