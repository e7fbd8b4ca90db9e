#include "app/SettingsCodePage.h"

#include "platform/CodePage.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string_view>

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool isAscii(const std::string& strText)
{
    return std::all_of(strText.begin(), strText.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Whether ASCII text means the same in nCodePage: true of the ANSI and Far East
// pages, false of EBCDIC pages and of numbers the system does not know.
bool keepsAscii(int nCodePage)
{
    std::string strAscii;
    for (char c = 0x20; c < 0x7F; ++c)
        strAscii += c;
    strAscii += "\t\r\n";
    return Utf8ToCodePage(strAscii, nCodePage) == strAscii;
}

}  // namespace

int ConfiguredCodePage(const CProfileFile& file)
{
    const std::string strValue = file.GetString("Setting", "CodePage");
    // long long: long has only 32 bits on Windows, where it would saturate at INT_MAX.
    const long long nValue = std::strtoll(strValue.c_str(), nullptr, 10);
    // Out of range is no code page; -1 is one no system knows.
    return nValue < INT_MIN || nValue > INT_MAX ? -1 : static_cast<int>(nValue);
}

int FileCodePage(const CProfileFile& file)
{
    const std::string& strText = file.Text();
    if (std::string_view(strText).substr(0, kUtf8Bom.size()) == kUtf8Bom)
        return kUtf8CodePage;
    const int nConfigured = ConfiguredCodePage(file);
    if (isAscii(strText))
        return nConfigured != kSystemCodePage && keepsAscii(nConfigured) ? nConfigured : kUtf8CodePage;
    return CodePageToUtf8(strText, kUtf8CodePage) ? kUtf8CodePage : nConfigured;
}

std::string DecodeFileValue(const std::string& strBytes, int nFileCodePage)
{
    if (nFileCodePage == kUtf8CodePage)
        return strBytes;
    return CodePageToUtf8(strBytes, nFileCodePage).value_or(strBytes);
}

std::optional<std::string> EncodeFileValue(const std::string& strUtf8, int nFileCodePage)
{
    if (nFileCodePage == kUtf8CodePage)
        return strUtf8;
    return Utf8ToCodePage(strUtf8, nFileCodePage);
}
