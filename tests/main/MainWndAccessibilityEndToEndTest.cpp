#include "MainWndFixture.h"
#include "support/AccessibleChildren.h"

#include <QAccessible>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace {

// The module buttons in the administrator's row, with their captions.
const std::array<std::pair<UINT, const char*>, 11> kModuleButtons = {{
    {IDC_RAD_MENU_XINXILURU, "信息录入"},
    {IDC_RAD_MENU_NEWXIANGMU, "项目管理"},
    {IDC_RAD_MEBU_ZHUANGLIAO, "装料区域"},
    {IDC_RAD_MENU_XIELIAO, "卸料区域"},
    {IDC_RAD_MENU_RENWUDAN, "任务管理"},
    {IDC_RAD_MENU_DIAODU, "调度管理"},
    {IDC_RAD_MENU_WEIZHI, "位置管理"},
    {IDC_RAD_MENU_XIANGMU, "项目监控"},
    {IDC_RAD_MENU_BAOBIAO, "统计报表"},
    {IDC_RAD_MENU_SHEBEI, "设备检测"},
    {IDC_RAD_ZHANGHAO, "账号管理"},
}};

}  // namespace

// The main window of a logged-in administrator, walked as assistive
// technology sees it.
TEST_F(MainWndEndToEnd, AccessibilityTreeNamesEveryControlAndFollowsTheChosenModule)
{
    CreateAndShow("admin", "admin123", 1);
    QAccessibleInterface* pWindow = QAccessible::queryAccessibleInterface(m_wnd.GetSafeHwnd());
    ASSERT_NE(pWindow, nullptr);
    EXPECT_EQ(pWindow->role(), QAccessible::Window);
    EXPECT_EQ(pWindow->text(QAccessible::Name).toStdString(), "Tarvik_client");

    // Every skin control is there once with its role and name (besides them
    // the window holds its browser control and the monitor window).
    std::vector<std::pair<RoleName, int>> expected = {
        {{QAccessible::StaticText, "Velmora"}, 1}, {{QAccessible::Button, "Minimize"}, 1},
        {{QAccessible::CheckBox, "Maximize"}, 1},  {{QAccessible::Button, "Close"}, 1},
        {{QAccessible::StaticText, "admin"}, 1},   {{QAccessible::Button, "注销用户"}, 1},
        {{QAccessible::Graphic, ""}, 12},  // the logo and the eleven separators
    };
    for (const auto& [nID, pszCaption] : kModuleButtons)
        expected.push_back({{QAccessible::RadioButton, pszCaption}, 1});
    const std::vector<RoleName> tree = childrenOf(pWindow);
    for (const auto& [roleName, nCount] : expected)
        EXPECT_EQ(std::count(tree.begin(), tree.end(), roleName), nCount) << roleName.second;
    // The maximise box is a check box; showing the window maximised sends no
    // maximise command, so it is not checked yet.
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(Button(IDC_CHK_MAX))->state().checkable);

    // The module buttons are checkable; the open module's is checked, the
    // modules the administrator cannot use are unavailable.
    auto moduleStates = [this] {
        std::vector<std::string> checked;
        for (const auto& [nID, pszCaption] : kModuleButtons) {
            const QAccessible::State s = QAccessible::queryAccessibleInterface(Button(nID))->state();
            EXPECT_TRUE(s.checkable) << pszCaption;
            EXPECT_EQ(s.disabled, nID == IDC_RAD_MENU_XIANGMU || nID == IDC_RAD_MENU_SHEBEI) << pszCaption;
            if (s.checked)
                checked.push_back(pszCaption);
        }
        return checked;
    };
    EXPECT_EQ(moduleStates(), std::vector<std::string>{"信息录入"});
    QAccessible::queryAccessibleInterface(Button(IDC_RAD_MENU_BAOBIAO))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(moduleStates(), std::vector<std::string>{"统计报表"});
    EXPECT_TRUE(SawRequest([](const QJsonObject& l) { return l["path"] == "/tms/module/baobiao.do"; }));
}
