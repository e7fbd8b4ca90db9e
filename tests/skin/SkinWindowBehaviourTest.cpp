/*
 * Builds a 60 x 40 skinned window in memory, drives it with synthetic mouse, key and state events,
 * and checks its shape, opacity, geometry, hit testing and maximise box. Build turns a string of
 * window properties into a bitmap, a header and a skin, loads them, creates m_wnd and keeps its
 * host widget in m_pHost. The tests then act on either of the two and compare the result. A test
 * that builds more than once calls DestroyWindow and then ReleaseSkin before the next Build;
 * TearDown destroys the window of a test that builds once.
 */
#include "SkinFixture.h"

#include "skin/windows/UIWnd.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <string>

namespace {

class CTestWnd : public CUIWnd
{
public:
    // Must equal the IDW_TEST value that Build writes into the header, since the ID is what ties
    // this class to its Window element.
    void InitSkinWndID() override { m_nSkinWndID = 2000; }
};

// A 60 x 40 window whose 60 x 40 background has a magenta 10 x 10 square at
// 20, 10, with the given extra window properties.
class SkinWindowBehaviour : public CSkinFixture
{
protected:
    // Returns void because the fatal ASSERT_ macros need that. strProperties goes directly inside
    // the Window element and strControls inside its Controls element, so both must be complete XML
    // elements or empty.
    void Build(const std::string& strProperties, const std::string& strControls = {})
    {
        QImage bg(60, 40, QImage::Format_RGB32);
        bg.fill(qRgb(10, 90, 200));
        for (int y = 10; y < 20; ++y)
            for (int x = 20; x < 30; ++x)
                bg.setPixel(x, y, qRgb(255, 0, 255));
        // BMP keeps the RGB values exactly, so the magenta square still equals the mask colour
        // after loading; a lossy format would blur its edges into near-magenta.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        bg.save(&buffer, "BMP");
        m_store.Add("BITMAP", "I6267.bmp", bytes);  // "bg.bmp"
        PutHeader("#define IDW_TEST 2000\r\n#define IDC_CHK_TEST_MAX 2001\r\n");
        PutSkin(SkinWith(R"(<Window><ID Value="IDW_TEST"/><Rect Size="60,40" Location="0,0"/>)"
                         R"(<BackgroundNormal RelativePath="bg.bmp"/>)"
                         + strProperties + "<Controls>" + strControls + "</Controls></Window>"));
        ASSERT_EQ(Load(), 0);
        ASSERT_TRUE(m_wnd.CreateSkinWindow(128, WS_VISIBLE, nullptr));
        m_pHost = m_wnd.GetSafeHwnd();
        m_pHost->move(100, 100);
    }
    void TearDown() override
    {
        // The window goes before the fixture is torn down, in the same order as in the looping
        // tests, where DestroyWindow comes before ReleaseSkin.
        m_wnd.DestroyWindow();
        CSkinFixture::TearDown();
    }

    CTestWnd m_wnd;
    // Set by each Build and valid only until the next DestroyWindow; read it again after a rebuild
    // instead of keeping a copy.
    QWidget* m_pHost = nullptr;
};

}  // namespace

TEST_F(SkinWindowBehaviour, MaskColourPixelsAreCutOutOfTheWindowAndStayOutAfterAResize)
{
    // The resizing point lies right of and below the magenta square (columns 20 to 29, rows 10 to
    // 19). Growing to 90 x 60 inserts its 30 columns and 20 rows there, so the hole stays at 25,
    // 15, while 85, 55 near the new corner must belong to the window.
    Build(R"(<IsUseMaskColor Value="true"/><IsResizing Value="true"/><ResizingPoint X="40" Y="30"/>)");
    EXPECT_FALSE(m_pHost->mask().contains(QPoint(25, 15)));
    EXPECT_TRUE(m_pHost->mask().contains(QPoint(5, 5)));
    m_pHost->resize(90, 60);
    EXPECT_FALSE(m_pHost->mask().contains(QPoint(25, 15)));
    EXPECT_TRUE(m_pHost->mask().contains(QPoint(85, 55)));
}

