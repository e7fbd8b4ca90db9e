#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The message numbers, styles and commands that the kit's windows speak. The
// values are those of the desktop platform the client was first written for, so
// that skins, handlers and tests read the same on every system.

using UINT = unsigned int;
using DWORD = std::uint32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_SYSCOMMAND = 0x0112;
inline constexpr UINT WM_DROPFILES = 0x0233;

inline constexpr UINT BN_CLICKED = 0;
// A combo box's selection was changed by the user (keys or the list).
inline constexpr UINT CBN_SELCHANGE = 1;

// WM_SIZE kinds.
inline constexpr UINT SIZE_RESTORED = 0;
inline constexpr UINT SIZE_MINIMIZED = 1;
inline constexpr UINT SIZE_MAXIMIZED = 2;

// WM_SYSCOMMAND commands.
inline constexpr UINT SC_MINIMIZE = 0xF020;
inline constexpr UINT SC_MAXIMIZE = 0xF030;
inline constexpr UINT SC_CLOSE = 0xF060;
inline constexpr UINT SC_RESTORE = 0xF120;

// ShowWindow commands.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_SHOW = 5;

// Window styles.
inline constexpr DWORD WS_POPUP = 0x80000000u;
inline constexpr DWORD WS_CHILD = 0x40000000u;
inline constexpr DWORD WS_VISIBLE = 0x10000000u;
inline constexpr DWORD WS_CLIPSIBLINGS = 0x04000000u;
inline constexpr DWORD WS_CLIPCHILDREN = 0x02000000u;
inline constexpr DWORD WS_SYSMENU = 0x00080000u;
inline constexpr DWORD WS_MINIMIZEBOX = 0x00020000u;
inline constexpr DWORD WS_MAXIMIZEBOX = 0x00010000u;

// Modal end codes.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

inline constexpr std::uint16_t LOWORD(WPARAM w)
{
    return static_cast<std::uint16_t>(w & 0xFFFF);
}
inline constexpr std::uint16_t HIWORD(WPARAM w)
{
    return static_cast<std::uint16_t>((w >> 16) & 0xFFFF);
}
inline constexpr WPARAM MAKEWPARAM(UINT lo, UINT hi)
{
    return (WPARAM(hi & 0xFFFF) << 16) | WPARAM(lo & 0xFFFF);
}
inline constexpr LPARAM MAKELPARAM(int lo, int hi)
{
    return static_cast<LPARAM>((std::uint32_t(hi & 0xFFFF) << 16) | std::uint32_t(lo & 0xFFFF));
}

// What a window's creation handler receives.
struct CREATESTRUCT
{
    DWORD style = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    UINT nID = 0;
};

// What WM_DROPFILES carries (its wParam points to it, for the handler's call
// only): the local files dropped on a window that accepts files, as the paths
// the drop named them by (UTF-8, in the drop's order), and the drop point in
// the window's client coordinates. Nothing is opened or read.
struct CDropFiles
{
    std::vector<std::string> vecPaths;
    int x = 0, y = 0;
};
using HDROP = const CDropFiles*;
