/*
 * Drives the real main window against the demo server and checks three things: the module row an
 * ordinary user gets, the fixed row of an administrator followed by two logouts, and the error
 * page after a failed load. Widget state is checked directly once a login or click returns, while
 * page loads are confirmed by polling the server's request log or the browser's address, because
 * they finish later.
 */
#include "MainWndFixture.h"

#include "main/MonitorWnd.h"
#include "skin/controls/SkinHtmlCtrl.h"
#include "skin/controls/SkinStatic.h"
#include "skin/windows/WindowlessCtrl.h"

#include <array>

TEST_F(MainWndEndToEnd, OrdinaryUserGetsThePermittedModulesAndTheirPagesWithTheSessionCookie)
{
    CreateAndShow("zhangsan", "demo123", 0);
    // The content placeholder stays hidden, so it never started a browser view.
    EXPECT_FALSE(qobject_cast<CSkinHtmlCtrl*>(m_wnd.GetDlgItem(IDC_HTMLCTRL_INFO))->HasView());
    EXPECT_EQ(qobject_cast<CSkinStatic*>(m_wnd.GetDlgItem(IDC_STA_USER_NAME))->Text(), "zhangsan");

    // The role permits, in order: tasks, data entry, position, reports, equipment.
    const UINT row[] = {IDC_RAD_MENU_RENWUDAN, IDC_RAD_MENU_XINXILURU, IDC_RAD_MENU_WEIZHI, IDC_RAD_MENU_BAOBIAO,
                        IDC_RAD_MENU_SHEBEI};
    // Slots are 81 pixels apart and buttons 80 wide, leaving a one-pixel gap: the fourth button (i
    // = 3) starts at x = 243.
    for (int i = 0; i < 5; ++i) {
        CSkinButton* p = Button(row[i]);
        EXPECT_TRUE(p->isVisible() && p->isEnabled()) << row[i];
        EXPECT_EQ(p->geometry(), QRect(81 * i, 28, 80, 75)) << row[i];
    }
    EXPECT_FALSE(Button(IDC_RAD_MENU_NEWXIANGMU)->isVisible());
    EXPECT_TRUE(m_wnd.GetWindowlessCtrl(IDC_WL_PIC_MENU_LINE_5)->IsShown());
    EXPECT_FALSE(m_wnd.GetWindowlessCtrl(IDC_WL_PIC_MENU_LINE_6)->IsShown());
    EXPECT_TRUE(Button(IDC_RAD_MENU_RENWUDAN)->isChecked());

    EXPECT_TRUE(SawRequest([](const QJsonObject& l) {
        return l["path"] == "/tms/module/renwudan.do" && l["method"] == "GET" && HasSessionCookie(l);
    }));
    Button(IDC_RAD_MENU_BAOBIAO)->click();
    EXPECT_TRUE(SawRequest([](const QJsonObject& l) {
        return l["path"] == "/tms/module/baobiao.do" && Query(l, "period") == "month" && HasSessionCookie(l);
    }));

    // The position module shows the monitor window with the tracking page.
    Button(IDC_RAD_MENU_WEIZHI)->click();
    EXPECT_TRUE(m_wnd.m_pMonitorWnd->GetSafeHwnd()->isVisible());
    EXPECT_FALSE(m_wnd.m_wndBrowser.IsWindowVisible());
    // The user name here is the tracking account from the login reply, not the typed "zhangsan";
    // status 200 shows that the server accepted its password too.
    EXPECT_TRUE(SawRequest([](const QJsonObject& l) {
        return l["path"] == "/trakora/trakweb/jsp/AutomaticLogin.jsp" && Query(l, "uName") == "zs_gps"
               && Query(l, "uType") == "100" && l["status"].toInt() == 200;
    }));
    EXPECT_EQ(m_wnd.m_pMonitorWnd->GetSafeHwnd()->geometry(), m_wnd.m_wndBrowser.GetSafeHwnd()->geometry());
}

TEST_F(MainWndEndToEnd, AdministratorGetsTheFixedRowAndALogoutLogsInAnotherUser)
{
    CreateAndShow("admin", "admin123", 1);
    for (std::size_t i = 0; i < 11; ++i) {
        const UINT nID = std::array<UINT, 11>{1006, 1007, 1009, 1011, 1019, 1020, 1021, 1022, 1023, 1024, 1025}[i];
        EXPECT_EQ(Button(nID)->geometry().topLeft(), QPoint(81 * static_cast<int>(i), 28)) << nID;
        // The two disabled modules keep their slots, so the buttons after them do not move up; the
        // last one (i = 10) sits at x = 810.
        EXPECT_EQ(Button(nID)->isEnabled(), nID != IDC_RAD_MENU_XIANGMU && nID != IDC_RAD_MENU_SHEBEI) << nID;
    }
    EXPECT_TRUE(Button(IDC_RAD_MENU_XINXILURU)->isChecked());
    EXPECT_TRUE(SawRequest([](const QJsonObject& l) { return l["path"] == "/tms/module/xinxiluru.do"; }));

    // Log out and in as an ordinary user without any permitted module.
    LogInWhenAsked("lisi", "demo123", 0);
    // The click returns only after the next login has ended, so the answers for the login window
    // must be queued before it.
    Button(IDC_BTN_ZHUXIAO)->click();
    EXPECT_EQ(qobject_cast<CSkinStatic*>(m_wnd.GetDlgItem(IDC_STA_USER_NAME))->Text(), "lisi");
    for (UINT nID : {1006u, 1007u, 1021u, 1025u})
        EXPECT_FALSE(Button(nID)->isVisible()) << nID;

    // Escape at the login after a logout closes the main window.
    LogInWhenAsked("", "", -1);
    // User type -1 makes the queued answer press Escape instead of submitting.
    Button(IDC_BTN_ZHUXIAO)->click();
    EXPECT_FALSE(m_wnd.IsWindow());
}

TEST_F(MainWndEndToEnd, AFailedModulePageShowsTheErrorPage)
{
    CreateAndShow("admin", "admin123", 1);
    m_wnd.m_wndBrowser.Navigate2("http://127.0.0.1:9/unreachable.do");
    // The error page is loaded from this test's temporary directory, so only the end of its path
    // can be compared.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return QUrl(QString::fromStdString(m_wnd.m_wndBrowser.CurrentUrl())).path().endsWith("/error.htm"); },
        20000))
        << m_wnd.m_wndBrowser.CurrentUrl();
}