TEST_F(SkinWindowBehaviour, WithoutMaskColourTheWindowIsOpaqueWhole)
{
    Build("");
    // In Qt an empty mask means that no shape is set, so the whole rectangle shows.
    EXPECT_TRUE(m_pHost->mask().isEmpty());
    EXPECT_DOUBLE_EQ(m_pHost->windowOpacity(), 1.0);
}

TEST_F(SkinWindowBehaviour, ConstantAlphaMakesTheWindowTranslucent)
{
    Build(R"(<IsAlpha Value="true"/><Alpha Value="128"/>)");
    // 128 / 255 is about 0.502; the tolerance leaves room for rounding of the opacity.
    EXPECT_NEAR(m_pHost->windowOpacity(), 128 / 255.0, 0.01);
}

TEST_F(SkinWindowBehaviour, BorderDragMovesTheZonesEdgesAndStopsAtTheSmallestSize)
{
    Build(R"(<IsResizing Value="true"/><IsResizingBorder Value="true"/>)");
    const QRect start = m_pHost->geometry();
    // The bottom-right grip: both far edges follow the mouse.
    QTest::mousePress(m_pHost, Qt::LeftButton, Qt::NoModifier, QPoint(58, 38));
    // From 58, 38 to 88, 58 is 30 right and 20 down, which makes 60 x 40 into 90 x 60 with the
    // top-left corner held.
    QTest::mouseMove(m_pHost, QPoint(88, 58));
    QTest::mouseRelease(m_pHost, Qt::LeftButton, Qt::NoModifier, QPoint(88, 58));
    EXPECT_EQ(m_pHost->geometry(), QRect(start.topLeft(), QSize(90, 60)));

    // The left edge moved right stops where the width would fall below 60.
    const QRect wide = m_pHost->geometry();
    QTest::mousePress(m_pHost, Qt::LeftButton, Qt::NoModifier, QPoint(1, 30));
    QTest::mouseMove(m_pHost, QPoint(71, 30));
    QTest::mouseRelease(m_pHost, Qt::LeftButton, Qt::NoModifier, QPoint(71, 30));
    // The drag asks for 70 pixels, which would leave a width of 20, so the edge stops after 30.
    // QRect::right() is left + width - 1, hence a 60-wide window with the same right edge starts
    // at right() - 59.
    EXPECT_EQ(m_pHost->geometry(), QRect(wide.right() - 59, wide.top(), 60, wide.height()));
}

// Each zone dragged past the smallest size (inward) and past the largest (the
// screen's work area, outward): the held edges stop there and the opposite
// edges stay where they were.
TEST_F(SkinWindowBehaviour, BorderDragStopsAtTheSizeLimitsKeepingTheOppositeEdges)
{
    Build(R"(<IsResizing Value="true"/><IsResizingBorder Value="true"/>)");
    // Both limits are read from the host because the largest size depends on the screen the test
    // runs on.
    const QSize smallest = m_pHost->minimumSize();
    const QSize largest = m_pHost->maximumSize();
    ASSERT_EQ(smallest, QSize(60, 40));
    struct Case
    {
        const char* name;
        QPoint ptPress;  // in the 100 x 80 window
        int nSideX;      // -1: the left edge moves, 1: the right, 0: neither
        int nSideY;
    };
    const Case cases[] = {
        {"top-left", {1, 1}, -1, -1},    {"top", {50, 1}, 0, -1},          {"top-right", {98, 1}, 1, -1},
        {"right", {98, 40}, 1, 0},       {"bottom-right", {95, 75}, 1, 1}, {"bottom", {50, 78}, 0, 1},
        {"bottom-left", {1, 78}, -1, 1}, {"left", {1, 40}, -1, 0},
    };
    for (const Case& c : cases) {
        for (const bool bOutward : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (bOutward ? " past the largest size" : " past the smallest size"));
            // Every drag starts from the same rectangle, because ptPress is given for a 100 x 80
            // window and the previous drag has left another size.
            m_pHost->setGeometry(100, 100, 100, 80);
            const QRect start = m_pHost->geometry();
            // Kept in screen coordinates: dragging a left or top edge moves the widget's origin,
            // so each later position is mapped back to the widget only when its event is sent.
            const QPoint press = m_pHost->mapToGlobal(c.ptPress);
            // Far enough either way to pass the limit.
            const QPoint offset = bOutward
                                      ? QPoint(c.nSideX * (largest.width() + 100), c.nSideY * (largest.height() + 100))
                                      : QPoint(-c.nSideX * 100, -c.nSideY * 100);
            QTest::mousePress(m_pHost, Qt::LeftButton, Qt::NoModifier, c.ptPress);
            // Two moves, the last past the limit.
            QTest::mouseMove(m_pHost, m_pHost->mapFromGlobal(press + offset / 2));
            QTest::mouseMove(m_pHost, m_pHost->mapFromGlobal(press + offset));
            QTest::mouseRelease(m_pHost, Qt::LeftButton, Qt::NoModifier, m_pHost->mapFromGlobal(press + offset));

            const QSize limit = bOutward ? largest : smallest;
            QRect expected = start;
            // QRect's setters move one edge and keep the opposite one. With start covering columns
            // 100 to 199 and a limit of 60, the left edge ends at 199 + 1 - 60 = 140, and a
            // dragged right edge at 100 + 60 - 1 = 159.
            if (c.nSideX < 0)
                expected.setLeft(start.right() + 1 - limit.width());
            if (c.nSideX > 0)
                expected.setRight(start.left() + limit.width() - 1);
            if (c.nSideY < 0)
                expected.setTop(start.bottom() + 1 - limit.height());
            if (c.nSideY > 0)
                expected.setBottom(start.top() + limit.height() - 1);
            EXPECT_EQ(m_pHost->geometry(), expected);
        }
    }
}

