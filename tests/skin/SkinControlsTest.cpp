#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinStatic.h"
#include "skin/data/RESOURCE.h"
#include "skin/drawing/StripCut.h"
#include "skin/windows/UIKit.h"
#include "skin/windows/UIWnd.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class CMainSkinWnd : public CUIWnd
{
public:
    void InitSkinWndID() override { m_nSkinWndID = IDW_MAIN; }
};

QImage bitmap(const char* encodedName)
{
    return QImage(QString(":/res/BITMAP/") + encodedName).convertToFormat(QImage::Format_RGB32);
}

QImage grab(QWidget* w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The controls of the main window, shown, on the program's skin.
class SkinControlsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(LoadSkinFromResources("the.xui", "RESOURCE.h", "SkinKitSkin"), 0);
        ASSERT_TRUE(m_wnd.CreateSkinWindow(128, WS_VISIBLE, nullptr));
        // The test screen may be narrower than the skin: give the window its skin size.
        m_wnd.GetSafeHwnd()->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        m_wnd.GetSafeHwnd()->resize(1000, 650);
    }
    void TearDown() override
    {
        m_wnd.DestroyWindow();
        ReleaseSkin();
    }
    CSkinButton* Button(UINT nID) { return qobject_cast<CSkinButton*>(m_wnd.GetDlgItem(nID)); }

    CMainSkinWnd m_wnd;
};

}  // namespace

