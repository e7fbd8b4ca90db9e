#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

bool runningUnderWine()
{
    const HMODULE hNtdll = GetModuleHandleW(L"ntdll.dll");
    return hNtdll && GetProcAddress(hNtdll, "wine_get_version");
}

// GB18030 holds every character; Windows converts it with other flags than the
// other code pages. Wine 8 does not convert code page 54936 at all (the call
// fails, so the conversion refuses, as it must).
TEST(CodePageWin, Gb18030HoldsWhatGbkCannot)
{
    if (runningUnderWine()) {
        EXPECT_EQ(Utf8ToCodePage("😀", 54936), std::nullopt);
        GTEST_SKIP() << "Wine 8 does not convert code page 54936";
    }
    EXPECT_EQ(Utf8ToCodePage("😀", 54936), "\x94\x39\xFC\x36");
    EXPECT_EQ(CodePageToUtf8("\x94\x39\xFC\x36", 54936), "😀");
}

TEST(CodePageWin, SystemCodePageIsTheAnsiCodePage)
{
    // "é" exists in the ANSI code pages of Western Windows (and under Wine's
    // default 1252); what matters is that 0 means the ANSI code page.
    EXPECT_EQ(Utf8ToCodePage("caf\xC3\xA9", kSystemCodePage),
              Utf8ToCodePage("caf\xC3\xA9", static_cast<int>(GetACP())));
    EXPECT_EQ(CodePageToUtf8("abc", kSystemCodePage), "abc");
}

}  // namespace
