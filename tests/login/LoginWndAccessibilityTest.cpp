/*
 * Opens the real login window and reads it through Qt's accessibility interfaces, as a screen
 * reader would. A timer callback, queued before the modal run, collects roles, names, states and
 * values while the window is up and then ends the run. The expectations are checked afterwards on
 * the collected copies. Skin, key directory and program directory are process-wide settings, set
 * before the window is built and undone at the end.
 */
#include "app/SessionRecord.h"
#include "login/LoginWnd.h"
#include "platform/DataProtection.h"
#include "platform/ExeDirectory.h"
#include "skin/controls/SkinEdit.h"
#include "skin/data/RESOURCE.h"
#include "skin/windows/UIKit.h"
#include "support/AccessibleChildren.h"

#include <QAccessible>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The interface belongs to Qt's accessibility cache, so callers must not delete it.
QAccessibleInterface* ifaceOf(CUIWnd& wnd, UINT nID)
{
    return QAccessible::queryAccessibleInterface(wnd.GetDlgItem(nID));
}

}  // namespace

// The login window on the program's skin, walked while it runs: its labels
// are drawn in its background, so every control carries the name the window
// gives it.
TEST(LoginWndAccessibility, EveryControlHasItsRoleAndNameAndThePasswordStaysHidden)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Keeps settings and keys in the temporary directory, away from those of a real installation.
    SetExeDirectoryOverride(dir.path().toStdString());
    SetProtectionKeyDirectory(dir.filePath("keys").toStdString());
    ASSERT_EQ(LoadSkinFromResources("the.xui", "RESOURCE.h", "SkinKitSkin"), 0);

    CSessionRecord session;
    CLoginWnd wnd(session);
    std::vector<RoleName> tree;
    RoleName window;
    QAccessible::State password, submit, serverList;
    std::string strPasswordValue, strPasswordText, strUserType;
    // RunModal blocks, so the window can only be examined from its own event loop; the zero timer
    // fires once that loop runs.
    QTimer::singleShot(0, [&] {
        QAccessibleInterface* pWindow = QAccessible::queryAccessibleInterface(wnd.GetSafeHwnd());
        window = {pWindow->role(), pWindow->text(QAccessible::Name).toStdString()};
        tree = childrenOf(pWindow);
        // A recognisable text, so that any part of it leaking through the value or the text
        // interface can be searched for below.
        qobject_cast<CSkinEdit*>(wnd.GetDlgItem(IDC_EDT_LOGIN_PASSWORD))->setText("geheim-123");
        QAccessibleInterface* pPassword = ifaceOf(wnd, IDC_EDT_LOGIN_PASSWORD);
        password = pPassword->state();
        strPasswordValue = pPassword->text(QAccessible::Value).toStdString();
        if (QAccessibleTextInterface* pText = pPassword->textInterface())
            strPasswordText = pText->text(0, pText->characterCount()).toStdString();
        submit = ifaceOf(wnd, IDC_BTN_LOGIN_SUBMIT)->state();
        serverList = ifaceOf(wnd, IDC_CMB_LOGIN_SERVERLIST)->state();
        strUserType = ifaceOf(wnd, IDC_CMB_LOGIN_USERTYPE)->text(QAccessible::Value).toStdString();
        // Without this RunModal would not return; the code 2 comes back as its result.
        wnd.EndModalWithCode(2);
    });
    EXPECT_EQ(wnd.RunModal(), 2);

    EXPECT_EQ(window, RoleName(QAccessible::Dialog, "用户登录"));
    // The comparison includes the order of the children, so adding or reordering controls in the
    // window changes this list.
    const std::vector<RoleName> expected = {
        {QAccessible::ComboBox, "服务器地址"}, {QAccessible::EditableText, "用户名"},
        {QAccessible::EditableText, "密码"},   {QAccessible::CheckBox, "记住密码"},
        {QAccessible::Button, "设置"},         {QAccessible::Button, "登录"},
        {QAccessible::Button, "关闭"},         {QAccessible::StaticText, ""},  // the error text, empty until a failure
        {QAccessible::ComboBox, "用户类型"},
    };
    EXPECT_EQ(tree, expected);
    EXPECT_TRUE(password.passwordEdit);
    EXPECT_EQ(strPasswordValue.find("geheim"), std::string::npos);
    EXPECT_EQ(strPasswordText.find("geheim"), std::string::npos);
    EXPECT_TRUE(submit.defaultButton);
    EXPECT_TRUE(serverList.editable);
    EXPECT_EQ(strUserType, "普通用户");

    ReleaseSkin();
    SetProtectionKeyDirectory("");
    SetExeDirectoryOverride("");
}
