#pragma once

#include "skin/WinDefs.h"

#include <array>

// The eleven modules of the main window: the menu number that a login reply's
// "role" entries carry, the module button and its separator slot order.
struct CModule
{
    int nMenuNo;
    UINT nButtonID;
};

// In menu-number order.
inline constexpr std::array<CModule, 11> kModules{{
    {100000, 1006},   // IDC_RAD_MENU_XINXILURU
    {100100, 1009},   // IDC_RAD_MEBU_ZHUANGLIAO
    {100200, 1011},   // IDC_RAD_MENU_XIELIAO
    {100300, 1007},   // IDC_RAD_MENU_NEWXIANGMU
    {100400, 1019},   // IDC_RAD_MENU_RENWUDAN
    {100500, 1020},   // IDC_RAD_MENU_DIAODU
    {100600, 1021},   // IDC_RAD_MENU_WEIZHI
    {100700, 1023},   // IDC_RAD_MENU_BAOBIAO
    {100800, 1022},   // IDC_RAD_MENU_XIANGMU
    {100900, 1025},   // IDC_RAD_ZHANGHAO
    {1010001, 1024},  // IDC_RAD_MENU_SHEBEI
}};

// The module buttons in the administrator's fixed order, which is also the
// order in which they are hidden.
inline constexpr std::array<UINT, 11> kButtonOrder{1006, 1007, 1009, 1011, 1019, 1020, 1021, 1022, 1023, 1024, 1025};

// Separator k (from 1) follows button slot k - 1.
inline constexpr std::array<UINT, 11> kSeparators{1029, 1008, 1010, 1012, 1013, 1014, 1015, 1016, 1017, 1018, 1030};

// The top of every button slot: under the 28-pixel title band.
inline constexpr int kMenuTop = 28;
