#include "skin/drawing/DrawImage.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Every pixel of a test image names its own column and row: red and green hold
// the column, blue the row. Destination pixels can then be traced back to the
// image pixel they were copied from.
QImage coordinateImage(QSize size, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(size, format);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x & 0xFF, x >> 8, y));
    return image;
}

QRgb coordinateColor(int x, int y)
{
    return qRgb(x & 0xFF, x >> 8, y);
}

// A colour no coordinate pixel has (green never exceeds 3): where it survives,
// nothing was drawn.
constexpr QRgb kUntouched = 0xFF01C807;

// What an axis mapping returns for a destination pixel that must keep the
// canvas colour, or whose content is left open.
constexpr int kNone = -1;
constexpr int kFree = -2;

using AxisMap = std::function<int(int)>;

struct AroundPointCase
{
    std::string strName;
    QSize imageSize;
    QPoint point;
    int nRepeatX;
    int nRepeatY;
    QSize canvas;
    QRect dest;
    AxisMap columnOf;  // destination column (relative to dest) -> image column
    AxisMap rowOf;
};

class DrawAroundPointTest : public ::testing::TestWithParam<AroundPointCase>
{};

TEST_P(DrawAroundPointTest, EveryPixelComesFromTheExpectedImagePixel)
{
    const AroundPointCase& c = GetParam();
    QImage canvas(c.canvas, QImage::Format_RGB32);
    canvas.fill(kUntouched);
    {
        QPainter painter(&canvas);
        DrawImageAroundPoint(painter, c.dest, coordinateImage(c.imageSize), c.point, c.nRepeatX, c.nRepeatY);
    }
    // The window paints its background colour first only where the image
    // leaves pixels uncovered, so the coverage answer must match the drawing.
    bool bCovered = true;
    for (int y = c.dest.top(); y <= c.dest.bottom(); ++y)
        for (int x = c.dest.left(); x <= c.dest.right(); ++x)
            if (canvas.rect().contains(x, y) && canvas.pixel(x, y) == kUntouched)
                bCovered = false;
    EXPECT_EQ(ImageAroundPointCovers(c.dest.size(), c.imageSize, c.point), bCovered);

    int nFailures = 0;
    for (int y = 0; y < canvas.height() && nFailures < 5; ++y) {
        for (int x = 0; x < canvas.width() && nFailures < 5; ++x) {
            QRgb expected = kUntouched;
            if (c.dest.contains(x, y)) {
                const int nColumn = c.columnOf(x - c.dest.x());
                const int nRow = c.rowOf(y - c.dest.y());
                if (nColumn == kFree || nRow == kFree)
                    continue;
                if (nColumn != kNone && nRow != kNone)
                    expected = coordinateColor(nColumn, nRow);
            }
            if (canvas.pixel(x, y) != expected) {
                ++nFailures;
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << canvas.pixel(x, y) << ", expected "
                              << expected;
            }
        }
    }
}

