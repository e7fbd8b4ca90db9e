/*
 * Checks how a control's skin rectangle is recomputed when its window is resized. Each table case
 * pairs a layout item with a client size, mainFrame adds the fixed skin measures, and
 * LayoutControl's result is compared with the expected rectangle. The two axes are worked out
 * separately, so the horizontal and vertical tables mostly leave the other axis Free. The plain
 * tests at the end cover the result without a rectangle, the optional height argument and the
 * numeric values of the modes.
 */
#include "skin/drawing/Layout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using H = HorizontalLayoutMode;
using V = VerticalLayoutMode;

// A window of skin size 1000 x 650 with layout point 500, 104 and a 1000 x 105
// background (the program's main window), resized to the given client size.
LayoutFrame mainFrame(QSize client)
{
    // The order is skin size, layout point, client size, background size. Growth is measured
    // against the skin size, while the background sets a lower limit on the layout size: an
    // 800-wide client is still laid out at 1000 in Right mode, but the height limit is just 105.
    return LayoutFrame{{1000, 650}, {500, 104}, client, {1000, 105}};
}

struct LayoutCase
{
    // Also becomes the test name suffix, so it must be unique within its table and hold only
    // letters, digits and underscores.
    std::string strName;
    LayoutItem item;
    QSize client;
    // An empty value stands for a control that is not placed at all, which differs from an empty
    // rectangle.
    std::optional<QRect> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LayoutCase. Failures then show the case name instead of a byte dump.
void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << c.strName;
}

class LayoutModeTest : public ::testing::TestWithParam<LayoutCase>
{};

TEST_P(LayoutModeTest, PlacesTheControl)
{
    const LayoutCase& c = GetParam();
    // Both sides are optionals, so a missing rectangle fails the comparison and is never
    // dereferenced.
    EXPECT_EQ(LayoutControl(c.item, mainFrame(c.client)), c.expected);
}

// The frame grows by 280 across (1280 wide) and 150 down (800 high). Horizontal
// cases use margins left 5, right 7; vertical cases top 4, bottom 6.
const QMargins kMarginsH(5, 0, 7, 0);
const QMargins kMarginsV(0, 4, 0, 6);
const QSize kBig(1280, 800);

// Default compares the item with the layout point at 500. A right edge up to 500 stays, a left
// edge beyond it moves (600 + 280 = 880), and the rest stretches (200 + 280 = 480); the margins
// have no effect. Left adds its margin to the skin position, 600 + 5, and Right gives 880 - 7 =
// 873. Center takes (1280 - 100) / 2 = 590 and shifts by (5 - 7) / 2 to 589. Fill runs from 605 to
// 700 + 280 - 7 = 973, so it is 368 wide. RightEvenZoomOut ignores the margin and may shrink: 600
// - 200 = 400.
INSTANTIATE_TEST_SUITE_P(
    Horizontal, LayoutModeTest,
    ::testing::Values(
        LayoutCase{"DefaultRightOfPointMoves",
                   {{600, 10, 100, 20}, H::Default, V::Free, kMarginsH},
                   kBig,
                   QRect(880, 10, 100, 20)},
        LayoutCase{"DefaultSpanningPointStretches",
                   {{400, 10, 200, 20}, H::Default, V::Free, kMarginsH},
                   kBig,
                   QRect(400, 10, 480, 20)},
        LayoutCase{"DefaultLeftOfPointStays",
                   {{100, 10, 100, 20}, H::Default, V::Free, kMarginsH},
                   kBig,
                   QRect(100, 10, 100, 20)},
        LayoutCase{"DefaultRightEdgeAtPointStays",
                   {{400, 10, 100, 20}, H::Default, V::Free, kMarginsH},
                   kBig,
                   QRect(400, 10, 100, 20)},
        LayoutCase{"DefaultLeftEdgeAtPointStretches",
                   {{500, 10, 100, 20}, H::Default, V::Free, kMarginsH},
                   kBig,
                   QRect(500, 10, 380, 20)},
        LayoutCase{"Left", {{600, 10, 100, 20}, H::Left, V::Free, kMarginsH}, kBig, QRect(605, 10, 100, 20)},
        LayoutCase{"Right", {{600, 10, 100, 20}, H::Right, V::Free, kMarginsH}, kBig, QRect(873, 10, 100, 20)},
        LayoutCase{"Center", {{600, 10, 100, 20}, H::Center, V::Free, kMarginsH}, kBig, QRect(589, 10, 100, 20)},
        // (1000 - 1201) / 2 is -100, not -101.
        LayoutCase{"CenterTruncatesTowardZero",
                   {{0, 10, 1201, 20}, H::Center, V::Free, {}},
                   {900, 650},
                   QRect(-100, 10, 1201, 20)},
        LayoutCase{"Fill", {{600, 10, 100, 20}, H::Fill, V::Free, kMarginsH}, kBig, QRect(605, 10, 368, 20)},
        LayoutCase{"FreeAcross", {{600, 10, 100, 20}, H::Free, V::Top, {}}, kBig, QRect(600, 10, 100, 20)},
        LayoutCase{"RightEvenZoomOut",
                   {{600, 10, 100, 20}, H::RightEvenZoomOut, V::Free, kMarginsH},
                   kBig,
                   QRect(880, 10, 100, 20)},
        // Narrower than the background: "Right" lays out at 1000 wide, "Right
        // Even Zoom Out" follows the actual 800-pixel client.
        LayoutCase{"RightWhenNarrower",
                   {{600, 10, 100, 20}, H::Right, V::Free, kMarginsH},
                   {800, 650},
                   QRect(593, 10, 100, 20)},
        LayoutCase{"RightEvenZoomOutWhenNarrower",
                   {{600, 10, 100, 20}, H::RightEvenZoomOut, V::Free, kMarginsH},
                   {800, 650},
                   QRect(400, 10, 100, 20)},
        LayoutCase{"KeepAspectRatioAsDefault",
                   {{600, 10, 100, 20}, H::KeepChildrenAspectRatio, V::Free, {}},
                   kBig,
                   QRect(880, 10, 100, 20)},
        LayoutCase{"KeepOrignAspectRatioAsDefault",
                   {{600, 10, 100, 20}, H::KeepChildrenOrignAspectRatio, V::Free, {}},
                   kBig,
                   QRect(880, 10, 100, 20)}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.strName; });

