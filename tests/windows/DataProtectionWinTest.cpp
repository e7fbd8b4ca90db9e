#include "platform/Base64.h"
#include "platform/DataProtection.h"

#include <gtest/gtest.h>

#include <string>

#include <windows.h>

#include <dpapi.h>

namespace {

using namespace std::string_literals;

// The protected text with one byte of the system's blob changed, counted from
// its end; still valid base64, so the damage reaches the system.
std::string withBlobByteChanged(const std::string& strProtected, std::size_t nFromEnd)
{
    const std::size_t nMark = std::string("dpapi1:").size();
    std::string strBlob = Base64Decode(strProtected.substr(nMark)).value();
    strBlob[strBlob.size() - nFromEnd] ^= 0x01;
    return strProtected.substr(0, nMark) + Base64Encode(strBlob);
}

// What another user's value looks like to this user: a blob of the system's
// protection whose key this user cannot derive. Wine's protection is not bound
// to the user (a value protected in one Wine prefix unprotects in another), so
// the other key is made with entropy other than the program's; on Windows
// another user's blob fails in the same call for the same reason.
std::string protectedUnderAnotherKey(const std::string& strPlain)
{
    DATA_BLOB plain{static_cast<DWORD>(strPlain.size()), reinterpret_cast<BYTE*>(const_cast<char*>(strPlain.data()))};
    char otherEntropy[] = "another user";
    DATA_BLOB entropy{sizeof otherEntropy - 1, reinterpret_cast<BYTE*>(otherEntropy)};
    DATA_BLOB sealed{};
    if (!CryptProtectData(&plain, nullptr, &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &sealed))
        return {};
    std::string strText = "dpapi1:" + Base64Encode(std::string(reinterpret_cast<char*>(sealed.pbData), sealed.cbData));
    LocalFree(sealed.pbData);
    return strText;
}

TEST(DataProtectionWin, RoundTripsAnyText)
{
    const std::string texts[] = {
        "", "secret", "p@ss word ", "\xE5\xAF\x86\xE7\xA0\x81", "a\0b"s, std::string(300, 'x')};
    for (const std::string& strPlain : texts) {
        const std::optional<std::string> protectedText = ProtectText(strPlain);
        ASSERT_TRUE(protectedText.has_value());
        EXPECT_TRUE(IsProtectedText(*protectedText));
        EXPECT_EQ(UnprotectText(*protectedText), strPlain);
        EXPECT_EQ(RememberedPassword(*protectedText), strPlain);
    }
}

TEST(DataProtectionWin, ProtectedTextIsMarkedHidesThePlainTextAndDiffersEachTime)
{
    const std::string strPlain = "hunter2hunter2";
    const std::string strFirst = ProtectText(strPlain).value();
    const std::string strSecond = ProtectText(strPlain).value();
    EXPECT_EQ(strFirst.rfind("dpapi1:", 0), 0u);
    EXPECT_EQ(strFirst.find(strPlain), std::string::npos);
    EXPECT_NE(strFirst, strSecond);
    EXPECT_EQ(strFirst.find_first_of("\r\n \t"), std::string::npos);
}

TEST(DataProtectionWin, DamagedTextYieldsNothing)
{
    const std::string strGood = ProtectText("secret").value();
    std::string strFlipped = strGood;
    const std::size_t nLast = strGood.find('=') == std::string::npos ? strGood.size() - 1 : strGood.find('=') - 1;
    strFlipped[nLast - 8] = strFlipped[nLast - 8] == 'A' ? 'B' : 'A';
    const std::string damaged[] = {
        "secret",                               // not protected at all
        "dpapi1:",                              // nothing after the mark
        "dpapi1:not base64!",                   // not base64
        "dpapi1:QUJD",                          // base64, but no protected blob
        strFlipped,                             // a changed character
        withBlobByteChanged(strGood, 1),        // a changed byte of the signature
        withBlobByteChanged(strGood, 30),       // a changed byte of the encrypted data
        strGood.substr(0, strGood.size() - 4),  // cut short
        strGood + "AAAA",                       // something appended
        strGood + "\n",                         // a stray line end
        "DPAPI1:" + strGood.substr(7),          // the mark is case-sensitive
    };
    for (const std::string& strDamaged : damaged)
        EXPECT_EQ(UnprotectText(strDamaged), std::nullopt) << strDamaged;
}

TEST(DataProtectionWin, AnotherUsersTextYieldsNothing)
{
    const std::string strOther = protectedUnderAnotherKey("another user's password");
    ASSERT_FALSE(strOther.empty());
    EXPECT_TRUE(IsProtectedText(strOther));
    EXPECT_EQ(UnprotectText(strOther), std::nullopt);
    EXPECT_EQ(RememberedPassword(strOther), "");
}

}  // namespace
