// The main window's life against the demo server: resizes, logins after a
// logout, the position module's loads, failed pages, the module buttons' pages
// and Escape at the first login.

#include "MainWndFixture.h"

#include "app/ClientApp.h"
#include "main/MonitorWnd.h"
#include "skin/controls/SkinStatic.h"

#include <QCoreApplication>

namespace {

const QString kTrackingPath = QStringLiteral("/trakora/trakweb/jsp/AutomaticLogin.jsp");

QWidget* Monitor(CMainWnd& wnd)
{
    return wnd.m_pMonitorWnd ? wnd.m_pMonitorWnd->GetSafeHwnd() : nullptr;
}

}  // namespace

// Resizing relays an ordinary user's row in the same slots and keeps the
// browser and the monitor window over the content area; it opens no module
// again and leaves the user's choice alone.
TEST_F(MainWndEndToEnd, AResizeRelaysAnOrdinaryUsersRowWithoutReopeningAModule)
{
    CreateAndShow("zhangsan", "demo123", 0);
    ASSERT_TRUE(SawRequest([](const QJsonObject& l) { return l["path"] == "/tms/module/renwudan.do"; }));
    Button(IDC_RAD_MENU_BAOBIAO)->click();
    ASSERT_TRUE(SawRequest([](const QJsonObject& l) { return l["path"] == "/tms/module/baobiao.do"; }));

    const UINT row[] = {IDC_RAD_MENU_RENWUDAN, IDC_RAD_MENU_XINXILURU, IDC_RAD_MENU_WEIZHI, IDC_RAD_MENU_BAOBIAO,
                        IDC_RAD_MENU_SHEBEI};
    m_wnd.ShowWindow(SW_SHOWNORMAL);
    for (const QSize size : {QSize(1100, 700), QSize(1400, 800)}) {
        SCOPED_TRACE(size.width());
        m_wnd.MoveWindow(QRect(QPoint(20, 20), size));
        QCoreApplication::processEvents();
        ASSERT_EQ(m_wnd.GetClientRect().size(), size);
        for (int i = 0; i < 5; ++i) {
            EXPECT_TRUE(Button(row[i])->isVisible()) << row[i];
            EXPECT_EQ(Button(row[i])->geometry(), QRect(81 * i, 28, 80, 75)) << row[i];
        }
        EXPECT_FALSE(Button(IDC_RAD_MENU_NEWXIANGMU)->isVisible());
        const QRect content = m_wnd.GetDlgItem(IDC_HTMLCTRL_INFO)->geometry();
        EXPECT_EQ(m_wnd.m_wndBrowser.GetSafeHwnd()->geometry(), content);
        EXPECT_EQ(Monitor(m_wnd)->geometry(), content);
        EXPECT_TRUE(Button(IDC_RAD_MENU_BAOBIAO)->isChecked());
        EXPECT_TRUE(m_wnd.m_wndBrowser.IsWindowVisible());
    }

    // While the position module is selected, resizes keep the monitor window up.
    Button(IDC_RAD_MENU_WEIZHI)->click();
    m_wnd.MoveWindow(QRect(20, 20, 1200, 760));
    QCoreApplication::processEvents();
    EXPECT_TRUE(Monitor(m_wnd)->isVisible());
    EXPECT_FALSE(m_wnd.m_wndBrowser.IsWindowVisible());

    // A page requested after the resizes comes after anything they requested.
    Button(IDC_RAD_MENU_XINXILURU)->click();
    ASSERT_TRUE(SawRequest([](const QJsonObject& l) { return l["path"] == "/tms/module/xinxiluru.do"; }));
    EXPECT_EQ(CountRequests("/tms/module/renwudan.do"), 1);
    EXPECT_EQ(CountRequests("/tms/module/baobiao.do"), 1);
}