TEST_F(SkinWindowBehaviour, BorderIsNotArmedWithoutResizing)
{
    Build(R"(<IsResizingBorder Value="true"/>)");
    const QRect start = m_pHost->geometry();
    // The same press and path that enlarge the window in
    // BorderDragMovesTheZonesEdgesAndStopsAtTheSmallestSize; only the IsResizing property is
    // absent here.
    QTest::mousePress(m_pHost, Qt::LeftButton, Qt::NoModifier, QPoint(58, 38));
    QTest::mouseMove(m_pHost, QPoint(88, 58));
    QTest::mouseRelease(m_pHost, Qt::LeftButton, Qt::NoModifier, QPoint(88, 58));
    EXPECT_EQ(m_pHost->geometry(), start);
}

TEST_F(SkinWindowBehaviour, DoubleClickOnTheTitleBandTogglesMaximisedWithAMaximizeBox)
{
    Build(R"(<TitleBarHeight Value="20"/>)",
          R"(<CHECK><ID Value="IDC_CHK_TEST_MAX"/><Rect Size="10,10" Location="45,2"/>)"
          R"(<CheckBoxType Value="MaximizeBox"/></CHECK>)");
    QTest::mouseDClick(m_pHost, Qt::LeftButton, Qt::NoModifier, QPoint(20, 30));  // below the band
    EXPECT_FALSE(m_wnd.IsZoomed());
    // Row 10 is inside the 20-pixel band, and column 20 is clear of the check box at 45, 2, so the
    // click reaches the window itself. The second double click at the same point restores it.
    QTest::mouseDClick(m_pHost, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    EXPECT_TRUE(m_wnd.IsZoomed());
    QTest::mouseDClick(m_pHost, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    EXPECT_FALSE(m_wnd.IsZoomed());
}

// A border drag ends when the window loses the mouse: deactivation, Escape
// (which puts the window back) or a move after a release it did not see.
TEST_F(SkinWindowBehaviour, BorderDragEndsWhenTheMouseIsLost)
{
    enum class Loss { Deactivate, Escape, ReleaseElsewhere };
    struct Case
    {
        Loss eLoss;
        // The drag has reached 80 x 50 when the mouse is lost. Deactivation and the unseen release
        // keep that size; Escape goes back to the 60 x 40 from before the press.
        QSize sizeAfter;
    };
    const Case cases[] = {
        {Loss::Deactivate, QSize(80, 50)},
        {Loss::Escape, QSize(60, 40)},
        {Loss::ReleaseElsewhere, QSize(80, 50)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.eLoss));
        Build(R"(<IsResizing Value="true"/><IsResizingBorder Value="true"/>)");
        const QPoint origin = m_pHost->pos();
        QTest::mousePress(m_pHost, Qt::LeftButton, Qt::NoModifier, QPoint(58, 38));
        QTest::mouseMove(m_pHost, QPoint(78, 48));
        // Shows that the drag is really running (20 right, 10 down) before it is interrupted;
        // otherwise an unchanged size later would prove nothing.
        ASSERT_EQ(m_pHost->size(), QSize(80, 50));
        switch (c.eLoss) {
        case Loss::Deactivate: {
            QEvent deactivate(QEvent::WindowDeactivate);
            // sendEvent delivers at once and does not take ownership, so an event on the stack
            // will do and the drag has been told before the next move.
            QApplication::sendEvent(m_pHost, &deactivate);
            break;
        }
        case Loss::Escape: QTest::keyClick(m_pHost, Qt::Key_Escape); break;
        case Loss::ReleaseElsewhere: {
            // The button went up outside; the next move has no button held.
            QMouseEvent move(QEvent::MouseMove, QPointF(70, 45), m_pHost->mapToGlobal(QPointF(70, 45)), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(m_pHost, &move);
            break;
        }
        }
        // Further moves with the button still held move nothing.
        QTest::mouseMove(m_pHost, QPoint(98, 68));
        QTest::mouseRelease(m_pHost, Qt::LeftButton, Qt::NoModifier, QPoint(98, 68));
        // A drag still alive would have followed the last move, 40 right and 30 down from the
        // press, to 100 x 70.
        EXPECT_EQ(m_pHost->size(), c.sizeAfter);
        EXPECT_EQ(m_pHost->pos(), origin);
        // The next Build loads a new skin and creates m_wnd again, so the window and then the skin
        // must go first.
        m_wnd.DestroyWindow();
        ReleaseSkin();
    }
}

// What each point is for the mouse, by the window's properties and state.
TEST_F(SkinWindowBehaviour, HitTestNamesZoneTitleBandOrClient)
{
    using EPart = CWndHit::EPart;
    struct Case
    {
        const char* props;
        bool bMaximize;
        QPoint pt;
        EPart ePart;
        BorderZone eZone;
    };
    const std::string border = R"(<IsResizing Value="true"/><IsResizingBorder Value="true"/>)";
    // A band of height 10 covers rows 0 to 9, so 30, 5 is in it and 30, 10 is not; -1 makes the
    // band reach down the window, as 30, 35 shows. The border zones are taken out of the band even
    // when they are not armed, which makes 1, 1 Client. Where an armed zone and the band overlap,
    // as at 30, 1, the zone wins.
    const Case cases[] = {
        {"", false, {30, 20}, EPart::Client, BorderZone::None},
        {"", false, {1, 1}, EPart::Client, BorderZone::None},  // a zone, not armed, is not the band either
        {R"(<TitleBarHeight Value="10"/>)", false, {30, 5}, EPart::TitleBand, BorderZone::None},
        {R"(<TitleBarHeight Value="10"/>)", false, {30, 10}, EPart::Client, BorderZone::None},
        {R"(<TitleBarHeight Value="10"/>)", false, {1, 1}, EPart::Client, BorderZone::None},
        {R"(<TitleBarHeight Value="-1"/>)", false, {30, 35}, EPart::TitleBand, BorderZone::None},
        {R"(<IsResizingBorder Value="true"/>)", false, {59, 39}, EPart::Client, BorderZone::None},
        {R"(<IsResizing Value="true"/><IsResizingBorder Value="true"/>)",
         false,
         {59, 39},
         EPart::Border,
         BorderZone::BottomRight},
        {R"(<IsResizing Value="true"/><IsResizingBorder Value="true"/><TitleBarHeight Value="10"/>)",
         false,
         {30, 1},
         EPart::Border,
         BorderZone::Top},
        // Maximised: no zones; the band is still reported (a double click there restores).
        {R"(<IsResizing Value="true"/><IsResizingBorder Value="true"/><TitleBarHeight Value="10"/>)",
         true,
         {30, 5},
         EPart::TitleBand,
         BorderZone::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.props) + " " + std::to_string(c.pt.x()) + "," + std::to_string(c.pt.y()));
        Build(c.props);
        if (c.bMaximize) {
            // Lifting the maximum leaves the host free to take whatever size the platform gives a
            // maximised window.
            m_pHost->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            m_pHost->showMaximized();
            ASSERT_TRUE(m_wnd.IsZoomed());
        }
        const CWndHit hit = m_wnd.HitTest(c.pt);
        EXPECT_EQ(hit.ePart, c.ePart);
        EXPECT_EQ(hit.eZone, c.eZone);
        m_wnd.DestroyWindow();
        ReleaseSkin();
    }
}

// The maximise check box shows the window's real state, whichever way the
// window was maximised or restored.
TEST_F(SkinWindowBehaviour, MaximizeBoxFollowsEveryWayOfMaximisingAndRestoring)
{
    enum class Way { ShowWindow, SystemCommand, TitleDoubleClick, WindowManager, BoxClick };
    // Captures this, not the widget, so each call uses the m_pHost of the latest Build. The double
    // click and the box click can only toggle and ignore bMaximize, so the window must be in the
    // opposite state when they are applied.
    const auto apply = [this](Way eWay, bool bMaximize) {
        switch (eWay) {
        case Way::ShowWindow: m_wnd.ShowWindow(bMaximize ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL); break;
        case Way::SystemCommand: m_wnd.SendMessage(WM_SYSCOMMAND, bMaximize ? SC_MAXIMIZE : SC_RESTORE); break;
        case Way::TitleDoubleClick: QTest::mouseDClick(m_pHost, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10)); break;
        case Way::WindowManager:
            // The platform window changes state and Qt reports it to the widget.
            m_pHost->windowHandle()->setWindowState(bMaximize ? Qt::WindowMaximized : Qt::WindowNoState);
            // The state change comes back through the event loop, so the test has to wait for it
            // before the caller checks the box.
            ASSERT_TRUE(QTest::qWaitFor([&] { return m_wnd.IsZoomed() == bMaximize; }));
            break;
        case Way::BoxClick: qobject_cast<QAbstractButton*>(m_wnd.GetDlgItem(2001))->click(); break;
        }
    };
    for (Way eWay : {Way::ShowWindow, Way::SystemCommand, Way::TitleDoubleClick, Way::WindowManager, Way::BoxClick}) {
        SCOPED_TRACE(static_cast<int>(eWay));
        // Qt's offscreen platform (CTest's) answers a state request as a window
        // manager would; a bare X server has no window manager to answer it.
        if (eWay == Way::WindowManager && QGuiApplication::platformName() != QLatin1StringView("offscreen"))
            continue;
        Build(R"(<TitleBarHeight Value="20"/>)",
              R"(<CHECK><ID Value="IDC_CHK_TEST_MAX"/><Rect Size="10,10" Location="45,2"/>)"
              R"(<CheckBoxType Value="MaximizeBox"/></CHECK>)");
        auto* pBox = qobject_cast<QAbstractButton*>(m_wnd.GetDlgItem(2001));
        ASSERT_NE(pBox, nullptr);
        // Assistive tools read the box through this interface, so its checked state must agree
        // with isChecked(). state() is asked anew for each check.
        QAccessibleInterface* pBoxIface = QAccessible::queryAccessibleInterface(pBox);
        ASSERT_FALSE(pBox->isChecked());

        apply(eWay, true);
        EXPECT_TRUE(m_wnd.IsZoomed());
        EXPECT_TRUE(pBox->isChecked());
        EXPECT_TRUE(pBoxIface->state().checked);
        // Minimised from maximised the window stays maximised underneath.
        m_wnd.SendMessage(WM_SYSCOMMAND, SC_MINIMIZE);
        EXPECT_TRUE(pBox->isChecked());
        // Brings the window back from minimised to maximised, so that the toggling ways below
        // start from the state they are meant to leave.
        m_pHost->showMaximized();

        apply(eWay, false);
        EXPECT_FALSE(m_wnd.IsZoomed());
        EXPECT_FALSE(pBox->isChecked());
        EXPECT_FALSE(pBoxIface->state().checked);
        m_wnd.DestroyWindow();
        ReleaseSkin();
    }
}
