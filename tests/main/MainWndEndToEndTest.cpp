#include "support/HttpDemoServer.h"

#include "browser/WebEngineView.h"
#include "main/MainWnd.h"
#include "main/MonitorWnd.h"
#include "platform/DataProtection.h"
#include "platform/ExeDirectory.h"
#include "skin/SkinButton.h"
#include "skin/SkinComboBox.h"
#include "skin/SkinEdit.h"
#include "skin/SkinHtmlCtrl.h"
#include "skin/SkinStatic.h"
#include "skin/UIKit.h"
#include "skin/WindowlessCtrl.h"
#include "skin/data/RESOURCE.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {

// The client's main window against the demo operator server, logged in
// through the real login window.
class MainWndEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Port 89 is owned only inside the network namespace the test runner
        // makes; without one the test cannot rely on the port being free.
        if (const char* pszWhy = std::getenv("TARVIK_NETNS_UNAVAILABLE"))
            GTEST_SKIP() << "needs a private network namespace for port 89: " << pszWhy;
        ASSERT_TRUE(m_dir.isValid());
        SetExeDirectoryOverride(m_dir.path().toStdString());
        SetProtectionKeyDirectory(m_dir.filePath("keys").toStdString());
        QFile::copy(TARVIK_SOURCE_DIR "/browser/error.htm", m_dir.filePath("error.htm"));
        RegisterWebEngineViews();
        ASSERT_EQ(LoadSkinFromResources("the.xui", "RESOURCE.h", "SkinKitSkin"), 0);
        // The tracking application must be on port 89, where the client looks.
        ASSERT_TRUE(m_server.Start(TARVIK_DEMO_SERVER, {"--track-port", "89"})) << m_server.Messages().toStdString();
        ASSERT_EQ(m_server.TrackPort(), 89)
            << "port 89 is taken by another program: " << m_server.Messages().toStdString();
        WriteSettings();
    }
    void TearDown() override
    {
        if (m_wnd.IsWindow())
            m_wnd.DestroyWindow();
        AfxSetMainWnd(nullptr);
        ReleaseSkin();
        m_server.Stop();
        SetProtectionKeyDirectory("");
        SetExeDirectoryOverride("");
    }

    void WriteSettings()
    {
        QFile src(TARVIK_SOURCE_DIR "/tools/demo-server/Setting.ini");
        ASSERT_TRUE(src.open(QIODevice::ReadOnly));
        QByteArray ini = src.readAll();
        ini.replace("Server=127.0.0.1:8480", "Server=127.0.0.1:" + QByteArray::number(m_server.Port()));
        QFile dst(m_dir.filePath("Setting.ini"));
        ASSERT_TRUE(dst.open(QIODevice::WriteOnly));
        dst.write(ini);
    }

    // Fills the login window that is running modally and submits it.
    static void LogInWhenAsked(const QString& user, const QString& password, int nType)
    {
        QTimer::singleShot(0, [=] {
            QWidget* pLogin = QApplication::activeModalWidget();
            ASSERT_NE(pLogin, nullptr);
            auto find = [pLogin](UINT nID) {
                for (QWidget* w : pLogin->findChildren<QWidget*>())
                    if (w->property("UIWND_CTRLID").toUInt() == nID)
                        return w;
                return static_cast<QWidget*>(nullptr);
            };
            static_cast<CSkinEdit*>(find(IDC_EDT_LOGIN_USER))->setText(user);
            static_cast<CSkinEdit*>(find(IDC_EDT_LOGIN_PASSWORD))->setText(password);
            static_cast<CSkinComboBox*>(find(IDC_CMB_LOGIN_USERTYPE))->SetCurSel(nType);
            if (nType < 0)
                QTest::keyClick(pLogin, Qt::Key_Escape);
            else
                static_cast<CSkinButton*>(find(IDC_BTN_LOGIN_SUBMIT))->click();
        });
    }

    void CreateAndShow(const QString& user, const QString& password, int nType)
    {
        AfxSetMainWnd(&m_wnd);
        LogInWhenAsked(user, password, nType);
        ASSERT_TRUE(m_wnd.CreateSkinWindow(128, 0x820B0000u, nullptr));
        m_wnd.ShowWindow(SW_SHOWMAXIMIZED);
    }

    CSkinButton* Button(UINT nID) const { return qobject_cast<CSkinButton*>(m_wnd.GetDlgItem(nID)); }

    // Waits until the server has logged a request that satisfies pred.
    bool SawRequest(const std::function<bool(const QJsonObject&)>& pred)
    {
        return QTest::qWaitFor(
            [&] {
                for (const QJsonObject& line : m_server.LogLines(0))
                    if (pred(line))
                        return true;
                return false;
            },
            20000);
    }
    static bool HasSessionCookie(const QJsonObject& line)
    {
        for (const QJsonValue& c : line["cookies"].toArray())
            if (c.toArray().at(0).toString() == "TMSSESSION")
                return true;
        return false;
    }
    static QString Query(const QJsonObject& line, const QString& key)
    {
        for (const QJsonValue& q : line["query"].toArray())
            if (q.toArray().at(0).toString() == key)
                return q.toArray().at(1).toString();
        return {};
    }

    QTemporaryDir m_dir;
    CHttpDemoServer m_server;
    CMainWnd m_wnd;
};

}  // namespace

