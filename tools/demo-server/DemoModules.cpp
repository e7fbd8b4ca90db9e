/*
 * Holds the fixed table of modules, built on first use and kept for the program's life, so
 * pointers to its entries stay valid. The key lookup scans it in order.
 */
#include "DemoModules.h"

#include <strings.h>

const std::vector<CDemoModule>& DemoModules()
{
    static const std::vector<CDemoModule> modules = {
        {100000, "Xinxiluru", "信息录入"},  {100100, "Zhuangliao", "装料区域"}, {100200, "Xieliao", "卸料区域"},
        {100300, "Newxiangmu", "项目管理"}, {100400, "RenWuDan", "任务管理"},   {100500, "DiaoDu", "调度管理"},
        {100600, "", "位置管理"},           {100700, "Baobiao", "统计报表"},    {100800, "Jiankong", "项目监控"},
        {100900, "ZhangHao", "账号管理"},   {1010001, "SheBei", "设备检测"},
    };
    return modules;
}

const CDemoModule* FindModuleByKey(const std::string& strKey)
{
    for (const CDemoModule& module : DemoModules()) {
        // Entries with an empty key are skipped; otherwise an empty strKey would match the
        // position module.
        if (*module.m_pszKey && strcasecmp(module.m_pszKey, strKey.c_str()) == 0)
            return &module;
    }
    return nullptr;
}
