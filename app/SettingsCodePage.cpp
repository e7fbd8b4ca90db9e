#include "app/SettingsCodePage.h"

#include "platform/CodePage.h"

#include <climits>
#include <cstdlib>
#include <string_view>

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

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
    if (std::string_view(strText).substr(0, kUtf8Bom.size()) == kUtf8Bom
        || CodePageToUtf8(strText, kUtf8CodePage).has_value())
        return kUtf8CodePage;
    return ConfiguredCodePage(file);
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