TEST_F(SkinControlsTest, ModuleButtonDrawsTheIconOfEachStateAtItsPlace)
{
    CSkinButton* pButton = Button(IDC_RAD_MENU_XINXILURU);
    ASSERT_NE(pButton, nullptr);
    const std::vector<QImage> icons = CutStrip(bitmap("I6D656E755F31.bmp"), 8);  // menu_1.bmp
    // The icon's centre: it lies at 17, 6 and is 45 x 45.
    const QPoint centre(17 + 22, 6 + 22);
    const QPoint inIcon(22, 22);
    auto expectState = [&](ControlState eState, const char* name) {
        EXPECT_EQ(pButton->CurrentState(), eState) << name;
        EXPECT_EQ(grab(pButton).pixel(centre), icons[static_cast<int>(eState)].pixel(inIcon)) << name;
    };
    // A corner pixel of the icon colour, away from the symbol drawn in white.
    const QPoint edge(17 + 22, 6 + 3);
    const QPoint inEdge(22, 3);
    EXPECT_EQ(grab(pButton).pixel(edge), icons[0].pixel(inEdge));

    expectState(ControlState::Normal, "normal");
    // Enter the window first, wherever an earlier test left the mouse.
    QTest::mouseMove(m_wnd.GetSafeHwnd(), QPoint(500, 20));
    QTest::mouseMove(pButton, QPoint(40, 40));
    EXPECT_EQ(grab(pButton).pixel(edge), icons[1].pixel(inEdge));
    QTest::mousePress(pButton, Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
    QTest::mouseMove(pButton, QPoint(41, 40));
    EXPECT_EQ(pButton->CurrentState(), ControlState::Selected);
    EXPECT_EQ(grab(pButton).pixel(edge), icons[2].pixel(inEdge));
    QTest::mouseRelease(pButton, Qt::LeftButton, Qt::NoModifier, QPoint(41, 40));
    EXPECT_TRUE(pButton->isChecked());
    EXPECT_EQ(pButton->CurrentState(), ControlState::CheckedHighlight);
    EXPECT_EQ(grab(pButton).pixel(edge), icons[5].pixel(inEdge));

    pButton->setEnabled(false);
    EXPECT_EQ(pButton->CurrentState(), ControlState::CheckedDisabled);
    EXPECT_EQ(grab(pButton).pixel(edge), icons[7].pixel(inEdge));
}

TEST_F(SkinControlsTest, CheckedModuleButtonWithoutCheckedBackgroundShowsTheWindow)
{
    CSkinButton* pButton = Button(IDC_RAD_MENU_NEWXIANGMU);  // at 243, 28
    pButton->setChecked(true);
    const QImage bg = bitmap("I6D61696E5F6267.bmp");  // main_bg.bmp
    const QImage shot = grab(pButton);
    for (const QPoint p : {QPoint(1, 1), QPoint(78, 2), QPoint(2, 52)})
        EXPECT_EQ(shot.pixel(p), bg.pixel(243 + p.x(), 28 + p.y())) << p.x() << "," << p.y();
}

TEST_F(SkinControlsTest, WindowButtonsDrawTheirStripStates)
{
    CSkinButton* pClose = Button(IDC_BTN_CLOSE);
    const std::vector<QImage> parts = CutStrip(bitmap("I69636F5F636C6F7365.bmp"), 4);  // ico_close.bmp
    EXPECT_EQ(grab(pClose).pixel(1, 1), parts[0].pixel(1, 1));
    // The button lies beyond the right edge of a narrow test screen: the move
    // goes to it directly.
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), pClose->mapToGlobal(QPointF(10, 10)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(pClose, &move);
    EXPECT_EQ(pClose->CurrentState(), ControlState::Highlight);
    EXPECT_EQ(grab(pClose).pixel(1, 1), parts[1].pixel(1, 1));
    EXPECT_EQ(pClose->toolTip(), "Close");
}

TEST_F(SkinControlsTest, DisabledTitleDrawsItsCaptionInItsColour)
{
    auto* pTitle = qobject_cast<CSkinStatic*>(m_wnd.GetDlgItem(IDC_STA_TITLE));
    ASSERT_NE(pTitle, nullptr);
    EXPECT_FALSE(pTitle->isEnabled());
    EXPECT_EQ(pTitle->Text(), "Velmora");
    const QImage shot = grab(pTitle);
    int nWhite = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            nWhite += qRed(shot.pixel(x, y)) > 200 && qGreen(shot.pixel(x, y)) > 200 && qBlue(shot.pixel(x, y)) > 200;
    EXPECT_GT(nWhite, 10);  // white text on the blue band
}

// Moving the mouse over each zone of the main window's resizing border, with no
// button held, shows that zone's cursor, also where the browser view reaches
// into the border; the arrow elsewhere.
TEST_F(SkinControlsTest, HoveringTheBorderZonesShowsTheirCursors)
{
    QWidget* pHost = m_wnd.GetSafeHwnd();
    ASSERT_EQ(pHost->size(), QSize(1000, 650));
    struct Case
    {
        QPoint pt;
        Qt::CursorShape eShape;
    };
    const Case cases[] = {
        {{1, 1}, Qt::SizeFDiagCursor},   {{500, 2}, Qt::SizeVerCursor},     {{998, 1}, Qt::SizeBDiagCursor},
        {{998, 300}, Qt::SizeHorCursor}, {{990, 640}, Qt::SizeFDiagCursor}, {{500, 648}, Qt::SizeVerCursor},
        {{1, 648}, Qt::SizeBDiagCursor}, {{2, 300}, Qt::SizeHorCursor},     {{20, 20}, Qt::ArrowCursor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1,%2").arg(c.pt.x()).arg(c.pt.y()).toStdString());
        // A move to where the cursor already is sends nothing: come from elsewhere.
        QTest::mouseMove(pHost, QPoint(500, 50));
        QTest::mouseMove(pHost, c.pt);
        // What shows: a cursor put over all others, else that of the widget
        // under the mouse (a control without its own shows its window's).
        QWidget* pUnder = pHost->childAt(c.pt) ? pHost->childAt(c.pt) : pHost;
        const auto shown = [&] {
            return QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape()
                                                     : pUnder->cursor().shape();
        };
        // The moves put the system's cursor there; where the window system
        // reports that move back later (Windows does), the shape follows then;
        // the check below says whether it came.
        static_cast<void>(QTest::qWaitFor([&] { return shown() == c.eShape; }, 2000));
        EXPECT_EQ(shown(), c.eShape);
    }
    // Leave the mouse outside, as later tests expect to find it.
    QTest::mouseMove(pHost, QPoint(-100, -100));
}

// The browser view reaches into the main window's bottom and side zones: a
// press there is the border's, and the drag moves the window's edge.
TEST_F(SkinControlsTest, BorderDragStartsOverAControlInTheBorder)
{
    QWidget* pHost = m_wnd.GetSafeHwnd();
    QWidget* pView = pHost->childAt(500, 648);
    ASSERT_NE(pView, nullptr);
    const QPoint inView = pView->mapFrom(pHost, QPoint(500, 648));
    QTest::mousePress(pView, Qt::LeftButton, Qt::NoModifier, inView);
    QTest::mouseMove(pView, inView + QPoint(0, 30));
    QTest::mouseRelease(pView, Qt::LeftButton, Qt::NoModifier, inView + QPoint(0, 30));
    EXPECT_EQ(pHost->size(), QSize(1000, 680));
    // Away from the border the control has its clicks.
    const QRect before = pHost->geometry();
    QTest::mouseClick(pView, Qt::LeftButton, Qt::NoModifier, pView->rect().center());
    EXPECT_EQ(pHost->geometry(), before);
}
