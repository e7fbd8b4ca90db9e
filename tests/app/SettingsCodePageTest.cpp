// Shared by the Linux tests and the Windows tests under Wine.
#include "app/SettingsCodePage.h"

#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "王五" as Chinese Windows writes it (code page 936) and as UTF-8.
const std::string kGbkName = "\xCD\xF5\xCE\xE5";
const std::string kUtf8Name = "王五";

TEST(SettingsCodePage, ConfiguredCodePageIsReadLikeTheOtherNumbers)
{
    struct Case
    {
        const char* pText;
        int nExpected;
    };
    const Case cases[] = {
        {"", kSystemCodePage},
        {"[Setting]\r\nServer=x\r\n", kSystemCodePage},
        {"[Setting]\r\nCodePage=936\r\n", 936},
        {"[setting]\r\ncodepage = 65001 \r\n", 65001},
        {"[Setting]\r\nCodePage=\r\n", kSystemCodePage},
        {"[Setting]\r\nCodePage=936abc\r\n", 936},
        {"[Setting]\r\nCodePage=abc\r\n", kSystemCodePage},
        {"[URL]\r\nCodePage=936\r\n", kSystemCodePage},
        {"[Setting]\r\nCodePage=99999999999999\r\n", -1},  // beyond int: no code page any system knows
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConfiguredCodePage(CProfileFile(c.pText)), c.nExpected) << c.pText;
}

TEST(SettingsCodePage, FileIsReadAsUtf8WhenItIsUtf8TextAndOtherwiseInTheConfiguredPage)
{
    struct Case
    {
        const char* pName;
        std::string strText;
        int nExpected;
    };
    const Case cases[] = {
        // Plain ASCII is read alike in every page below; it decides what is written.
        {"AsciiWithKey", "[Setting]\r\nUserName=zhangsan\r\nCodePage=936\r\n", 936},
        {"AsciiWithoutKey", "[Setting]\r\nUserName=zhangsan\r\n", kUtf8CodePage},
        {"AsciiWithEbcdicKey", "[Setting]\r\nUserName=zhangsan\r\nCodePage=37\r\n", kUtf8CodePage},
        {"AsciiWithUnknownKey", "[Setting]\r\nUserName=zhangsan\r\nCodePage=99999\r\n", kUtf8CodePage},
        {"Utf8WithKey", "[Setting]\r\nUserName=" + kUtf8Name + "\r\nCodePage=936\r\n", kUtf8CodePage},
        {"Utf8ByteOrderMark", "\xEF\xBB\xBF[Setting]\r\nUserName=" + kUtf8Name + "\r\n", kUtf8CodePage},
        {"GbkWithKey", "[Setting]\r\nUserName=" + kGbkName + "\r\nCodePage=936\r\n", 936},
        {"GbkWithoutKey", "[Setting]\r\nUserName=" + kGbkName + "\r\n", kSystemCodePage},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileCodePage(CProfileFile(c.strText)), c.nExpected) << c.pName;
}

TEST(SettingsCodePage, ValuesConvertBetweenTheFileAndUtf8)
{
    EXPECT_EQ(DecodeFileValue(kGbkName, 936), kUtf8Name);
    EXPECT_EQ(DecodeFileValue(kUtf8Name, kUtf8CodePage), kUtf8Name);
    // Bytes that are not valid in the file's code page stay as they are.
    EXPECT_EQ(DecodeFileValue("\xFF\xFE", 936), "\xFF\xFE");
    EXPECT_EQ(DecodeFileValue("abc", 12345), "abc");

    EXPECT_EQ(EncodeFileValue(kUtf8Name, 936), kGbkName);
    EXPECT_EQ(EncodeFileValue(kUtf8Name, kUtf8CodePage), kUtf8Name);
    EXPECT_EQ(EncodeFileValue("😀", 936), std::nullopt);
}

}  // namespace
