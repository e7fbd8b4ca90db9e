/*
 * Checks the text the client sends at login, without a server: how FormEncode escapes single
 * bytes, and how the login address, type value and form body are composed from the typed fields.
 * The body tests rely on the same escaping to keep typed separators out of the form's structure.
 */
#include "login/FormEncode.h"
#include "login/LoginUrls.h"

#include <gtest/gtest.h>

namespace {

struct CEncodeCase
{
    const char* m_pszName;
    std::string m_strInput;
    // Spaces become plus signs and escapes use upper-case hex, so "a b  c" gives "a+b++c".
    std::string m_strEncoded;
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const CEncodeCase& c, std::ostream* pOut)
{
    *pOut << c.m_pszName;
}

class FormEncodeTable : public ::testing::TestWithParam<CEncodeCase>
{};

TEST_P(FormEncodeTable, EncodesEachByte)
{
    EXPECT_EQ(FormEncode(GetParam().m_strInput), GetParam().m_strEncoded);
}

// The control bytes are built with an explicit length of 4, because a plain literal would end at
// its NUL and %00 would go untested.
INSTANTIATE_TEST_SUITE_P(
    Values, FormEncodeTable,
    ::testing::Values(CEncodeCase{"Empty", "", ""},
                      CEncodeCase{"LettersAndDigits", "zhangsan2024ABC", "zhangsan2024ABC"},
                      CEncodeCase{"FourMarksKept", "*-._", "*-._"}, CEncodeCase{"SpaceIsPlus", "a b  c", "a+b++c"},
                      CEncodeCase{"FieldSeparators", "a&b=c", "a%26b%3Dc"},
                      CEncodeCase{"PlusAndPercent", "1+1=2%", "1%2B1%3D2%25"},
                      CEncodeCase{"OtherAscii", "~!@#$^()[]{}/?:;,'\"\\|`<>",
                                  "%7E%21%40%23%24%5E%28%29%5B%5D%7B%7D%2F%3F%3A%3B%2C%27%22%5C%7C%60%3C%3E"},
                      CEncodeCase{"ControlBytes", std::string("\r\n\t\0", 4), "%0D%0A%09%00"},
                      CEncodeCase{"ChineseAsUtf8Bytes", "张三", "%E5%BC%A0%E4%B8%89"},
                      CEncodeCase{"HighBytesUpperCaseHex", "\xff\xab", "%FF%AB"}),
    [](const auto& info) { return info.param.m_pszName; });

// Which entries give an address, and which origin, is one table with the
// module pages and the tracking address (tests/main/MenuLayoutTest.cpp).
TEST(LoginUrls, UrlJoinsServerAndPathAsTyped)
{
    CLoginFields login;
    login.m_strServerAddr = "127.0.0.1:8480";
    // The question mark and equals sign must come through unescaped: the path is joined as it
    // stands, not form-encoded.
    login.m_strLoginPath = "/tms/login.do?from=client";
    EXPECT_EQ(ComposeLoginUrl(login), "http://127.0.0.1:8480/tms/login.do?from=client");

    // No server, no address: the post fails without a connection.
    login.m_strServerAddr.clear();
    EXPECT_EQ(ComposeLoginUrl(login), "");
}

TEST(LoginUrls, TypeValueIsMinusOneForOrdinaryUsers)
{
    EXPECT_EQ(LoginTypeValue(0), -1);
    EXPECT_EQ(LoginTypeValue(1), 1);
}

// A typed & or = is escaped, so the user name "a&userPass=x" cannot add a field of its own.
TEST(LoginUrls, BodyHasExactlyThreeFieldsWhateverIsTyped)
{
    CLoginFields login;
    login.m_strUser = "a&userPass=x";
    login.m_strPassword = "p w+%=&";
    EXPECT_EQ(ComposeLoginBody(login, 0), "userName=a%26userPass%3Dx&userPass=p+w%2B%25%3D%26&type=-1");

    login.m_strUser = "admin";
    // An empty password still sends its field, with nothing after the equals sign.
    login.m_strPassword = "";
    EXPECT_EQ(ComposeLoginBody(login, 1), "userName=admin&userPass=&type=1");
}

}  // namespace
