#include "SkinFixture.h"

#include "skin/drawing/WindowMove.h"
#include "skin/windows/UIWnd.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace {

class CMoveWnd : public CUIWnd
{
public:
    void InitSkinWndID() override { m_nSkinWndID = 2000; }
};

// A plain 60 x 40 window at 100, 100 with the given title-bar height, on a
// platform whose window system refuses to move windows itself (the offscreen
// one), so the window follows the mouse on its own.
class WindowMove : public CSkinFixture
{
protected:
    void SetUp() override
    {
        // Where the window system moves windows (Windows, X11 with a window
        // manager), its move loop follows the real mouse, not these events.
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            GTEST_SKIP() << "the platform moves windows itself";
        CSkinFixture::SetUp();
    }
    void Build(int nTitleBarHeight)
    {
        PutHeader("#define IDW_TEST 2000\r\n");
        PutSkin(SkinWith(R"(<Window><ID Value="IDW_TEST"/><Rect Size="60,40" Location="0,0"/><TitleBarHeight Value=")"
                         + std::to_string(nTitleBarHeight) + R"("/><Controls/></Window>)"));
        ASSERT_EQ(Load(), 0);
        ASSERT_TRUE(m_wnd.CreateSkinWindow(128, WS_VISIBLE, nullptr));
        m_pHost = m_wnd.GetSafeHwnd();
        m_pHost->move(100, 100);
        ASSERT_FALSE(m_pHost->windowHandle()->startSystemMove()) << "the platform moves windows itself";
    }
    void TearDown() override
    {
        m_wnd.DestroyWindow();
        CSkinFixture::TearDown();
    }
    // Moves the mouse, its left button held, to a point given on the screen.
    void MoveTo(QPoint ptGlobal) { QTest::mouseMove(m_pHost, m_pHost->mapFromGlobal(ptGlobal)); }

    CMoveWnd m_wnd;
    QWidget* m_pHost = nullptr;
};

}  // namespace

TEST(DragWindowPosition, FollowsTheMouseFromThePress)
{
    struct Case
    {
        QPoint ptPress, ptNow, posAtPress, expected;
    };
    const Case cases[] = {
        {{120, 105}, {120, 105}, {100, 100}, {100, 100}},  // not moved yet
        {{120, 105}, {150, 125}, {100, 100}, {130, 120}},
        {{120, 105}, {10, 3}, {100, 100}, {-10, -2}},   // off the screen's top-left
        {{-50, 20}, {-80, 60}, {-70, 15}, {-100, 55}},  // a screen left of the first
    };
    for (const Case& c : cases)
        EXPECT_EQ(DragWindowPosition(c.ptPress, c.ptNow, c.posAtPress), c.expected)
            << c.ptNow.x() << "," << c.ptNow.y();
}

// A press in the band, moves with the button held and an end: the window
// follows the mouse until the drag ends, then stays; Escape puts it back.
TEST_F(WindowMove, TitleBandMovesTheWindowUntilTheDragEnds)
{
    enum class End { Release, Escape, Deactivate, Hide, MoveWithoutButton };
    struct Case
    {
        const char* name;
        int nTitleBarHeight;
        QPoint ptPress;  // in the window
        End eEnd;
        QPoint posAfter;  // where the window stays
    };
    const Case cases[] = {
        {"release", 20, {20, 5}, End::Release, {130, 120}},
        {"escape", 20, {20, 5}, End::Escape, {100, 100}},
        {"deactivate", 20, {20, 5}, End::Deactivate, {130, 120}},
        {"hide", 20, {20, 5}, End::Hide, {130, 120}},
        {"released elsewhere", 20, {20, 5}, End::MoveWithoutButton, {130, 120}},
        {"below the band", 20, {20, 25}, End::Release, {100, 100}},
        {"whole window", -1, {30, 35}, End::Release, {130, 120}},
        {"no band", 0, {20, 5}, End::Release, {100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.nTitleBarHeight);
        const QPoint ptPress = m_pHost->mapToGlobal(c.ptPress);
        QTest::mousePress(m_pHost, Qt::LeftButton, Qt::NoModifier, c.ptPress);
        MoveTo(ptPress + QPoint(10, 5));
        MoveTo(ptPress + QPoint(30, 20));
        switch (c.eEnd) {
        case End::Release:
            QTest::mouseRelease(m_pHost, Qt::LeftButton, Qt::NoModifier,
                                m_pHost->mapFromGlobal(ptPress + QPoint(30, 20)));
            break;
        case End::Escape: QTest::keyClick(m_pHost, Qt::Key_Escape); break;
        case End::Deactivate: {
            QEvent deactivate(QEvent::WindowDeactivate);
            QApplication::sendEvent(m_pHost, &deactivate);
            break;
        }
        case End::Hide:
            m_pHost->hide();
            m_pHost->show();
            break;
        case End::MoveWithoutButton: {
            // The button went up outside the window; the next move has none held.
            const QPointF pt = m_pHost->mapFromGlobal(QPointF(ptPress + QPoint(30, 20)));
            QMouseEvent move(QEvent::MouseMove, pt, QPointF(ptPress + QPoint(30, 20)), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(m_pHost, &move);
            break;
        }
        }
        EXPECT_EQ(m_pHost->pos(), c.posAfter);
        // Later moves, even with the button still held, move nothing.
        MoveTo(ptPress + QPoint(70, 50));
        QTest::mouseRelease(m_pHost, Qt::LeftButton, Qt::NoModifier, m_pHost->mapFromGlobal(ptPress + QPoint(70, 50)));
        EXPECT_EQ(m_pHost->pos(), c.posAfter);
        EXPECT_EQ(m_pHost->size(), QSize(60, 40));
        m_wnd.DestroyWindow();
        ReleaseSkin();
    }
}

TEST_F(WindowMove, MaximisedWindowIsNotMovedByItsBand)
{
    Build(20);
    m_wnd.ShowWindow(SW_SHOWMAXIMIZED);
    ASSERT_TRUE(m_wnd.IsZoomed());
    const QRect maximised = m_pHost->geometry();
    QTest::mousePress(m_pHost, Qt::LeftButton, Qt::NoModifier, QPoint(20, 5));
    QTest::mouseMove(m_pHost, QPoint(60, 45));
    QTest::mouseRelease(m_pHost, Qt::LeftButton, Qt::NoModifier, QPoint(60, 45));
    EXPECT_EQ(m_pHost->geometry(), maximised);
}
