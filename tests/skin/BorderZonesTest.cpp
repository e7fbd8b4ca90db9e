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
    const char* name;
    BorderZone eZone;
    QPoint current;
    QRect expected;
};

// The main window at 100, 50, 1200 x 800 (right edge 1300, bottom 850), pressed
// at 400, 300; smallest size 1000 x 650, largest 1600 x 1000.
TEST(DragBorder, MovesTheZoneEdgesWithinTheSizeLimits)
{
    const DragCase cases[] = {
        {"right", BorderZone::Right, {450, 330}, {100, 50, 1250, 800}},
        {"bottom", BorderZone::Bottom, {450, 330}, {100, 50, 1200, 830}},
        {"bottom-right", BorderZone::BottomRight, {450, 330}, {100, 50, 1250, 830}},
        {"left", BorderZone::Left, {350, 270}, {50, 50, 1250, 800}},
        {"top", BorderZone::Top, {350, 270}, {100, 20, 1200, 830}},
        {"top-left", BorderZone::TopLeft, {350, 270}, {50, 20, 1250, 830}},
        {"top-right", BorderZone::TopRight, {350, 270}, {100, 20, 1150, 830}},
        {"bottom-left", BorderZone::BottomLeft, {350, 330}, {50, 50, 1250, 830}},
        {"no zone", BorderZone::None, {900, 900}, {100, 50, 1200, 800}},
        // Past the smallest size each moving edge stops 1000 or 650 from the
        // opposite one, which stays where it was.
        {"left past smallest", BorderZone::Left, {700, 300}, {300, 50, 1000, 800}},
        {"top past smallest", BorderZone::Top, {400, 600}, {100, 200, 1200, 650}},
        {"right past smallest", BorderZone::Right, {0, 300}, {100, 50, 1000, 800}},
        {"bottom past smallest", BorderZone::Bottom, {400, 0}, {100, 50, 1200, 650}},
        {"top-left past smallest", BorderZone::TopLeft, {900, 900}, {300, 200, 1000, 650}},
        {"top-right past smallest", BorderZone::TopRight, {0, 900}, {100, 200, 1000, 650}},
        {"bottom-right past smallest", BorderZone::BottomRight, {0, 0}, {100, 50, 1000, 650}},
        {"bottom-left past smallest", BorderZone::BottomLeft, {900, 0}, {300, 50, 1000, 650}},
        // Past the largest size likewise 1600 or 1000 from the opposite edge.
        {"left past largest", BorderZone::Left, {-200, 300}, {-300, 50, 1600, 800}},
        {"top past largest", BorderZone::Top, {400, -200}, {100, -150, 1200, 1000}},
        {"right past largest", BorderZone::Right, {1000, 300}, {100, 50, 1600, 800}},
        {"bottom past largest", BorderZone::Bottom, {400, 800}, {100, 50, 1200, 1000}},
        {"top-left past largest", BorderZone::TopLeft, {-200, -200}, {-300, -150, 1600, 1000}},
        {"top-right past largest", BorderZone::TopRight, {1000, -200}, {100, -150, 1600, 1000}},
        {"bottom-right past largest", BorderZone::BottomRight, {1000, 800}, {100, 50, 1600, 1000}},
        {"bottom-left past largest", BorderZone::BottomLeft, {-200, 800}, {-300, 50, 1600, 1000}},
        // A corner past one limit across and the other down.
        {"top-left wide and short", BorderZone::TopLeft, {-200, 600}, {-300, 200, 1600, 650}},
    };
    for (const DragCase& c : cases)
        EXPECT_EQ(DragBorder(c.eZone, QPoint(400, 300), c.current, QRect(100, 50, 1200, 800), QSize(1000, 650),
                             QSize(1600, 1000)),
                  c.expected)
            << c.name;
}

TEST(DragBorder, LargestSizeWinsOverSmallest)
{
    // A work area narrower and lower than the skin size: the edge stops at it.
    EXPECT_EQ(DragBorder(BorderZone::Left, QPoint(400, 300), QPoint(500, 300), QRect(100, 50, 900, 600),
                         QSize(1000, 650), QSize(900, 600)),
              QRect(100, 50, 900, 600));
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