// An administrator's row is laid out once per login: a resize leaves the user's
// choice checked and opens nothing.
TEST_F(MainWndEndToEnd, AResizeLeavesAnAdministratorsRowAlone)
{
    CreateAndShow("admin", "admin123", 1);
    ASSERT_TRUE(SawRequest([](const QJsonObject& l) { return l["path"] == "/tms/module/xinxiluru.do"; }));
    Button(IDC_RAD_MENU_DIAODU)->click();
    ASSERT_TRUE(SawRequest([](const QJsonObject& l) { return l["path"] == "/tms/module/diaodu.do"; }));
    m_wnd.ShowWindow(SW_SHOWNORMAL);
    m_wnd.MoveWindow(QRect(20, 20, 1100, 700));
    QCoreApplication::processEvents();
    EXPECT_TRUE(Button(IDC_RAD_MENU_DIAODU)->isChecked());
    EXPECT_FALSE(Button(IDC_RAD_MENU_XINXILURU)->isChecked());
    EXPECT_EQ(m_wnd.m_wndBrowser.GetSafeHwnd()->geometry(), m_wnd.GetDlgItem(IDC_HTMLCTRL_INFO)->geometry());

    Button(IDC_RAD_MENU_XIELIAO)->click();
    ASSERT_TRUE(SawRequest([](const QJsonObject& l) { return l["path"] == "/tms/module/xieliao.do"; }));
    EXPECT_EQ(CountRequests("/tms/module/xinxiluru.do"), 1);
}

// After a logout the next login opens its first permitted module once; the
// first resize of that login does not open it again.
TEST_F(MainWndEndToEnd, ANewLoginOpensItsFirstModuleOnce)
{
    CreateAndShow("admin", "admin123", 1);
    ASSERT_TRUE(SawRequest([](const QJsonObject& l) { return l["path"] == "/tms/module/xinxiluru.do"; }));

    LogInWhenAsked("zhangsan", "demo123", 0);
    Button(IDC_BTN_ZHUXIAO)->click();
    ASSERT_TRUE(SawRequest([](const QJsonObject& l) { return l["path"] == "/tms/module/renwudan.do"; }));
    EXPECT_TRUE(Button(IDC_RAD_MENU_RENWUDAN)->isChecked());
    m_wnd.ShowWindow(SW_SHOWNORMAL);
    m_wnd.MoveWindow(QRect(20, 20, 1100, 700));
    QCoreApplication::processEvents();

    Button(IDC_RAD_MENU_SHEBEI)->click();
    ASSERT_TRUE(SawRequest([](const QJsonObject& l) { return l["path"] == "/tms/module/shebei.do"; }));
    EXPECT_EQ(CountRequests("/tms/module/renwudan.do"), 1);
    EXPECT_EQ(CountRequests("/tms/module/xinxiluru.do"), 1);
}

// The tracking page loads once per login and again after a new login, each time
// with that login's credentials: the reply's for an ordinary user, the typed
// ones for an administrator.
TEST_F(MainWndEndToEnd, ThePositionPageLoadsOncePerLoginWithThatLoginsCredentials)
{
    CreateAndShow("zhangsan", "demo123", 0);
    Button(IDC_RAD_MENU_WEIZHI)->click();
    // The server masks uPass in its log; it answers 200 only to the right pair.
    ASSERT_TRUE(SawRequest([](const QJsonObject& l) {
        return l["path"] == kTrackingPath && Query(l, "uName") == "zs_gps" && l["status"].toInt() == 200;
    }));
    Button(IDC_RAD_MENU_BAOBIAO)->click();
    Button(IDC_RAD_MENU_WEIZHI)->click();
    EXPECT_TRUE(Monitor(m_wnd)->isVisible());
    EXPECT_FALSE(m_wnd.m_wndBrowser.IsWindowVisible());
    Button(IDC_RAD_MENU_XINXILURU)->click();
    ASSERT_TRUE(SawRequest([](const QJsonObject& l) { return l["path"] == "/tms/module/xinxiluru.do"; }));
    EXPECT_EQ(CountRequests(kTrackingPath), 1);

    LogInWhenAsked("admin", "admin123", 1);
    Button(IDC_BTN_ZHUXIAO)->click();
    EXPECT_EQ(qobject_cast<CSkinStatic*>(m_wnd.GetDlgItem(IDC_STA_USER_NAME))->Text(), "admin");
    Button(IDC_RAD_MENU_WEIZHI)->click();
    EXPECT_TRUE(SawRequest([](const QJsonObject& l) {
        return l["path"] == kTrackingPath && Query(l, "uName") == "admin" && Query(l, "uType") == "100";
    }));
    EXPECT_NE(m_wnd.m_strUrl.find("?uName=admin&uPass=admin123&uType=100&"), std::string::npos) << m_wnd.m_strUrl;
    EXPECT_EQ(CountRequests(kTrackingPath), 2);
}

