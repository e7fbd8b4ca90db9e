#include "platform/CodePage.h"
#include "platform/WideText.h"

#include <windows.h>

#include <climits>

namespace {

// Code pages whose conversions take no flags at all (the ISO 2022 and ISCII
// families, UTF-7, symbols).
bool takesNoFlags(UINT nCodePage)
{
    return nCodePage == 42 || (nCodePage >= 50220 && nCodePage <= 50229) || nCodePage == 52936
           || (nCodePage >= 57002 && nCodePage <= 57011) || nCodePage == 65000;
}

// The system's number for the code page; nothing for one it does not know or
// that is no narrow encoding.
std::optional<UINT> systemCodePage(int nCodePage)
{
    if (nCodePage == kSystemCodePage)
        return GetACP();
    if (nCodePage <= 0 || nCodePage == 1200 || nCodePage == 1201 || nCodePage == 12000 || nCodePage == 12001)
        return std::nullopt;
    const auto nSystem = static_cast<UINT>(nCodePage);
    if (!IsValidCodePage(nSystem))
        return std::nullopt;
    return nSystem;
}

std::optional<std::wstring> narrowToWide(const std::string& strBytes, UINT nCodePage)
{
    if (strBytes.empty())
        return std::wstring();
    if (strBytes.size() > INT_MAX)
        return std::nullopt;
    const DWORD dwFlags = takesNoFlags(nCodePage) ? 0 : MB_ERR_INVALID_CHARS;
    const int nIn = static_cast<int>(strBytes.size());
    const int nWide = MultiByteToWideChar(nCodePage, dwFlags, strBytes.data(), nIn, nullptr, 0);
    if (nWide <= 0)
        return std::nullopt;
    std::wstring strWide(static_cast<std::size_t>(nWide), L'\0');
    if (MultiByteToWideChar(nCodePage, dwFlags, strBytes.data(), nIn, strWide.data(), nWide) != nWide)
        return std::nullopt;
    return strWide;
}

std::optional<std::string> wideToNarrow(const std::wstring& strWide, UINT nCodePage)
{
    if (strWide.empty())
        return std::string();
    if (strWide.size() > INT_MAX / 4)
        return std::nullopt;
    // No nearest match ("best fit") may stand in for a character, and the
    // default character must not be needed; UTF-8 and GB18030 represent
    // everything and only refuse broken UTF-16.
    const bool bComplete = nCodePage == CP_UTF8 || nCodePage == 54936;
    const DWORD dwFlags = takesNoFlags(nCodePage) ? 0 : bComplete ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    BOOL bUsedDefault = FALSE;
    BOOL* pUsedDefault = bComplete || takesNoFlags(nCodePage) ? nullptr : &bUsedDefault;
    const int nIn = static_cast<int>(strWide.size());
    const int nBytes = WideCharToMultiByte(nCodePage, dwFlags, strWide.data(), nIn, nullptr, 0, nullptr, pUsedDefault);
    if (nBytes <= 0 || bUsedDefault)
        return std::nullopt;
    std::string strBytes(static_cast<std::size_t>(nBytes), '\0');
    if (WideCharToMultiByte(nCodePage, dwFlags, strWide.data(), nIn, strBytes.data(), nBytes, nullptr, pUsedDefault)
            != nBytes
        || bUsedDefault)
        return std::nullopt;
    // Whatever the flags could not rule out, reading the bytes back does: they
    // must mean exactly the text given.
    if (narrowToWide(strBytes, nCodePage) != strWide)
        return std::nullopt;
    return strBytes;
}

}  // namespace

std::optional<std::string> Utf8ToCodePage(const std::string& strUtf8, int nCodePage)
{
    const std::optional<UINT> nSystem = systemCodePage(nCodePage);
    const std::optional<std::wstring> wide = Utf8ToWide(strUtf8);
    if (!nSystem || !wide)
        return std::nullopt;
    return wideToNarrow(*wide, *nSystem);
}

std::optional<std::string> CodePageToUtf8(const std::string& strBytes, int nCodePage)
{
    const std::optional<UINT> nSystem = systemCodePage(nCodePage);
    if (!nSystem)
        return std::nullopt;
    const std::optional<std::wstring> wide = narrowToWide(strBytes, *nSystem);
    if (!wide)
        return std::nullopt;
    return WideToUtf8(*wide);
}
