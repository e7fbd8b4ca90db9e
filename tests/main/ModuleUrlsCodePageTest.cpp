// Shared by the Linux tests and the Windows tests under Wine: the tracking
// address carries name and password in the servers' code page.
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

}  // namespace