TEST_F(MainWndEndToEnd, OrdinaryUserGetsThePermittedModulesAndTheirPagesWithTheSessionCookie)
{
    CreateAndShow("zhangsan", "demo123", 0);
    // The content placeholder stays hidden, so it never started a browser view.
    EXPECT_FALSE(qobject_cast<CSkinHtmlCtrl*>(m_wnd.GetDlgItem(IDC_HTMLCTRL_INFO))->HasView());
    EXPECT_EQ(qobject_cast<CSkinStatic*>(m_wnd.GetDlgItem(IDC_STA_USER_NAME))->Text(), "zhangsan");

    // The role permits, in order: tasks, data entry, position, reports, equipment.
    const UINT row[] = {IDC_RAD_MENU_RENWUDAN, IDC_RAD_MENU_XINXILURU, IDC_RAD_MENU_WEIZHI, IDC_RAD_MENU_BAOBIAO,
                        IDC_RAD_MENU_SHEBEI};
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
        EXPECT_EQ(Button(nID)->isEnabled(), nID != IDC_RAD_MENU_XIANGMU && nID != IDC_RAD_MENU_SHEBEI) << nID;
    }
    EXPECT_TRUE(Button(IDC_RAD_MENU_XINXILURU)->isChecked());
    EXPECT_TRUE(SawRequest([](const QJsonObject& l) { return l["path"] == "/tms/module/xinxiluru.do"; }));

    // Log out and in as an ordinary user without any permitted module.
    LogInWhenAsked("lisi", "demo123", 0);
    Button(IDC_BTN_ZHUXIAO)->click();
    EXPECT_EQ(qobject_cast<CSkinStatic*>(m_wnd.GetDlgItem(IDC_STA_USER_NAME))->Text(), "lisi");
    for (UINT nID : {1006u, 1007u, 1021u, 1025u})
        EXPECT_FALSE(Button(nID)->isVisible()) << nID;

    // Escape at the login after a logout closes the main window.
    LogInWhenAsked("", "", -1);
    Button(IDC_BTN_ZHUXIAO)->click();
    EXPECT_FALSE(m_wnd.IsWindow());
}

TEST_F(MainWndEndToEnd, AFailedModulePageShowsTheErrorPage)
{
    CreateAndShow("admin", "admin123", 1);
    m_wnd.m_wndBrowser.Navigate2("http://127.0.0.1:9/unreachable.do");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return QString::fromStdString(m_wnd.m_wndBrowser.CurrentUrl()).endsWith("/error.htm"); }, 20000))
        << m_wnd.m_wndBrowser.CurrentUrl();
}
