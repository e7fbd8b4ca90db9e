/*
 * Converts strictly in both directions with two system calls each: the first measures, the second
 * fills a string of exactly that size.
 */
#include "platform/WideText.h"

#include <windows.h>

#include <climits>

std::optional<std::wstring> Utf8ToWide(const std::string& strUtf8)
{
    // The system call treats a zero length as an error, so empty text is answered here.
    if (strUtf8.empty())
        return std::wstring();
    if (strUtf8.size() > INT_MAX)
        return std::nullopt;
    const int nIn = static_cast<int>(strUtf8.size());
    // The flag makes malformed input fail instead of being replaced by substitute characters.
    const int nWide = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, strUtf8.data(), nIn, nullptr, 0);
    if (nWide <= 0)
        return std::nullopt;
    std::wstring strWide(static_cast<std::size_t>(nWide), L'\0');
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, strUtf8.data(), nIn, strWide.data(), nWide) != nWide)
        return std::nullopt;
    return strWide;
}

std::optional<std::string> WideToUtf8(const std::wstring& strWide)
{
    if (strWide.empty())
        return std::string();
    // One UTF-16 unit becomes at most three UTF-8 bytes, so this limit keeps the byte count within
    // an int.
    if (strWide.size() > INT_MAX / 4)
        return std::nullopt;
    const int nIn = static_cast<int>(strWide.size());
    const int nBytes =
        WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, strWide.data(), nIn, nullptr, 0, nullptr, nullptr);
    if (nBytes <= 0)
        return std::nullopt;
    std::string strUtf8(static_cast<std::size_t>(nBytes), '\0');
    if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, strWide.data(), nIn, strUtf8.data(), nBytes, nullptr,
                            nullptr)
        != nBytes)
        return std::nullopt;
    return strUtf8;
}
