/*
 * Checks how a horizontal strip of state images is cut into equal parts: first the rectangles
 * alone, over a table of strip sizes, then the pixels CutStrip copies and what it returns for
 * unusable input.
 */
#include "skin/drawing/StripCut.h"

#include <gtest/gtest.h>

namespace {

struct StripCase
{
    QSize strip;
    int nParts;
    // Needs one rectangle for each of the nParts parts, since the test indexes it by part number.
    std::vector<QRect> expected;
};

class StripPartTest : public ::testing::TestWithParam<StripCase>
{};

TEST_P(StripPartTest, PartsStartAtTheFlooredFractionAndShareOneWidth)
{
    const StripCase& c = GetParam();
    for (int i = 0; i < c.nParts; ++i)
        EXPECT_EQ(StripPartRect(c.strip, c.nParts, i), c.expected[static_cast<std::size_t>(i)]) << "part " << i;
}

// Part i starts at floor(i * width / nParts), and each part is floor(width / nParts) wide. For 83
// / 4, part 2 starts at 41 (from 41.5) and part 3 at 62 (from 62.25).
INSTANTIATE_TEST_SUITE_P(
    Strips, StripPartTest,
    ::testing::Values(
        // The program's strips divide evenly.
        StripCase{{80, 20}, 4, {{0, 0, 20, 20}, {20, 0, 20, 20}, {40, 0, 20, 20}, {60, 0, 20, 20}}},
        StripCase{{360, 45},
                  8,
                  {{0, 0, 45, 45},
                   {45, 0, 45, 45},
                   {90, 0, 45, 45},
                   {135, 0, 45, 45},
                   {180, 0, 45, 45},
                   {225, 0, 45, 45},
                   {270, 0, 45, 45},
                   {315, 0, 45, 45}}},
        // 83 / 4: parts 20 wide at 0, 20, 41, 62; column 82 is in none.
        StripCase{{83, 19}, 4, {{0, 0, 20, 19}, {20, 0, 20, 19}, {41, 0, 20, 19}, {62, 0, 20, 19}}},
        // 7 / 2: parts 3 wide at 0 and 3; column 6 is in none.
        StripCase{{7, 5}, 2, {{0, 0, 3, 5}, {3, 0, 3, 5}}}));

TEST(CutStrip, PartsHoldTheirColumnsAndTheRemainderIsDropped)
{
    // Each pixel holds its own column in red and row in green, so a part's pixel tells where it
    // came from.
    QImage strip(83, 2, QImage::Format_RGB32);
    for (int x = 0; x < 83; ++x)
        for (int y = 0; y < 2; ++y)
            strip.setPixel(x, y, qRgb(x, y, 0));
    const std::vector<QImage> parts = CutStrip(strip, 4);
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[2].size(), QSize(20, 2));
    EXPECT_EQ(parts[2].pixel(0, 1), qRgb(41, 1, 0));
    // Part 3 starts at 62, so its last column is 62 + 19 = 81.
    EXPECT_EQ(parts[3].pixel(19, 0), qRgb(81, 0, 0));
}

TEST(CutStrip, MissingOrTooNarrowStripsLeaveEveryStateWithoutImage)
{
    // The list keeps its full length, so a state can still be used as an index.
    const std::vector<QImage> missing = CutStrip(QImage(), 8);
    ASSERT_EQ(missing.size(), 8u);
    for (const QImage& part : missing)
        EXPECT_TRUE(part.isNull());

    // 3 / 4 rounds down to a width of 0, so no part has pixels.
    QImage narrow(3, 4, QImage::Format_RGB32);
    narrow.fill(Qt::red);
    for (const QImage& part : CutStrip(narrow, 4))
        EXPECT_TRUE(part.isNull());
    EXPECT_TRUE(CutStrip(narrow, 0).empty());
}

}  // namespace