// A module page that the server answers with an error status shows error.htm.
TEST_F(MainWndEndToEnd, AModulePageAnsweredWithAnErrorStatusShowsTheErrorPage)
{
    SetUrl("Newxiangmu", "/tms/status/404");
    SetUrl("Xieliao", "/tms/status/500");
    CreateAndShow("admin", "admin123", 1);
    for (const UINT nID : {IDC_RAD_MENU_NEWXIANGMU, IDC_RAD_MENU_XIELIAO}) {
        SCOPED_TRACE(nID);
        Button(IDC_RAD_MENU_DIAODU)->click();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return QString::fromStdString(m_wnd.m_wndBrowser.CurrentUrl()).endsWith("/diaodu.do"); }, 20000));
        Button(nID)->click();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return QUrl(QString::fromStdString(m_wnd.m_wndBrowser.CurrentUrl())).path().endsWith("/error.htm"); },
            20000))
            << m_wnd.m_wndBrowser.CurrentUrl();
    }
}

// Each module button opens its own page: button, its [URL] key's path in the
// demo settings, the path the server sees.
TEST_F(MainWndEndToEnd, EachModuleButtonOpensItsOwnPage)
{
    struct Row
    {
        UINT nID;
        const char* key;
        const char* path;
    };
    const Row rows[] = {
        {IDC_RAD_MENU_XINXILURU, "Xinxiluru", "/tms/module/xinxiluru.do"},
        {IDC_RAD_MENU_NEWXIANGMU, "Newxiangmu", "/tms/module/xiangmu.do"},
        {IDC_RAD_MEBU_ZHUANGLIAO, "Zhuangliao", "/tms/module/zhuangliao.do"},
        {IDC_RAD_MENU_XIELIAO, "Xieliao", "/tms/module/xieliao.do"},
        {IDC_RAD_MENU_RENWUDAN, "RenWuDan", "/tms/module/renwudan.do"},
        {IDC_RAD_MENU_DIAODU, "DiaoDu", "/tms/module/diaodu.do"},
        {IDC_RAD_MENU_XIANGMU, "Jiankong", "/tms/module/jiankong.do"},
        {IDC_RAD_MENU_BAOBIAO, "Baobiao", "/tms/module/baobiao.do"},
        {IDC_RAD_MENU_SHEBEI, "SheBei", "/tms/module/shebei.do"},
        {IDC_RAD_ZHANGHAO, "ZhangHao", "/tms/module/zhanghao.do"},
    };
    // Each key gets a path of its own, so that a button bound to another key's
    // path shows up.
    for (const Row& row : rows)
        SetUrl(row.key, QByteArray(row.path) + "?key=" + row.key);
    CreateAndShow("admin", "admin123", 1);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        // Two of the administrator's buttons are disabled: their click is sent
        // as the window would receive it.
        if (Button(row.nID)->isEnabled())
            Button(row.nID)->click();
        else
            m_wnd.SendMessage(WM_COMMAND, MAKEWPARAM(row.nID, BN_CLICKED));
        EXPECT_TRUE(SawRequest([&](const QJsonObject& l) {
            return l["path"] == QLatin1String(row.path) && Query(l, "key") == QLatin1String(row.key);
        }));
        EXPECT_TRUE(m_wnd.m_wndBrowser.IsWindowVisible());
    }
}

