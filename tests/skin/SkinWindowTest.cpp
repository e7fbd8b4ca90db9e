/*
 * Creates windows from the program's own skin, loaded from the resources, and compares their size
 * limits, control layout, background and focus order with fixed values. The fixture loads the skin
 * before each test and releases it afterwards. A test names a window by passing its ID to
 * CSkinWnd, creates it, and then reads the host widget, the layout records or a picture from
 * Paint. CDeferringWnd goes the same way but postpones its controls, which lets the tests observe
 * the moment they are made.
 */
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinComboBox.h"
#include "skin/controls/SkinEdit.h"
#include "skin/controls/SkinHtmlCtrl.h"
#include "skin/controls/SkinStatic.h"
#include "skin/data/RESOURCE.h"
#include "skin/windows/UIKit.h"
#include "skin/windows/UIWnd.h"
#include "skin/windows/WindowlessCtrl.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A window of the program's skin, named by its identifier.
class CSkinWnd : public CUIWnd
{
public:
    explicit CSkinWnd(UINT nID) : m_nID(nID) {}
    void InitSkinWndID() override { m_nSkinWndID = m_nID; }
    // Opens the base's layout records to the tests: one for each control, windowless ones
    // included, and none until the controls are made.
    const std::vector<CLayoutRecord>& Layout() const { return m_layout; }
    QColor Background() const { return m_clrBackground; }

private:
    UINT m_nID;
};

// The same, made without its controls until it asks for them or is shown.
class CDeferringWnd : public CSkinWnd
{
public:
    using CSkinWnd::CSkinWnd;
    // With true, CreateSkinWindow leaves the layout empty; MakeSkinControls, or a ShowWindow that
    // really shows the window, fills it.
    bool DefersSkinControls() const override { return true; }
};

class SkinWindowTest : public ::testing::Test
{
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs without a skin.
    // Windows local to a test body are gone before TearDown releases the skin.
    void SetUp() override { ASSERT_EQ(LoadSkinFromResources("the.xui", "RESOURCE.h", "SkinKitSkin"), 0); }
    void TearDown() override { ReleaseSkin(); }
};

