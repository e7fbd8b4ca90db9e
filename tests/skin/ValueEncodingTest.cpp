/*
 * Pins down how skin text becomes booleans, numbers, colours, font names, choice numbers and Qt
 * fonts. Parsers that can refuse a text return an empty optional, so a refusal stays distinct from
 * a parsed zero. The tests share no state; those with many inputs walk a table and print the
 * failing text.
 */
#include "skin/document/ValueEncoding.h"
#include "skin/document/ChoiceSets.h"
#include "skin/document/SkinValues.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

namespace {

// Only "false" in any case and the exact text "0" are false. Nothing is trimmed or interpreted, so
// " false", "00", "off" and even an empty text count as true.
TEST(ValueEncodingTest, BooleansAreFalseOnlyForFalseAndZero)
{
    struct Case
    {
        const char* text;
        bool bExpected;
    } cases[] = {
        {"false", false}, {"FALSE", false}, {"fAlSe", false}, {"0", false}, {"true", true},   {"TRUE", true},
        {"no", true},     {"", true},       {"1", true},      {"00", true}, {" false", true}, {"off", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseBool(c.text), c.bExpected) << '"' << c.text << '"';
}

// Leading blanks and a sign are accepted, and reading stops at the first character that is no
// digit. Without a single digit there is no value. Numbers too large for an int stop at its limits
// instead of wrapping.
TEST(ValueEncodingTest, IntegersTakeLeadingDigitsAndRefuseText)
{
    struct Case
    {
        const char* text;
        std::optional<int> expected;
    } cases[] = {
        {"0700", 700},
        {"4", 4},
        {"-12", -12},
        {"+3", 3},
        {"  42", 42},
        {"12px", 12},
        {"99999999999999999999", INT_MAX},
        {"-99999999999999999999", INT_MIN},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"0x10", 0},  // decimal reading stops at the x
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseInt(c.text), c.expected) << '"' << c.text << '"';
    // Here a refused text gives 0, so a caller cannot tell it from a written zero.
    EXPECT_EQ(ParseIntOrZero("junk"), 0);
}

// The same "0x10" is 16 here but 0 for ParseInt, so the two parsers cannot be swapped. A bare
// prefix without digits is refused.
TEST(ValueEncodingTest, RectangleNumbersAreHexadecimalAfter0x)
{
    EXPECT_EQ(ParseRectNumber("0x10"), 16);
    EXPECT_EQ(ParseRectNumber("0X1f"), 31);
    EXPECT_EQ(ParseRectNumber("10"), 10);
    EXPECT_EQ(ParseRectNumber("0x"), std::nullopt);
    EXPECT_EQ(ParseNumberPair("1000,650"), (std::pair{1000, 650}));
    // 0x14 is 1 * 16 + 4 = 20, and the blank after the comma is skipped. Each half picks its own
    // base, and one missing or unreadable half refuses the whole pair.
    EXPECT_EQ(ParseNumberPair("0x14, 20"), (std::pair{20, 20}));
    EXPECT_EQ(ParseNumberPair("20"), std::nullopt);
    EXPECT_EQ(ParseNumberPair("20,x"), std::nullopt);
}

TEST(ValueEncodingTest, ColoursReadHashHexAndDecimalAlike)
{
    // A COLORREF keeps red in its low byte: 255 + 128 * 256 = 33023 = 0x80FF. The texts below
    // therefore have blue before green before red, unlike web colours.
    const COLORREF orange = RGB(255, 128, 0);
    for (const char* text : {"#000080FF", "0x000080FF", "33023", "#80ff"})
        EXPECT_EQ(ParseColor(text), orange) << text;
    EXPECT_EQ(ParseColor("#FFFFFFFF"), 0xFFFFFFFFu);
    // The limit is 32 bits: 4294967296 is one more than 0xFFFFFFFF and is refused, not wrapped to
    // 0.
    for (const char* text : {"", "#", "red", "-1", "#100000000", "4294967296"})
        EXPECT_EQ(ParseColor(text), std::nullopt) << text;

    const QColor color = ToQColor(orange);
    EXPECT_EQ(color.red(), 255);
    EXPECT_EQ(color.green(), 128);
    EXPECT_EQ(color.blue(), 0);
    EXPECT_EQ(ToQColor(0xFF0000FFu), QColor(255, 0, 0)) << "the high byte is not a colour";
}

TEST(ValueEncodingTest, BytesAreZeroTo255)
{
    EXPECT_EQ(ParseByte("0"), 0);
    EXPECT_EQ(ParseByte("255"), 255);
    // Out of range means no value here, whereas ParseInt moves such a number to the nearest limit.
    EXPECT_EQ(ParseByte("256"), std::nullopt);
    EXPECT_EQ(ParseByte("-1"), std::nullopt);
    EXPECT_EQ(ParseByte("x"), std::nullopt);
}

// A Windows LOGFONT has room for 32 characters including the closing null, which leaves 31 for the
// name.
TEST(ValueEncodingTest, FaceNamesAreCutTo31Characters)
{
    EXPECT_EQ(CutFaceName("Tahoma"), "Tahoma");
    EXPECT_EQ(CutFaceName(std::string(40, 'A')), std::string(31, 'A'));
    // Characters, not bytes: 40 three-byte characters keep 31 whole ones.
    std::string cjk;
    for (int i = 0; i < 40; ++i)
        cjk += "\xE5\xAE\x8B";  // 宋
    // Each character takes three bytes in UTF-8, so 93 bytes remain.
    EXPECT_EQ(CutFaceName(cjk).size(), 31u * 3);
    // A character outside the basic plane is never split.
    std::string wide = std::string(30, 'A') + "\xF0\x9F\x98\x80" + "B";
    // Thirty letters and the four-byte character make 31, so only the B is dropped.
    EXPECT_EQ(CutFaceName(wide), std::string(30, 'A') + "\xF0\x9F\x98\x80");
}

// Apart from case, the text must match exactly: the trailing blank in "Center " is enough to
// refuse it. Spelling belongs to the set, as "Orign" and "Origin" show, each giving 7 in its own
// set.
TEST(ValueEncodingTest, ChoicesMatchWithoutRegardToCase)
{
    struct Case
    {
        int nSet;
        const char* text;
        std::optional<int> expected;
    } cases[] = {
        {kChoiceLayoutHorizontal, "Center", 3},
        {kChoiceLayoutHorizontal, "center", 3},
        {kChoiceLayoutHorizontal, "RIGHT EVEN ZOOM OUT", 6},
        {kChoiceLayoutHorizontal, "Keep Children Orign Aspect Ratio", 7},
        {kChoiceLayoutVertical, "Keep Children Origin Aspect Ratio", 7},
        {kChoiceLayoutHorizontal, "Middle", std::nullopt},
        {kChoiceLayoutHorizontal, "Center ", std::nullopt},
        {kChoiceBkImageResizeMode, "9grid", 1},
        {kChoiceComboStyle, "dropdown list", 3},
        {kChoiceAlphaFormat, "ac_src_alpha", 1},
        {34, "ps_alternate", 8},
        {10, "Default", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchChoice(c.nSet, c.text), c.expected) << c.nSet << ' ' << c.text;

    EXPECT_EQ(ChoiceName(kChoiceForegroundVertical, 1), "Top");
    // A number without a name in the set gives an empty text.
    EXPECT_EQ(ChoiceName(kChoiceBkImageResizeMode, 0), "");
    for (int nSet = 11; nSet <= 34; ++nSet)
        EXPECT_FALSE(ChoiceSet(nSet).empty()) << nSet;
    // A set number past the last one gives an empty set, so lookups need no range check first.
    EXPECT_TRUE(ChoiceSet(35).empty());
}

TEST(ValueEncodingTest, FontsConvertToQtFonts)
{
    CLogFont lf;  // the built-in font: Tahoma, -12, 400, Swiss
    QFont font = ToQFont(lf);
    // A negative LOGFONT height is the character height in pixels, so -12 becomes 12.
    EXPECT_EQ(font.pixelSize(), 12);
    EXPECT_EQ(font.weight(), QFont::Normal);
    EXPECT_FALSE(font.italic() || font.underline() || font.strikeOut());
    EXPECT_EQ(font.family(), "Tahoma");
    EXPECT_EQ(font.styleHint(), QFont::SansSerif);

    lf.lfHeight = -14;
    lf.lfWeight = 700;
    lf.lfItalic = lf.lfUnderline = lf.lfStrikeOut = 1;
    lf.lfPitchAndFamily = 0x31;  // fixed pitch, modern
    font = ToQFont(lf);
    EXPECT_EQ(font.pixelSize(), 14);
    EXPECT_EQ(font.weight(), QFont::Bold);
    EXPECT_TRUE(font.italic() && font.underline() && font.strikeOut());
    EXPECT_EQ(font.styleHint(), QFont::Monospace);

    // INT_MIN has no positive counterpart in an int, so simply negating it would overflow. The
    // test asks only for a size above zero.
    lf.lfHeight = INT_MIN;  // absurd heights stay drawable
    lf.lfWeight = 5000;
    font = ToQFont(lf);
    EXPECT_GT(font.pixelSize(), 0);
    // Qt weights end at 1000, so 5000 is cut to that.
    EXPECT_EQ(font.weight(), static_cast<QFont::Weight>(1000));
}

}  // namespace