// The login window is shown before the main window has made its controls;
// they are made while it waits, and the window is whole after the login.
TEST_F(MainWndEndToEnd, TheMainWindowsControlsAreMadeWhileTheLoginWindowWaits)
{
    AfxSetMainWnd(&m_wnd);
    bool bMadeBeforeTheLogin = true;
    bool bMadeWhileWaiting = false;
    QTimer::singleShot(0, [&] {
        ASSERT_NE(QApplication::activeModalWidget(), nullptr) << "no login window";
        bMadeBeforeTheLogin = m_wnd.GetDlgItem(IDC_BTN_CLOSE) != nullptr;
        bMadeWhileWaiting = QTest::qWaitFor([&] { return m_wnd.GetDlgItem(IDC_BTN_CLOSE) != nullptr; }, 10000);
        LogInWhenAsked("admin", "admin123", 1);
    });
    ASSERT_TRUE(m_wnd.CreateSkinWindow(128, 0x820B0000u, nullptr));
    EXPECT_FALSE(bMadeBeforeTheLogin);
    EXPECT_TRUE(bMadeWhileWaiting);
    m_wnd.ShowWindow(SW_SHOWMAXIMIZED);
    ASSERT_NE(Button(IDC_BTN_ZHUXIAO), nullptr);
    EXPECT_TRUE(Button(IDC_BTN_ZHUXIAO)->isVisible());
    EXPECT_TRUE(m_wnd.m_wndBrowser.IsWindowVisible());
}

// Escape at the first login: the main window is never created, no monitor
// window exists, and the application ends without running its loop.
TEST_F(MainWndEndToEnd, EscapeAtTheFirstLoginEndsWithoutAnyWindow)
{
    CClientApp app([] { return new CMainWnd; });
    LogInWhenAsked("", "", -1);
    EXPECT_FALSE(app.InitInstance());
    auto* pMain = static_cast<CMainWnd*>(app.m_pMainUIWnd);
    ASSERT_NE(pMain, nullptr);
    EXPECT_FALSE(pMain->IsWindow());
    EXPECT_EQ(pMain->m_pMonitorWnd, nullptr);
    for (QWidget* pWidget : QApplication::topLevelWidgets())
        EXPECT_FALSE(pWidget->isVisible()) << pWidget->metaObject()->className();
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    EXPECT_TRUE(m_server.LogLines(0).isEmpty());
}

// The support log tells what happened, and no password is in it: not the typed
// one, not the tracking application's from the reply.
TEST_F(MainWndEndToEnd, TheSupportLogRecordsTheSessionWithoutAnyPassword)
{
    CreateAndShow("zhangsan", "demo123", 0);
    Button(IDC_RAD_MENU_WEIZHI)->click();
    ASSERT_TRUE(SawRequest([](const QJsonObject& l) { return l["path"] == kTrackingPath; }));
    m_wnd.m_wndBrowser.Navigate2("http://127.0.0.1:9/unreachable.do?uPass=demo123");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return QUrl(QString::fromStdString(m_wnd.m_wndBrowser.CurrentUrl())).path().endsWith("/error.htm"); },
        20000));

    QFile file(m_dir.filePath("log/client.log"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray log = file.readAll();
    EXPECT_TRUE(log.contains("login post: " + QByteArray::fromStdString(m_server.Url("/tms/login.do")))) << log.data();
    EXPECT_TRUE(log.contains("login accepted")) << log.data();
    EXPECT_TRUE(log.contains("navigation failed: http://127.0.0.1:9/unreachable.do\n")) << log.data();
    for (const char* secret : {"demo123", "gps123", "uPass"})
        EXPECT_FALSE(log.contains(secret)) << secret << " in " << log.data();
}