QImage Paint(CUIWnd& wnd)
{
    // grab() renders the widget and its children even when the window is not on screen. RGB32
    // drops the alpha, so pixels compare directly with those of a bitmap converted the same way.
    return wnd.GetSafeHwnd()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

TEST_F(SkinWindowTest, WindowWithoutAWindowElementIsBuiltFromTheDefaults)
{
    CSkinWnd wnd(4242);
    ASSERT_TRUE(wnd.CreateSkinWindow(128, 0, nullptr));
    EXPECT_EQ(wnd.GetClientRect().size(), QSize(480, 320));
    EXPECT_TRUE(wnd.Layout().empty());
    EXPECT_EQ(wnd.Background(), wnd.GetSafeHwnd()->palette().color(QPalette::Button));
    EXPECT_EQ(Paint(wnd).pixelColor(240, 160), wnd.Background());
}

TEST_F(SkinWindowTest, MainWindowTakesItsSizeLimitsControlsAndBackgroundFromTheSkin)
{
    CSkinWnd wnd(IDW_MAIN);
    ASSERT_TRUE(wnd.CreateSkinWindow(128, 0, nullptr));
    QWidget* pHost = wnd.GetSafeHwnd();
    EXPECT_EQ(pHost->property("UIWND_STRINGID").toString(), "IDW_MAIN");
    EXPECT_EQ(pHost->windowTitle(), "Tarvik_client");
    EXPECT_EQ(pHost->windowIcon().pixmap(128).size(), QSize(128, 128)) << "the program's icon";
    EXPECT_EQ(wnd.m_nTitleBarHeight, 28);
    EXPECT_TRUE(wnd.m_bResizingBorder);
    EXPECT_TRUE(wnd.HasMaximizeBox());
    EXPECT_EQ(wnd.Layout().size(), 30u);

    // Never smaller than the skin size, never larger than the work area (which
    // wins where the two disagree).
    const QSize work = pHost->screen()->availableGeometry().size();
    // On a 1920 x 1040 work area the minimum is 1000 x 650; on 800 x 600 it shrinks to 800 x 600,
    // so that it never exceeds the maximum.
    EXPECT_EQ(pHost->minimumSize(), QSize(std::min(1000, work.width()), std::min(650, work.height())));
    EXPECT_EQ(pHost->maximumSize(), work);
    pHost->resize(500, 300);
    EXPECT_EQ(pHost->size(), pHost->minimumSize());
}

TEST_F(SkinWindowTest, MainWindowLaysItsControlsOutAndStretchesItsBackgroundOnResize)
{
    CSkinWnd wnd(IDW_MAIN);
    ASSERT_TRUE(wnd.CreateSkinWindow(128, 0, nullptr));
    QWidget* pHost = wnd.GetSafeHwnd();
    // The maximum is the work area, which may be smaller than 1280 x 700; without lifting it the
    // resize could be cut short and the fixed rectangles below would not hold.
    pHost->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    pHost->show();
    pHost->resize(1280, 700);

    EXPECT_EQ(wnd.GetDlgItem(IDC_BTN_CLOSE)->geometry(), QRect(1255, 3, 20, 20));
    EXPECT_EQ(wnd.GetDlgItem(IDC_STA_USER_NAME)->geometry(), QRect(1174, 45, 105, 24));
    EXPECT_EQ(wnd.GetDlgItem(IDC_BTN_ZHUXIAO)->geometry(), QRect(1193, 74, 64, 24));
    EXPECT_EQ(wnd.GetDlgItem(IDC_HTMLCTRL_INFO)->geometry(), QRect(0, 103, 1280, 598));
    EXPECT_EQ(wnd.GetDlgItem(IDC_RAD_MENU_XINXILURU)->geometry(), QRect(0, 28, 80, 75));
    EXPECT_EQ(wnd.GetWindowlessCtrl(IDC_WL_PIC_LOGO)->GetRect(), QRect(5, 2, 25, 25));

    // The background: rows below 104 repeat row 104; the band right of x 500
    // repeats the 4-column strip, and the image's right part ends at the edge.
    const QImage bg = QImage(":/res/BITMAP/I6D61696E5F6267.bmp").convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(bg.isNull());
    // The HTML view covers everything from row 103 down and would hide the background pixel at
    // 700, 600.
    wnd.GetDlgItem(IDC_HTMLCTRL_INFO)->hide();
    const QImage shot = Paint(wnd);
    // (700 - 500) % 4 is 0, so column 500 of row 104 is expected. In the next line the window's
    // last column, 1279, shows the image's column 999, 280 further left.
    EXPECT_EQ(shot.pixel(700, 600), bg.pixel(500 + (700 - 500) % 4, 104));
    EXPECT_EQ(shot.pixel(1279, 10), bg.pixel(999, 10));
    EXPECT_EQ(shot.pixel(100, 20), bg.pixel(100, 20));
}

TEST_F(SkinWindowTest, DeferredControlsAreMadeOnceWhenAskedForOrShownAndLaidOutForThePresentSize)
{
    CDeferringWnd asked(IDW_MAIN);
    ASSERT_TRUE(asked.CreateSkinWindow(128, 0, nullptr));
    EXPECT_TRUE(asked.Layout().empty());
    EXPECT_EQ(asked.GetDlgItem(IDC_BTN_CLOSE), nullptr);
    QWidget* pHost = asked.GetSafeHwnd();
    pHost->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Resized before the controls exist, so the rectangles checked below show that they are laid
    // out for the present size and not for the skin's.
    pHost->resize(1280, 700);

    asked.MakeSkinControls();
    // The second call must add nothing: the layout stays at 30 records and the host gets no
    // duplicate children.
    asked.MakeSkinControls();
    EXPECT_EQ(asked.Layout().size(), 30u);
    // Windowless controls have a layout record but no widget, so they are subtracted before
    // comparing with the host's direct children.
    EXPECT_EQ(pHost->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(),
              static_cast<qsizetype>(asked.Layout().size() - asked.WindowlessCtrls().size()));
    ASSERT_NE(asked.GetDlgItem(IDC_BTN_CLOSE), nullptr);
    EXPECT_EQ(asked.GetDlgItem(IDC_BTN_CLOSE)->geometry(), QRect(1255, 3, 20, 20));
    EXPECT_EQ(asked.GetDlgItem(IDC_HTMLCTRL_INFO)->geometry(), QRect(0, 103, 1280, 598));
    EXPECT_TRUE(asked.HasMaximizeBox());

    CDeferringWnd shown(IDW_MAIN);
    ASSERT_TRUE(shown.CreateSkinWindow(128, 0, nullptr));
    shown.ShowWindow(SW_HIDE);
    EXPECT_TRUE(shown.Layout().empty()) << "hiding is no reason to make them";
    shown.ShowWindow(SW_SHOW);
    EXPECT_EQ(shown.Layout().size(), 30u);
    EXPECT_TRUE(shown.GetDlgItem(IDC_BTN_CLOSE)->isVisible());
}

TEST_F(SkinWindowTest, LoginWindowIsFixedAndItsComboBoxesKeepTheirHeight)
{
    CSkinWnd wnd(IDW_LOGIN);
    ASSERT_TRUE(wnd.CreateSkinWindow(128, 0, nullptr));
    EXPECT_EQ(wnd.GetClientRect().size(), QSize(626, 440));
    EXPECT_EQ(wnd.m_nTitleBarHeight, 0);
    EXPECT_FALSE(wnd.m_bResizingBorder);
    EXPECT_EQ(wnd.Layout().size(), 9u);
    auto* pCombo = qobject_cast<CSkinComboBox*>(wnd.GetDlgItem(IDC_CMB_LOGIN_SERVERLIST));
    ASSERT_NE(pCombo, nullptr);
    // The window is its 19-pixel field and its 80-pixel list; only the field
    // is there until the list drops down.
    EXPECT_EQ(pCombo->geometry(), QRect(268, 190, 172, 19 + 80));
    EXPECT_EQ(pCombo->mask(), QRegion(0, 0, 172, 19));
    // The edit leaves 3 pixels above and below in the 19-pixel field (3 + 13 + 3) and is 172 - 20
    // - 3 = 149 wide.
    EXPECT_EQ(pCombo->Edit()->geometry(), QRect(3, 3, 172 - 20 - 3, 13));
    // Tab visits the fields in skin order.
    EXPECT_EQ(wnd.GetDlgItem(IDC_CMB_LOGIN_SERVERLIST)->nextInFocusChain()->parentWidget(), pCombo);
}

TEST_F(SkinWindowTest, MonitorWindowAsAChildStretchesItsBrowserView)
{
    // Declared before the monitor so that it is destroyed after it; the child's host is parented
    // to this window's host.
    CSkinWnd main(IDW_MAIN);
    ASSERT_TRUE(main.CreateSkinWindow(128, WS_VISIBLE, nullptr));
    CSkinWnd monitor(IDW_MONITOR);
    ASSERT_TRUE(monitor.Create(nullptr, "", WS_CHILD | WS_VISIBLE, QRect(), &main, IDW_MONITOR));
    EXPECT_EQ(monitor.GetSafeHwnd()->parentWidget(), main.GetSafeHwnd());
    // Create was given an empty rectangle, so the size comes from here and the browser view has to
    // follow it.
    monitor.MoveWindow(QRect(0, 103, 1000, 548));
    EXPECT_EQ(monitor.GetDlgItem(IDC_HTMLCTRL_MONITOR)->geometry(), QRect(0, 0, 1001, 548));
}
