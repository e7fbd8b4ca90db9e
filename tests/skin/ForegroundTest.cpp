/*
 * Checks where a foreground image lands inside a control's rectangle and how its pixels reach the
 * canvas. The placement tests pass a rectangle, margins, image size and two alignment modes to
 * PlaceForeground and compare the returned top-left corner. The drawing tests paint small
 * in-memory images and read single pixels back, so they need no window. Magenta acts as a
 * transparency key only for images without an alpha channel.
 */
#include "skin/drawing/ForegroundPlacement.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

using FH = ForegroundAlignHorizontal;
using FV = ForegroundAlignVertical;

// Across, (80 - 45) / 2 is 17.5 and integer division drops it to 17; down, the top is 0 + 6.
TEST(PlaceForeground, ModuleIconLiesAt17And6)
{
    // An 80 x 75 module radio button with a 45 x 45 icon, centred across, at the
    // top, below a 6-pixel top margin.
    EXPECT_EQ(PlaceForeground(QRect(0, 0, 80, 75), QMargins(0, 6, 0, 0), QSize(45, 45), FH::Center, FV::Top),
              QPoint(17, 6));
}

struct PlacementCase
{
    FH eHorizontal;
    FV eVertical;
    QSize image;
    QPoint expected;
};

class PlaceForegroundTest : public ::testing::TestWithParam<PlacementCase>
{};

// The area is 80 x 75 less margins 3, 6, 5, 4: left 3, top 6, 72 x 65.
TEST_P(PlaceForegroundTest, PlacesInTheAreaLessMargins)
{
    const PlacementCase& c = GetParam();
    EXPECT_EQ(PlaceForeground(QRect(0, 0, 80, 75), QMargins(3, 6, 5, 4), c.image, c.eHorizontal, c.eVertical),
              c.expected);
}

// Centring gives 3 + (72 - 45) / 2 = 16 across, and right alignment gives 3 + 72 - 45 = 30.
// Stretch returns the same corner as Left and Top. An oversized image may start outside the area:
// right alignment gives 3 + 72 - 81 = -6.
INSTANTIATE_TEST_SUITE_P(Modes, PlaceForegroundTest,
                         ::testing::Values(PlacementCase{FH::Center, FV::Center, {45, 45}, {16, 16}},
                                           PlacementCase{FH::Right, FV::Bottom, {45, 45}, {30, 26}},
                                           PlacementCase{FH::Left, FV::Top, {45, 45}, {3, 6}},
                                           PlacementCase{FH::Stretch, FV::Stretch, {45, 45}, {3, 6}},
                                           // An image larger than the area: (72 - 81) / 2 = -4 and
                                           // (65 - 70) / 2 = -2, truncated toward zero.
                                           PlacementCase{FH::Center, FV::Center, {81, 70}, {-1, 4}},
                                           PlacementCase{FH::Right, FV::Bottom, {81, 70}, {-6, 1}}));

TEST(DrawForeground, MagentaPixelsOfImagesWithoutAlphaAreTransparent)
{
    QImage icon(4, 4, QImage::Format_RGB32);
    icon.fill(qRgb(0, 0, 255));
    icon.setPixel(1, 2, qRgb(255, 0, 255));
    // One step off in red, which shows that the key colour is matched exactly and not within a
    // tolerance.
    icon.setPixel(2, 2, qRgb(254, 0, 255));
    QImage canvas(10, 10, QImage::Format_RGB32);
    canvas.fill(qRgb(255, 0, 0));
    {
        // The inner block ends the painter before the canvas is read.
        QPainter painter(&canvas);
        DrawForeground(painter, QPoint(2, 3), icon);
    }
    // Icon pixel (1, 2) drawn at (2, 3) lands on (3, 5).
    EXPECT_EQ(canvas.pixel(3, 5), qRgb(255, 0, 0)) << "the magenta pixel shows the canvas";
    EXPECT_EQ(canvas.pixel(4, 5), qRgb(254, 0, 255)) << "a near-magenta pixel is drawn";
    EXPECT_EQ(canvas.pixel(2, 3), qRgb(0, 0, 255));
    EXPECT_EQ(canvas.pixel(1, 3), qRgb(255, 0, 0)) << "nothing outside the image";
    EXPECT_EQ(canvas.pixel(6, 3), qRgb(255, 0, 0)) << "nothing outside the image";
}

TEST(DrawForeground, AlphaImagesBlendAndKeepMagenta)
{
    QImage icon(2, 1, QImage::Format_ARGB32);
    // Opaque magenta must survive here, because the alpha channel and not the key colour decides.
    icon.setPixel(0, 0, qRgba(255, 0, 255, 255));
    icon.setPixel(1, 0, qRgba(0, 0, 255, 0));
    QImage canvas(2, 1, QImage::Format_RGB32);
    canvas.fill(qRgb(0, 255, 0));
    {
        QPainter painter(&canvas);
        DrawForeground(painter, QPoint(0, 0), icon);
    }
    EXPECT_EQ(canvas.pixel(0, 0), qRgb(255, 0, 255));
    EXPECT_EQ(canvas.pixel(1, 0), qRgb(0, 255, 0));
}

TEST(DrawForeground, PreparedImageDrawsTheSame)
{
    QImage icon(3, 1, QImage::Format_RGB32);
    icon.setPixel(0, 0, qRgb(255, 0, 255));
    icon.setPixel(1, 0, qRgb(10, 20, 30));
    icon.setPixel(2, 0, qRgb(255, 0, 255));
    const QImage prepared = ForegroundWithMaskTransparent(icon);
    ASSERT_TRUE(prepared.hasAlphaChannel());
    EXPECT_EQ(qAlpha(prepared.pixel(0, 0)), 0);
    // The comparison includes alpha: qRgb sets it to 255, so the ordinary pixel must stay opaque.
    EXPECT_EQ(prepared.pixel(1, 0), qRgb(10, 20, 30));
    EXPECT_EQ(qAlpha(prepared.pixel(2, 0)), 0);
}

}  // namespace