int same(int n)
{
    return n;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawAroundPointTest,
    ::testing::Values(
        // The main window's background at its skin size: cut downward only; the
        // 546 rows from 104 down repeat image row 104.
        AroundPointCase{"MainBackgroundSkinSize",
                        {1000, 105},
                        {500, 104},
                        4,
                        1,
                        {1000, 650},
                        {0, 0, 1000, 650},
                        same,
                        [](int y) { return y < 104 ? y : 104; }},
        // Wider than the image: columns 0-499 at the left, the 4-column strip at
        // column 500 repeated over the 281 columns from x 500, columns 501-999
        // from x 781.
        AroundPointCase{"MainBackgroundWide",
                        {1000, 105},
                        {500, 104},
                        4,
                        1,
                        {1280, 650},
                        {0, 0, 1280, 650},
                        [](int x) { return x < 500   ? x
                                           : x < 781 ? 500 + (x - 500) % 4
                                                     : x - 280; },
                        [](int y) { return y < 104 ? y : 104; }},
        // An image larger than the destination gives its top-left part, unscaled,
        // and nothing outside the destination changes.
        AroundPointCase{
            "ImageLargerThanDestination", {300, 200}, {3, 3}, 1, 1, {140, 90}, {10, 5, 120, 80}, same, same},
        // A 4-column strip over a 7-column band: the last copy is cut after 3
        // columns and the right part follows the band.
        AroundPointCase{"StripClippedAtBandEnd",
                        {10, 6},
                        {3, 2},
                        4,
                        1,
                        {16, 6},
                        {0, 0, 16, 6},
                        [](int x) { return x < 3    ? x
                                           : x < 10 ? 3 + (x - 3) % 4
                                                    : x - 6; },
                        same},
        // One-pixel strips in both directions, as buttons draw their backgrounds.
        AroundPointCase{"OnePixelStripsBothWays",
                        {10, 8},
                        {3, 3},
                        1,
                        1,
                        {25, 20},
                        {0, 0, 25, 20},
                        [](int x) { return x < 3    ? x
                                           : x < 19 ? 3
                                                    : x - 15; },
                        [](int y) { return y < 3    ? y
                                           : y < 16 ? 3
                                                    : y - 12; }},
        // Cut across only with the strip starting outside the image: no band, no
        // right part; the columns beyond the image keep what was there.
        AroundPointCase{"StripOutsideImageOneWay",
                        {10, 10},
                        {10, 3},
                        1,
                        1,
                        {14, 10},
                        {0, 0, 14, 10},
                        [](int x) { return x < 10 ? x : kNone; },
                        same},
        // A strip that would run past the image's last column is cut at it.
        AroundPointCase{"StripCutAtImageEdge",
                        {10, 4},
                        {8, 0},
                        4,
                        1,
                        {14, 4},
                        {0, 0, 14, 4},
                        [](int x) { return x < 8    ? x
                                           : x < 13 ? 8 + (x - 8) % 2
                                                    : 9; },
                        same},
        // Cut both ways with the point beyond the image: the image is drawn at the
        // top-left and nothing is read from outside it.
        AroundPointCase{"PointBeyondImageBothWays",
                        {10, 10},
                        {12, 12},
                        2,
                        2,
                        {14, 12},
                        {0, 0, 14, 12},
                        [](int x) { return x < 10 ? x : kNone; },
                        [](int y) { return y < 10 ? y : kNone; }},
        // The module separators: a 1x75 image in a 2x75 rectangle with point 2, 2
        // shows its column as a line at the rectangle's left; the second column
        // is left open.
        AroundPointCase{"Separator",
                        {1, 75},
                        {2, 2},
                        1,
                        1,
                        {170, 110},
                        {161, 28, 2, 75},
                        [](int x) { return x == 0 ? 0 : kFree; },
                        same}),
    [](const ::testing::TestParamInfo<AroundPointCase>& info) { return info.param.strName; });

QColor blendOverRed(int nAlpha)
{
    // Blue at nAlpha over opaque red, as premultiplied source-over gives it.
    return QColor(255 - (255 * nAlpha + 127) / 255, 0, (255 * nAlpha + 127) / 255);
}

void expectNear(QRgb actual, const QColor& expected, const char* szWhere)
{
    EXPECT_NEAR(qRed(actual), expected.red(), 2) << szWhere;
    EXPECT_NEAR(qGreen(actual), expected.green(), 2) << szWhere;
    EXPECT_NEAR(qBlue(actual), expected.blue(), 2) << szWhere;
}

TEST(DrawAroundPointBlending, AlphaImagesBlendInPartsAndBands)
{
    QImage image(6, 6, QImage::Format_ARGB32);
    image.fill(QColor(0, 0, 255, 128));
    image.setPixel(0, 0, qRgba(0, 0, 0, 0));
    QImage canvas(20, 20, QImage::Format_RGB32);
    canvas.fill(Qt::red);
    {
        QPainter painter(&canvas);
        DrawImageAroundPoint(painter, canvas.rect(), image, QPoint(2, 2), 2, 1);
    }
    EXPECT_EQ(canvas.pixel(0, 0), qRgb(255, 0, 0)) << "a transparent pixel leaves the canvas";
    expectNear(canvas.pixel(1, 1), blendOverRed(128), "copied part");
    expectNear(canvas.pixel(10, 1), blendOverRed(128), "band across");
    expectNear(canvas.pixel(1, 10), blendOverRed(128), "band down");
    expectNear(canvas.pixel(10, 10), blendOverRed(128), "both bands");
    expectNear(canvas.pixel(19, 19), blendOverRed(128), "bottom-right part");
}

