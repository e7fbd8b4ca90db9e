// Shared by the Linux tests and the Windows tests under Wine: the login reply
// is read in the servers' code page unless its Content-Type names another.
#include "login/LoginReplyText.h"

#include <gtest/gtest.h>

namespace {

// {"msg":"用户名或密码错误"} as a server for Chinese Windows writes it (GBK),
// and as UTF-8.
const std::string kGbkReply = "{\"msg\":\"\xD3\xC3\xBB\xA7\xC3\xFB\xBB\xF2\xC3\xDC\xC2\xEB\xB4\xED\xCE\xF3\"}";
const std::string kUtf8Reply = "{\"msg\":\"用户名或密码错误\"}";
// "嘰" in GBK is 0x87 0x5C: its second byte is a backslash, which a JSON
// reader of the raw bytes would take for the escape of the closing quote.
const std::string kGbkBackslashReply = "{\"username\":\"\x87\x5C\"}";
const std::string kUtf8Mark = "\xEF\xBB\xBF";

TEST(LoginReplyText, ReadInTheCodePageUnlessTheContentTypeNamesAnother)
{
    struct Case
    {
        const char* pName;
        int nCodePage;  // the servers' code page of Setting.ini
        const char* pContentType;
        std::string strAnswer;
        std::optional<std::string> expected;  // nothing: not a usable reply
    };
    const Case cases[] = {
        // No charset named: the code page the form is sent in.
        {"GbkInCodePage936", 936, "", kGbkReply, kUtf8Reply},
        {"GbkInCodePage936WithoutCharset", 936, "application/json", kGbkReply, kUtf8Reply},
        {"GbkBackslashByte", 936, "text/html", kGbkBackslashReply, "{\"username\":\"嘰\"}"},
        {"Utf8InCodePage65001", 65001, "", kUtf8Reply, kUtf8Reply},
        {"AsciiInAnyCodePage", 1252, "", "{\"flag\":true}", "{\"flag\":true}"},
        // A charset named wins over the code page.
        {"CharsetGbkOverUtf8", 65001, "text/html; charset=GBK", kGbkReply, kUtf8Reply},
        {"CharsetUtf8OverGbk", 936, "application/json;charset=UTF-8", kUtf8Reply, kUtf8Reply},
        {"CharsetLowerCaseUtf8", 936, "application/json; charset=utf-8", kUtf8Reply, kUtf8Reply},
        {"CharsetQuotedAliasAnyCase", 65001, "text/html; Charset=\"gb2312\"", kGbkReply, kUtf8Reply},
        {"CharsetAfterOtherParameter", 65001, "text/html;level=1; charset = GBK ", kGbkReply, kUtf8Reply},
        {"CharsetBig5", 936, "text/plain; charset=Big5", "\xA4\xA4", "中"},
        {"CharsetLatin1", 936, "text/plain; charset=ISO-8859-1", "caf\xE9", "café"},
        {"CharsetWindows1252", 936, "text/plain; charset=windows-1252", "\x80", "€"},
        // A charset it does not know counts as none.
        {"UnknownCharsetIgnored", 936, "text/html; charset=x-made-up", kGbkReply, kUtf8Reply},
        {"EmptyCharsetIgnored", 936, "text/html; charset=", kGbkReply, kUtf8Reply},
        // UTF-8's mark wins over both, and is dropped.
        {"Utf8MarkOverCodePage", 936, "", kUtf8Mark + kUtf8Reply, kUtf8Reply},
        {"Utf8MarkOverCharset", 936, "text/html; charset=GBK", kUtf8Mark + kUtf8Reply, kUtf8Reply},
        // Bytes the code page cannot read: no reply, never a guess.
        {"GbkReadAsUtf8", 65001, "", kGbkReply, std::nullopt},
        {"GbkLabelledUtf8", 936, "text/html; charset=UTF-8", kGbkReply, std::nullopt},
        {"Utf8LabelledGbkCutShort", 65001, "text/html; charset=GBK", "{\"msg\":\"\xD3\"}", std::nullopt},
        {"GbkLeadByteAtTheEnd", 936, "", "{}\xD3", std::nullopt},
        {"GbkLeadWithoutTrail", 936, "", "{\"msg\":\"\x81\x20\"}", std::nullopt},
        {"Utf8Surrogate", 65001, "", "{\"msg\":\"\xED\xA0\x80\"}", std::nullopt},
        {"Utf8MarkThenNotUtf8", 936, "", kUtf8Mark + kGbkReply, std::nullopt},
        {"EmptyAnswer", 936, "text/html; charset=GBK", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoginReplyTextToUtf8(c.strAnswer, c.pContentType, c.nCodePage), c.expected) << c.pName;
}

TEST(LoginReplyText, CharsetNamesAndTheirCodePages)
{
    struct Case
    {
        const char* pCharset;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {"UTF-8", 65001},       {"utf8", 65001},
        {"GBK", 936},           {"gb2312", 936},
        {"x-gbk", 936},         {"CP936", 936},
        {"GB18030", 54936},     {"Big5", 950},
        {"Shift_JIS", 932},     {"windows-31j", 932},
        {"EUC-KR", 949},        {"EUC-JP", 20932},
        {"ISO-8859-1", 28591},  {"iso-8859-15", 28605},
        {"us-ascii", 20127},    {"windows-1250", 1250},
        {"Windows-1258", 1258}, {"cp1252", 1252},
        {"x-cp1251", 1251},     {" gbk\t", 936},
        {"windows-1259", {}},   {"windows-125", {}},
        {"cp12520", {}},        {"UTF-16", {}},
        {"x-made-up", {}},      {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CharsetCodePage(c.pCharset), c.expected) << c.pCharset;
}

TEST(LoginReplyText, CharsetOfAContentType)
{
    EXPECT_EQ(ContentTypeCharset("application/json;charset=UTF-8"), "UTF-8");
    EXPECT_EQ(ContentTypeCharset("text/html; charset=\"GBK\"; level=1"), "GBK");
    EXPECT_EQ(ContentTypeCharset("text/html; level=1;CHARSET=gbk"), "gbk");
    EXPECT_EQ(ContentTypeCharset("text/html; charset=GBK; charset=UTF-8"), "GBK");
    EXPECT_EQ(ContentTypeCharset("text/html"), "");
    EXPECT_EQ(ContentTypeCharset("text/html; xcharset=GBK"), "");
    EXPECT_EQ(ContentTypeCharset(""), "");
}

}  // namespace
