#pragma once

#include "app/SessionRecord.h"
#include "skin/data/RESOURCE.h"
#include "skin/windows/WinDefs.h"

#include <array>
#include <string>

// The eleven modules of the main window, one row each: everything the settings
// reader, the main window's message map and the menu layout know of a module.
struct CModule
{
    int nMenuNo;        // what a login reply's "role" entries carry in "menuno"
    UINT nButtonID;     // the module's button in the skin
    int nAdminSlot;     // its slot in the administrator's fixed row, also the order of hiding
    bool bAdminUsable;  // enabled in the administrator's row
    // Key of the module's page path in section "URL" of Setting.ini, and the
    // session record's field that holds it; none for the position module, which
    // shows the tracking application instead of a page.
    const char* pszUrlKey;
    std::string CSessionRecord::*pPath;
};

// In menu-number order. The project-monitoring button (IDC_RAD_MENU_XIANGMU,
// 项目监控) opens the monitoring page, whose key is "Jiankong"; project
// management is IDC_RAD_MENU_NEWXIANGMU.
inline constexpr std::array<CModule, 11> kModules{{
    {100000, IDC_RAD_MENU_XINXILURU, 0, true, "Xinxiluru", &CSessionRecord::m_strPathXinxiluru},
    {100100, IDC_RAD_MEBU_ZHUANGLIAO, 2, true, "Zhuangliao", &CSessionRecord::m_strPathZhuangliao},
    {100200, IDC_RAD_MENU_XIELIAO, 3, true, "Xieliao", &CSessionRecord::m_strPathXieliao},
    {100300, IDC_RAD_MENU_NEWXIANGMU, 1, true, "Newxiangmu", &CSessionRecord::m_strPathNewxiangmu},
    {100400, IDC_RAD_MENU_RENWUDAN, 4, true, "RenWuDan", &CSessionRecord::m_strPathRenWuDan},
    {100500, IDC_RAD_MENU_DIAODU, 5, true, "DiaoDu", &CSessionRecord::m_strPathDiaoDu},
    {100600, IDC_RAD_MENU_WEIZHI, 6, true, nullptr, nullptr},
    {100700, IDC_RAD_MENU_BAOBIAO, 8, true, "Baobiao", &CSessionRecord::m_strPathBaobiao},
    {100800, IDC_RAD_MENU_XIANGMU, 7, false, "Jiankong", &CSessionRecord::m_strPathJiankong},
    {100900, IDC_RAD_ZHANGHAO, 10, true, "ZhangHao", &CSessionRecord::m_strPathZhangHao},
    {1010001, IDC_RAD_MENU_SHEBEI, 9, false, "SheBei", &CSessionRecord::m_strPathSheBei},
}};

// Separator k (from 1) follows button slot k - 1.
inline constexpr std::array<UINT, 11> kSeparators{
    IDC_WL_PIC_MENU_LINE_1, IDC_WL_PIC_MENU_LINE_2,  IDC_WL_PIC_MENU_LINE_3, IDC_WL_PIC_MENU_LINE_4,
    IDC_WL_PIC_MENU_LINE_5, IDC_WL_PIC_MENU_LINE_6,  IDC_WL_PIC_MENU_LINE_7, IDC_WL_PIC_MENU_LINE_8,
    IDC_WL_PIC_MENU_LINE_9, IDC_WL_PIC_MENU_LINE_10, IDC_WL_PIC_MENU_LINE_11};

// The module in the administrator's slot n (0 to 10).
constexpr const CModule& ModuleInAdminSlot(int nSlot)
{
    for (const CModule& m : kModules)
        if (m.nAdminSlot == nSlot)
            return m;
    return kModules.front();
}

// Every administrator slot is taken by exactly one module.
static_assert([] {
    for (int n = 0; n < static_cast<int>(kModules.size()); ++n) {
        int nTaken = 0;
        for (const CModule& m : kModules)
            nTaken += m.nAdminSlot == n ? 1 : 0;
        if (nTaken != 1)
            return false;
    }
    return true;
}());