// The same rules apply with the layout point at 104 and a growth of 150. An item ending at 74 + 30
// = 104 stays, while one starting at 104 stretches to 30 + 150 = 180. Bottom gives 200 + 150 - 6 =
// 344, and Fill runs from 204 to 230 + 150 - 6 = 374, so it is 170 high. In a 600-high client the
// growth is -50, and Bottom gives 200 - 50 - 6 = 144.
INSTANTIATE_TEST_SUITE_P(
    Vertical, LayoutModeTest,
    ::testing::Values(
        LayoutCase{"DefaultBelowPointMoves",
                   {{10, 200, 20, 30}, H::Free, V::Default, kMarginsV},
                   kBig,
                   QRect(10, 350, 20, 30)},
        LayoutCase{"DefaultSpanningPointStretches",
                   {{10, 50, 20, 100}, H::Free, V::Default, kMarginsV},
                   kBig,
                   QRect(10, 50, 20, 250)},
        LayoutCase{
            "DefaultAbovePointStays", {{10, 10, 20, 50}, H::Free, V::Default, kMarginsV}, kBig, QRect(10, 10, 20, 50)},
        LayoutCase{"DefaultBottomEdgeAtPointStays",
                   {{10, 74, 20, 30}, H::Free, V::Default, kMarginsV},
                   kBig,
                   QRect(10, 74, 20, 30)},
        LayoutCase{"DefaultTopEdgeAtPointStretches",
                   {{10, 104, 20, 30}, H::Free, V::Default, kMarginsV},
                   kBig,
                   QRect(10, 104, 20, 180)},
        LayoutCase{"Top", {{10, 200, 20, 30}, H::Free, V::Top, kMarginsV}, kBig, QRect(10, 204, 20, 30)},
        LayoutCase{"Bottom", {{10, 200, 20, 30}, H::Free, V::Bottom, kMarginsV}, kBig, QRect(10, 344, 20, 30)},
        LayoutCase{"Center", {{10, 200, 20, 30}, H::Free, V::Center, kMarginsV}, kBig, QRect(10, 384, 20, 30)},
        LayoutCase{"CenterTruncatesTowardZero",
                   {{10, 0, 20, 801}, H::Free, V::Center, {}},
                   {1000, 600},
                   QRect(10, -100, 20, 801)},
        LayoutCase{"Fill", {{10, 200, 20, 30}, H::Free, V::Fill, kMarginsV}, kBig, QRect(10, 204, 20, 170)},
        LayoutCase{"FreeDown", {{10, 200, 20, 30}, H::Left, V::Free, {}}, kBig, QRect(10, 200, 20, 30)},
        LayoutCase{"BottomEvenZoomOut",
                   {{10, 200, 20, 30}, H::Free, V::BottomEvenZoomOut, kMarginsV},
                   kBig,
                   QRect(10, 350, 20, 30)},
        // The background is only 105 high, so the layout height is the client's.
        LayoutCase{
            "BottomWhenLower", {{10, 200, 20, 30}, H::Free, V::Bottom, kMarginsV}, {1000, 600}, QRect(10, 144, 20, 30)},
        LayoutCase{"KeepAspectRatioAsDefault",
                   {{10, 200, 20, 30}, H::Free, V::KeepChildrenAspectRatio, {}},
                   kBig,
                   QRect(10, 350, 20, 30)},
        LayoutCase{"KeepOriginAspectRatioAsDefault",
                   {{10, 200, 20, 30}, H::Free, V::KeepChildrenOriginAspectRatio, {}},
                   kBig,
                   QRect(10, 350, 20, 30)}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.strName; });

