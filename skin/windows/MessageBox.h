#pragma once

#include "skin/windows/WinDefs.h"

#include <functional>
#include <string>

inline constexpr UINT MB_OK = 0x0;
inline constexpr UINT MB_YESNO = 0x4;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Shows a modal message box with the application's name as its caption and
// returns the button pressed (IDOK, IDYES or IDNO).
int AfxMessageBox(const std::string& strText, UINT nType = MB_OK);

// Tests answer message boxes through this hook instead of a window; an empty
// function restores the real boxes.
using MessageBoxHook = std::function<int(const std::string& strText, UINT nType)>;
void SetMessageBoxHook(MessageBoxHook hook);
