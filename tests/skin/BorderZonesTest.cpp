#include "skin/drawing/BorderZones.h"
#include "skin/drawing/SizeLimits.h"

#include <gtest/gtest.h>

namespace {

struct ZoneCase
{
    QPoint pt;
    BorderZone eExpected;
};

class BorderZoneTest : public ::testing::TestWithParam<ZoneCase>
{};

// A client area of 1000 x 650 (W, H).
TEST_P(BorderZoneTest, FindsTheZoneUnderThePoint)
{
    const ZoneCase& c = GetParam();
    EXPECT_EQ(BorderZoneAt(QSize(1000, 650), c.pt), c.eExpected) << c.pt.x() << "," << c.pt.y();
}

INSTANTIATE_TEST_SUITE_P(
    Zones, BorderZoneTest,
    ::testing::Values(ZoneCase{{0, 0}, BorderZone::TopLeft}, ZoneCase{{3, 3}, BorderZone::TopLeft},
                      // Right and bottom limits are exclusive; 4 across the top
                      // belongs to no zone, 5 starts the top edge.
                      ZoneCase{{4, 0}, BorderZone::None}, ZoneCase{{5, 0}, BorderZone::Top},
                      ZoneCase{{3, 4}, BorderZone::None}, ZoneCase{{500, 3}, BorderZone::Top},
                      ZoneCase{{500, 4}, BorderZone::None}, ZoneCase{{994, 0}, BorderZone::Top},
                      ZoneCase{{995, 0}, BorderZone::None}, ZoneCase{{996, 0}, BorderZone::TopRight},
                      ZoneCase{{999, 3}, BorderZone::TopRight}, ZoneCase{{999, 4}, BorderZone::None},
                      ZoneCase{{996, 5}, BorderZone::Right}, ZoneCase{{995, 300}, BorderZone::None},
                      ZoneCase{{999, 632}, BorderZone::Right},
                      // The 16 x 16 grip from 984, 634.
                      ZoneCase{{999, 633}, BorderZone::None}, ZoneCase{{984, 634}, BorderZone::BottomRight},
                      ZoneCase{{982, 649}, BorderZone::Bottom}, ZoneCase{{983, 649}, BorderZone::None},
                      ZoneCase{{984, 649}, BorderZone::BottomRight}, ZoneCase{{500, 646}, BorderZone::Bottom},
                      ZoneCase{{500, 645}, BorderZone::None}, ZoneCase{{4, 649}, BorderZone::None},
                      ZoneCase{{3, 646}, BorderZone::BottomLeft}, ZoneCase{{0, 644}, BorderZone::Left},
                      ZoneCase{{0, 645}, BorderZone::None}, ZoneCase{{0, 5}, BorderZone::Left},
                      ZoneCase{{0, 4}, BorderZone::None}, ZoneCase{{4, 300}, BorderZone::None},
                      ZoneCase{{500, 300}, BorderZone::None}));

TEST(BorderZoneAt, EarlierZonesWinWhereZonesOverlap)
{
    // In a 10 x 10 client the bottom-right grip covers everything.
    EXPECT_EQ(BorderZoneAt(QSize(10, 10), QPoint(1, 1)), BorderZone::TopLeft);
    EXPECT_EQ(BorderZoneAt(QSize(10, 10), QPoint(8, 1)), BorderZone::TopRight);
    EXPECT_EQ(BorderZoneAt(QSize(10, 10), QPoint(5, 5)), BorderZone::BottomRight);
    EXPECT_EQ(BorderZoneAt(QSize(10, 10), QPoint(1, 8)), BorderZone::BottomRight);
}

TEST(BorderZoneCursor, DiagonalsFollowTheirCorners)
{
    EXPECT_EQ(BorderZoneCursor(BorderZone::TopLeft), Qt::SizeFDiagCursor);
    EXPECT_EQ(BorderZoneCursor(BorderZone::BottomRight), Qt::SizeFDiagCursor);
    EXPECT_EQ(BorderZoneCursor(BorderZone::TopRight), Qt::SizeBDiagCursor);
    EXPECT_EQ(BorderZoneCursor(BorderZone::BottomLeft), Qt::SizeBDiagCursor);
    EXPECT_EQ(BorderZoneCursor(BorderZone::Top), Qt::SizeVerCursor);
    EXPECT_EQ(BorderZoneCursor(BorderZone::Bottom), Qt::SizeVerCursor);
    EXPECT_EQ(BorderZoneCursor(BorderZone::Left), Qt::SizeHorCursor);
    EXPECT_EQ(BorderZoneCursor(BorderZone::Right), Qt::SizeHorCursor);
    EXPECT_EQ(BorderZoneCursor(BorderZone::None), Qt::ArrowCursor);
}

struct DragCase
{
    BorderZone eZone;
    QPoint current;
    QRect expected;
};

class DragBorderTest : public ::testing::TestWithParam<DragCase>
{};

// The main window at 100, 50, 1200 x 800, pressed at 400, 300; smallest size
// 1000 x 650.
TEST_P(DragBorderTest, MovesTheZoneEdges)
{
    const DragCase& c = GetParam();
    EXPECT_EQ(DragBorder(c.eZone, QPoint(400, 300), c.current, QRect(100, 50, 1200, 800), QSize(1000, 650)),
              c.expected);
}

INSTANTIATE_TEST_SUITE_P(Drags, DragBorderTest,
                         ::testing::Values(DragCase{BorderZone::Right, {450, 330}, {100, 50, 1250, 800}},
                                           DragCase{BorderZone::Bottom, {450, 330}, {100, 50, 1200, 830}},
                                           DragCase{BorderZone::BottomRight, {450, 330}, {100, 50, 1250, 830}},
                                           DragCase{BorderZone::Left, {350, 270}, {50, 50, 1250, 800}},
                                           DragCase{BorderZone::Top, {350, 270}, {100, 20, 1200, 830}},
                                           DragCase{BorderZone::TopLeft, {350, 270}, {50, 20, 1250, 830}},
                                           DragCase{BorderZone::TopRight, {350, 270}, {100, 20, 1150, 830}},
                                           DragCase{BorderZone::BottomLeft, {350, 330}, {50, 50, 1250, 830}},
                                           // Left and top edges stop at the smallest size, the right
                                           // and bottom edges staying where they were.
                                           DragCase{BorderZone::Left, {700, 300}, {300, 50, 1000, 800}},
                                           DragCase{BorderZone::Top, {400, 600}, {100, 200, 1200, 650}},
                                           DragCase{BorderZone::TopLeft, {900, 900}, {300, 200, 1000, 650}},
                                           DragCase{BorderZone::None, {900, 900}, {100, 50, 1200, 800}}));

TEST(DragBorder, RightAndBottomEdgesAreHeldByTheSizeLimits)
{
    const QRect dragged =
        DragBorder(BorderZone::BottomRight, QPoint(400, 300), QPoint(0, 0), QRect(100, 50, 1200, 800), {1000, 650});
    EXPECT_EQ(ClampSize(dragged.size(), {1000, 650}, {1920, 1040}), QSize(1000, 650));
}

TEST(ClampSize, KeepsBetweenSmallestAndLargestAndLargestWins)
{
    EXPECT_EQ(ClampSize({800, 500}, {1000, 650}, {1920, 1040}), QSize(1000, 650));
    EXPECT_EQ(ClampSize({1200, 700}, {1000, 650}, {1920, 1040}), QSize(1200, 700));
    EXPECT_EQ(ClampSize({2500, 1200}, {1000, 650}, {1920, 1040}), QSize(1920, 1040));
    // A work area smaller than the smallest size.
    EXPECT_EQ(ClampSize({1000, 650}, {1000, 650}, {900, 600}), QSize(900, 600));
}

struct TitleCase
{
    QPoint pt;
    int nTitleBarHeight;
    bool bMaximized;
    bool bMinimized;
    bool bExpected;
};

class TitleBarTest : public ::testing::TestWithParam<TitleCase>
{};

TEST_P(TitleBarTest, DecidesWhetherAPressDragsTheWindow)
{
    const TitleCase& c = GetParam();
    EXPECT_EQ(IsInTitleBar(QSize(1000, 650), c.pt, c.nTitleBarHeight, c.bMaximized, c.bMinimized), c.bExpected);
}

INSTANTIATE_TEST_SUITE_P(Presses, TitleBarTest,
                         ::testing::Values(TitleCase{{500, 27}, 28, false, false, true},
                                           TitleCase{{500, 28}, 28, false, false, false},
                                           TitleCase{{500, 2}, 28, false, false, false},    // top border zone
                                           TitleCase{{2, 20}, 28, false, false, false},     // left border zone
                                           TitleCase{{500, 27}, 28, true, false, false},    // maximised
                                           TitleCase{{500, 27}, 28, false, true, false},    // minimised
                                           TitleCase{{500, 400}, -1, false, false, true},   // the whole window drags
                                           TitleCase{{998, 640}, -1, false, false, false},  // the grip
                                           TitleCase{{500, 10}, 0, false, false, false}));

}  // namespace
