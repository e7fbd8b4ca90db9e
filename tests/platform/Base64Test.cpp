#include "platform/Base64.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

TEST(Base64, EncodesAndDecodesTheStandardForm)
{
    struct Case
    {
        std::string strBytes;
        const char* pText;
    };
    const Case cases[] = {{"", ""},
                          {"f", "Zg=="},
                          {"fo", "Zm8="},
                          {"foo", "Zm9v"},
                          {"foobar", "Zm9vYmFy"},
                          {"\0\xFF\xFE"s, "AP/+"},
                          {"\xFB\xEF", "++8="}};
    for (const Case& c : cases) {
        EXPECT_EQ(Base64Encode(c.strBytes), c.pText);
        EXPECT_EQ(Base64Decode(c.pText), c.strBytes) << c.pText;
    }
    std::string strAll;
    for (int i = 0; i < 256; ++i)
        strAll += static_cast<char>(i);
    EXPECT_EQ(Base64Decode(Base64Encode(strAll)), strAll);
}

TEST(Base64, RefusesAnythingButTheCanonicalForm)
{
    const char* const refused[] = {
        "Zg",        // no padding
        "Zg=",       // short padding
        "Zm9v\n",    // a line end
        "Zm 9v",     // a blank
        "Zm9v====",  // padding alone
        "Z===",      // too much padding
        "Zh==",      // unused bits set
        "Zm9=",      // unused bits set
        "Zg==Zg==",  // padding before the end
        "Zm-_",      // the URL alphabet
        "Zm9v!",     // not the alphabet
    };
    for (const char* pText : refused)
        EXPECT_EQ(Base64Decode(pText), std::nullopt) << pText;
}

}  // namespace
