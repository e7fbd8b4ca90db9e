#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(CodePagePosix, Gb18030HoldsWhatGbkCannot)
{
    EXPECT_EQ(Utf8ToCodePage("😀", 54936), "\x94\x39\xFC\x36");
    EXPECT_EQ(CodePageToUtf8("\x94\x39\xFC\x36", 54936), "😀");
}

// The system's narrow encoding follows the environment's locale; the plain C
// locale (ASCII) counts as UTF-8, so Chinese names still go out.
TEST(CodePagePosix, SystemCodePageFollowsTheLocale)
{
    const char* pszSaved = std::getenv("LC_ALL");
    const std::string strSaved = pszSaved ? pszSaved : "";
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(Utf8ToCodePage("张三", kSystemCodePage), "张三");
    setenv("LC_ALL", "C.UTF-8", 1);
    EXPECT_EQ(Utf8ToCodePage("张三", kSystemCodePage), "张三");
    if (pszSaved)
        setenv("LC_ALL", strSaved.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

}  // namespace
