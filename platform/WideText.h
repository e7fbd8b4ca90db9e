#pragma once

#include <optional>
#include <string>

// UTF-8 and the Windows wide-character (UTF-16) form; nothing for text that is
// not valid in its form. Windows only (WideTextWin.cpp).
std::optional<std::wstring> Utf8ToWide(const std::string& strUtf8);
std::optional<std::string> WideToUtf8(const std::wstring& strWide);
