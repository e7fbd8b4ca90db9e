#pragma once

#include <optional>
#include <string>

// Text in a narrow code page, for the servers that expect the bytes of one (the
// operators' servers were written for clients on Chinese Windows, code page
// 936). The program itself keeps all text in UTF-8; these functions convert at
// its edges (form values, tracking address, Setting.ini as read from disk).
//
// Code pages are numbered as Windows numbers them: 936 (GBK), 54936 (GB18030),
// 950 (Big5), 932, 949, 1250 to 1258, 28591 and the like (ISO 8859), 20127
// (ASCII), 65001 (UTF-8). kSystemCodePage is the system's narrow encoding: the
// ANSI code page on Windows; elsewhere the character set of the locale that the
// environment names (LC_ALL, LC_CTYPE, LANG), where the plain C locale counts
// as UTF-8, as Qt 6 takes it.
inline constexpr int kSystemCodePage = 0;
inline constexpr int kUtf8CodePage = 65001;

// The UTF-8 text in the code page. Nothing when the text is not valid UTF-8,
// holds a character that the code page cannot represent (no replacement and no
// nearest match is ever sent instead), or the system does not know the code page.
std::optional<std::string> Utf8ToCodePage(const std::string& strUtf8, int nCodePage);

// The code page's bytes as UTF-8. Nothing when they are not valid in that code
// page or the system does not know it.
std::optional<std::string> CodePageToUtf8(const std::string& strBytes, int nCodePage);
