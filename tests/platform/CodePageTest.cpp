// Shared by the Linux tests and the Windows tests under Wine: both systems'
// converters must give the same bytes for the code pages the servers use.
#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// One row of the encoding table: the text, the code page and the exact bytes wanted. pName is what
// a report shows for the row, through PrintTo.
struct CEncodeCase
{
    const char* pName;
    std::string strUtf8;
    int nCodePage;
    std::optional<std::string> expected;  // nothing: the conversion must refuse
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CEncodeCase. Without it a failing row would be printed as a dump of the object's raw bytes.
void PrintTo(const CEncodeCase& c, std::ostream* pStream)
{
    *pStream << c.pName;
}

class CodePageEncode : public ::testing::TestWithParam<CEncodeCase>
{};

TEST_P(CodePageEncode, GivesTheCodePagesBytesOrNothing)
{
    const CEncodeCase& c = GetParam();
    // Both sides are optionals, so a refusal equals only a refusal: the Empty row wants an empty
    // string that is present, and a converter returning nothing there would fail it.
    EXPECT_EQ(Utf8ToCodePage(c.strUtf8, c.nCodePage), c.expected);
}

// Page 936 spends two bytes on each Chinese character here: 张三 is D5 C5, then C8 FD. The
// password's bytes are split into two literals because a hex escape takes every hex digit that
// follows, so \xEB directly before 123 would read as one oversized escape.
INSTANTIATE_TEST_SUITE_P(
    Table, CodePageEncode,
    ::testing::Values(
        CEncodeCase{"GbkName", "张三", 936, "\xD5\xC5\xC8\xFD"},
        CEncodeCase{"GbkTraditionalName", "張三", 936, "\x8F\x88\xC8\xFD"},
        CEncodeCase{"GbkPasswordWithAscii", "密码123", 936,
                    "\xC3\xDC\xC2\xEB"
                    "123"},
        CEncodeCase{"GbkEuroSign", "€", 936, "\x80"}, CEncodeCase{"Big5Name", "張三", 950, "\xB1\x69\xA4\x54"},
        CEncodeCase{"Utf8Unchanged", "张三 x", 65001, "张三 x"}, CEncodeCase{"WesternPage", "café", 1252, "caf\xE9"},
        CEncodeCase{"WesternEuroSign", "€", 1252, "\x80"}, CEncodeCase{"Empty", "", 936, ""},
        CEncodeCase{"SystemPageAscii", "zhangsan 123", kSystemCodePage, "zhangsan 123"},
        // Characters the code page cannot hold: never a replacement or a
        // nearest match (Windows would send "A" for "Ā" in 1252).
        CEncodeCase{"EmojiNotInGbk", "a😀", 936, std::nullopt}, CEncodeCase{"HangulNotInGbk", "한", 936, std::nullopt},
        CEncodeCase{"ChineseNotInWestern", "张", 1252, std::nullopt},
        CEncodeCase{"NoNearestMatch", "Ā", 1252, std::nullopt},
        // Text that is not UTF-8 to begin with.
        CEncodeCase{"InvalidByte", "\xFF", 936, std::nullopt},
        CEncodeCase{"CutSequence", "\xE5\xBC", 65001, std::nullopt},
        CEncodeCase{"Surrogate", "\xED\xA0\x80", 65001, std::nullopt},
        CEncodeCase{"Overlong", "\xC0\xAF", 936, std::nullopt},
        // Code pages that are none, or no narrow encoding.
        CEncodeCase{"UnknownPage", "abc", 12345, std::nullopt}, CEncodeCase{"NegativePage", "abc", -1, std::nullopt},
        CEncodeCase{"Utf16IsNotNarrow", "abc", 1200, std::nullopt}));

struct CDecodeCase
{
    const char* pName;
    std::string strBytes;
    int nCodePage;
    std::optional<std::string> expected;
};

void PrintTo(const CDecodeCase& c, std::ostream* pStream)
{
    *pStream << c.pName;
}

class CodePageDecode : public ::testing::TestWithParam<CDecodeCase>
{};

TEST_P(CodePageDecode, GivesUtf8OrNothing)
{
    const CDecodeCase& c = GetParam();
    EXPECT_EQ(CodePageToUtf8(c.strBytes, c.nCodePage), c.expected);
}

// The refused rows break in different ways: in D5 C5 C8 the last byte opens a pair that never
// comes, and in 65001 D5 opens a two-byte sequence whose second byte must lie in 80 to BF, which
// C5 does not.
INSTANTIATE_TEST_SUITE_P(
    Table, CodePageDecode,
    ::testing::Values(CDecodeCase{"GbkName", "\xD5\xC5\xC8\xFD", 936, "张三"},
                      CDecodeCase{"GbkEuroSign", "\x80", 936, "€"},
                      CDecodeCase{"GbkWithAscii", "UserName=\xCD\xF5\xCE\xE5", 936, "UserName=王五"},
                      CDecodeCase{"WesternPage", "caf\xE9", 1252, "café"},
                      CDecodeCase{"Utf8Valid", "张三", 65001, "张三"}, CDecodeCase{"Empty", "", 936, ""},
                      CDecodeCase{"GbkCutLeadByte", "\xD5\xC5\xC8", 936, std::nullopt},
                      CDecodeCase{"GbkInvalidByte", "\xFF", 936, std::nullopt},
                      CDecodeCase{"Utf8Invalid", "\xD5\xC5", 65001, std::nullopt},
                      CDecodeCase{"UnknownPage", "abc", 12345, std::nullopt}));

TEST(CodePage, RoundTripsEveryGbkCharacterOfAName)
{
    const std::string names[] = {"张三", "王五", "欧阳娜娜", "李四 (admin)", "赵钱孙李周吴郑王"};
    for (const std::string& strName : names) {
        const std::optional<std::string> gbk = Utf8ToCodePage(strName, 936);
        ASSERT_TRUE(gbk.has_value()) << strName;
        // Each name holds Chinese characters, whose GBK bytes differ from their UTF-8 bytes.
        // Without this check a converter that passed text through unchanged both ways would
        // satisfy the round trip.
        EXPECT_NE(*gbk, strName);
        EXPECT_EQ(CodePageToUtf8(*gbk, 936), strName);
    }
}

}  // namespace
