// Shared by the Linux tests and the Windows tests under Wine: the tracking
// address carries name and password in the servers' code page.
#include "login/FormEncode.h"
#include "login/LoginReplyText.h"
#include "main/ModuleUrls.h"

#include <gtest/gtest.h>

namespace {

TEST(ModuleUrlsCodePage, TrackingAddressCarriesTheCodePagesBytes)
{
    EXPECT_EQ(ComposePositionUrlInCodePage("10.0.0.5:8080", "王五", "定位789", 7, 936),
              "http://10.0.0.5:89/trakora/trakweb/jsp/AutomaticLogin.jsp?uName=%CD%F5%CE%E5&uPass=%B6%A8%CE%BB789"
              "&uType=100&7");
    EXPECT_EQ(ComposePositionUrlInCodePage("h", "王五", "x", 7, 65001),
              "http://h:89/trakora/trakweb/jsp/AutomaticLogin.jsp?uName=%E7%8E%8B%E4%BA%94&uPass=x&uType=100&7");
    EXPECT_EQ(ComposePositionUrlInCodePage("h", "한", "x", 7, 936), std::nullopt);
    EXPECT_EQ(ComposePositionUrlInCodePage("h", "x", "한", 7, 936), std::nullopt);
}

// The tracking name comes from the login reply, which is read into UTF-8 and
// written back into the code page for the address: every character a GBK
// server can write must reach the tracking application as the bytes it wrote.
TEST(ModuleUrlsCodePage, ReplysGbkNameComesBackAsTheServersBytes)
{
    int nCharacters = 0;
    for (int nLead = 0x81; nLead <= 0xFE; ++nLead) {
        for (int nTrail = 0x40; nTrail <= 0xFE; ++nTrail) {
            const std::string strBytes{static_cast<char>(nLead), static_cast<char>(nTrail)};
            const std::optional<std::string> name = LoginReplyTextToUtf8(strBytes, "", 936);
            if (!name)
                continue;  // no character of the code page
            ++nCharacters;
            const std::optional<std::string> url = ComposePositionUrlInCodePage("h", *name, "p", 7, 936);
            ASSERT_TRUE(url.has_value()) << std::hex << nLead << " " << nTrail;
            EXPECT_NE(url->find("?uName=" + FormEncode(strBytes) + "&uPass=p&"), std::string::npos)
                << std::hex << nLead << " " << nTrail << ": " << *url;
        }
    }
    // GBK's two-byte characters, user-defined areas included; not a table that
    // is missing.
    EXPECT_GT(nCharacters, 21000);
}

}  // namespace