// The main window's own controls (all "Default" vertically), maximised on a
// 1920 x 1000 work area and squeezed to 800 x 600.
INSTANTIATE_TEST_SUITE_P(
    MainWindow, LayoutModeTest,
    ::testing::Values(
        LayoutCase{"MinimizeKeepsDistanceToRight",
                   {{921, 3, 20, 20}, H::Right, V::Default, {}},
                   {1920, 1000},
                   QRect(1841, 3, 20, 20)},
        LayoutCase{"MaximizeKeepsDistanceToRight",
                   {{948, 3, 20, 20}, H::Right, V::Default, {}},
                   {1920, 1000},
                   QRect(1868, 3, 20, 20)},
        LayoutCase{"CloseKeepsDistanceToRight",
                   {{975, 3, 20, 20}, H::Right, V::Default, {}},
                   {1920, 1000},
                   QRect(1895, 3, 20, 20)},
        LayoutCase{"UserNameKeepsDistanceToRight",
                   {{894, 45, 105, 24}, H::Right, V::Default, {}},
                   {1920, 1000},
                   QRect(1814, 45, 105, 24)},
        LayoutCase{"LogoutMovesWithRightEdge",
                   {{913, 74, 64, 24}, H::Default, V::Default, {}},
                   {1920, 1000},
                   QRect(1833, 74, 64, 24)},
        LayoutCase{"ContentStretchesRightAndDown",
                   {{0, 103, 1000, 548}, H::Default, V::Default, {}},
                   {1920, 1000},
                   QRect(0, 103, 1920, 898)},
        LayoutCase{
            "ModuleButtonStays", {{243, 28, 80, 75}, H::Left, V::Default, {}}, {1920, 1000}, QRect(243, 28, 80, 75)},
        LayoutCase{"SeparatorStays", {{890, 28, 2, 75}, H::Left, V::Default, {}}, {1920, 1000}, QRect(890, 28, 2, 75)},
        // Narrower than the 1000-pixel background: laid out as if 1000 wide, so
        // the window buttons stay at their skin places, partly outside the client.
        LayoutCase{
            "CloseWhenNarrower", {{975, 3, 20, 20}, H::Right, V::Default, {}}, {800, 600}, QRect(975, 3, 20, 20)},
        LayoutCase{
            "LogoutWhenNarrower", {{913, 74, 64, 24}, H::Default, V::Default, {}}, {800, 600}, QRect(913, 74, 64, 24)},
        LayoutCase{"ContentWhenNarrower",
                   {{0, 103, 1000, 548}, H::Default, V::Default, {}},
                   {800, 600},
                   QRect(0, 103, 1000, 498)}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.strName; });

// Free on one axis keeps the skin position on that axis and still yields a rectangle; only Free on
// both yields none.
TEST(LayoutControl, BothFreeIsNeverPlaced)
{
    // Non-zero margins show that they do not bring about a placement, and neither does the height
    // of 99 passed below.
    const LayoutItem item{{600, 200, 100, 30}, H::Free, V::Free, QMargins(5, 5, 5, 5)};
    EXPECT_EQ(LayoutControl(item, mainFrame({1920, 1000})), std::nullopt);
    EXPECT_EQ(LayoutControl(item, mainFrame({1920, 1000}), 99), std::nullopt);
}

TEST(LayoutControl, ComboBoxKeepsItsCurrentHeight)
{
    // A combo box whose window is 99 high (19 of Rect and its 80-pixel list).
    const LayoutItem below{{600, 190, 172, 19}, H::Default, V::Default, {}};
    // The third argument replaces the height and leaves the position rule alone: 600 + 280 = 880
    // and 190 + 150 = 340, with 99 in place of 19.
    EXPECT_EQ(LayoutControl(below, mainFrame({1280, 800}), 99), QRect(880, 340, 172, 99));
    const LayoutItem filled{{600, 190, 172, 19}, H::Left, V::Fill, QMargins(0, 4, 0, 6)};
    // Fill alone would give a height of 209 + 150 - 6 - 194 = 159, but the passed 99 wins. The top
    // still follows the margin, 190 + 4.
    EXPECT_EQ(LayoutControl(filled, mainFrame({1280, 800}), 99), QRect(600, 194, 172, 99));
}

// The casts go by value and not by name, so reordering the enumerators or inserting one would
// silently change what a stored number selects.
TEST(LayoutControl, ReaderNumbersConvertToModes)
{
    EXPECT_EQ(static_cast<H>(6), H::RightEvenZoomOut);
    EXPECT_EQ(static_cast<V>(2), V::Bottom);
    EXPECT_EQ(static_cast<V>(5), V::Free);
}

}  // namespace