TEST(DrawAroundPointBlending, ImagesWithoutAlphaReplaceWhatIsThere)
{
    const QImage image = coordinateImage({6, 6});
    QImage canvas(20, 20, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        painter.setCompositionMode(QPainter::CompositionMode_Xor);
        DrawImageAroundPoint(painter, canvas.rect(), image, QPoint(2, 2), 1, 1);
        EXPECT_EQ(painter.compositionMode(), QPainter::CompositionMode_Xor) << "the painter's state is restored";
    }
    EXPECT_EQ(canvas.pixel(1, 1), coordinateColor(1, 1));
    EXPECT_EQ(canvas.pixel(10, 10), coordinateColor(2, 2));
    EXPECT_EQ(canvas.pixel(19, 19), coordinateColor(5, 5));
}

TEST(DrawBackground, StretchScalesToTheArea)
{
    const QImage image = coordinateImage({2, 2});
    const QImage result = RenderBackground(image, {4, 6}, BkImageResizeMode::Stretch, {0, 0});
    ASSERT_EQ(result.size(), QSize(4, 6));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(result.pixel(x, y), coordinateColor(x / 2, y / 3)) << x << "," << y;
}

TEST(DrawBackground, TileRepeatsFromTheTopLeft)
{
    const QImage image = coordinateImage({3, 2});
    QImage canvas(12, 8, QImage::Format_RGB32);
    canvas.fill(kUntouched);
    {
        QPainter painter(&canvas);
        DrawBackground(painter, QRect(2, 1, 7, 5), image, BkImageResizeMode::Tile, {0, 0});
    }
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x) {
            const bool bInside = QRect(2, 1, 7, 5).contains(x, y);
            EXPECT_EQ(canvas.pixel(x, y), bInside ? coordinateColor((x - 2) % 3, (y - 1) % 2) : kUntouched)
                << x << "," << y;
        }
}

TEST(DrawBackground, CenterDrawsUnscaledInTheMiddleClippedToTheArea)
{
    const QImage image = coordinateImage({6, 2});
    QImage canvas(10, 10, QImage::Format_RGB32);
    canvas.fill(kUntouched);
    {
        QPainter painter(&canvas);
        DrawBackground(painter, QRect(1, 1, 4, 6), image, BkImageResizeMode::Center, {0, 0});
    }
    // (4 - 6) / 2 = -1 across, (6 - 2) / 2 = 2 down: image columns 1-4 at x 1-4, rows at y 3-4.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool bInside = x >= 1 && x < 5 && y >= 3 && y < 5;
            EXPECT_EQ(canvas.pixel(x, y), bInside ? coordinateColor(x, y - 3) : kUntouched) << x << "," << y;
        }
}

TEST(RenderBackground, NineGridMatchesDrawingAroundThePoint)
{
    const QImage image = coordinateImage({1000, 105});
    const QImage result = RenderBackground(image, {1280, 650}, BkImageResizeMode::NineGrid, {500, 104}, 4, 1);
    ASSERT_EQ(result.size(), QSize(1280, 650));
    EXPECT_FALSE(result.hasAlphaChannel());
    EXPECT_EQ(result.pixel(781, 649), coordinateColor(501, 104));
    EXPECT_EQ(result.pixel(503, 20), coordinateColor(503, 20));
    EXPECT_EQ(result.pixel(504, 20), coordinateColor(500, 20));
}

TEST(RenderBackground, CenterKeepsTheImageAndNullStaysNull)
{
    const QImage image = coordinateImage({30, 20});
    EXPECT_EQ(RenderBackground(image, {100, 100}, BkImageResizeMode::Center, {3, 3}), image);
    EXPECT_TRUE(RenderBackground(QImage(), {100, 100}, BkImageResizeMode::NineGrid, {3, 3}).isNull());
}

TEST(RenderBackground, AlphaImagesLeaveUncoveredPixelsTransparent)
{
    QImage image(1, 4, QImage::Format_ARGB32);
    image.fill(QColor(0, 255, 0, 255));
    const QImage result = RenderBackground(image, {3, 4}, BkImageResizeMode::NineGrid, {2, 2});
    ASSERT_TRUE(result.hasAlphaChannel());
    EXPECT_EQ(qAlpha(result.pixel(0, 1)), 255);
    EXPECT_EQ(qAlpha(result.pixel(2, 1)), 0);
}

}  // namespace
