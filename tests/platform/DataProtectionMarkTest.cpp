// Shared by the Linux tests and the Windows tests under Wine: a remembered
// password protected on one system is recognised on the other as protected and
// unreadable, and so is no remembered password there, never a plain one.
#include "platform/DataProtection.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "密码123" protected by the Linux build (libsodium, a throw-away key) and by
// the Windows build (the system's protection, under Wine).
const std::string kFromLinux = "enc1:gizAOuBLTsPNtECXu8Ix3A9Jm3JZCB7QmiUC2WQ/lgmHeY4uH64stWMlJkobxghaEw==";
const std::string kFromWindows =
    "dpapi1:AQAAAFdpbmUgQ3J5cHQzMiBvawABAAAAV2luZSBDcnlwdDMyIG9rAAAAAAACAAAAAAADZgAAqAAAABAAAABXaW5lIENyeXB0MzIgb2sAAAA"
    "AAASAAACgAAAAEAAAALLhjcIEaesUvr4CMdqpJaUQAAAAyEUhnaGQalrG+jVkKT2dChQAAAAoiLMK2Rx0nABd7V0wz+Y89Kdmqw==";

TEST(DataProtectionMark, TellsProtectedFromPlain)
{
    struct Case
    {
        const char* pText;
        bool bProtected;
    };
    const Case cases[] = {
        {"enc1:AAAA", true},   {"enc1:", true},      {"dpapi1:AAAA", true},
        {"dpapi1:", true},     {"", false},          {"enc1", false},
        {"dpapi1", false},     {"ENC1:AAAA", false}, {"DPAPI1:AAAA", false},
        {" enc1:AAAA", false}, {"secret", false},    {"dpapi:AAAA", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsProtectedText(c.pText), c.bProtected) << c.pText;
}

TEST(DataProtectionMark, PlainValuesArePasswordsAsTheyAre)
{
    EXPECT_EQ(RememberedPassword(""), "");
    EXPECT_EQ(RememberedPassword("secret"), "secret");
    EXPECT_EQ(RememberedPassword("enc1"), "enc1");
}

// A value from the other system is protected and unreadable here: no remembered
// password, never a plain one. (Each system's own value may open on another
// machine of its kind with the same key; Wine's protection, for one, is not
// bound to a user, so only the other system's value is checked.)
TEST(DataProtectionMark, ValueFromTheOtherSystemIsNoPassword)
{
    const std::optional<std::string> own = ProtectText("密码123");
    ASSERT_TRUE(own.has_value());
    EXPECT_EQ(RememberedPassword(*own), "密码123");
    const bool bLinux = own->rfind("enc1:", 0) == 0;
    EXPECT_NE(bLinux, own->rfind("dpapi1:", 0) == 0);

    const std::string& strOther = bLinux ? kFromWindows : kFromLinux;
    EXPECT_TRUE(IsProtectedText(strOther));
    EXPECT_EQ(UnprotectText(strOther), std::nullopt);
    EXPECT_EQ(RememberedPassword(strOther), "");
}

}  // namespace
