/*
 * Checks the protection of remembered passwords with a key file: text goes through ProtectText and
 * back through UnprotectText, while the file system shows what happened to the key. The key
 * directory is a process-wide setting, so the fixture points it into a temporary directory before
 * a test and resets it afterwards. The first ProtectText there makes the key, and UnprotectText
 * makes none. Damaged text, another key or an unusable key file must give nothing rather than
 * wrong text.
 */
#include "platform/DataProtection.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using namespace std::string_literals;
namespace fs = std::filesystem;

class DataProtection : public ::testing::Test
{
protected:
    void SetUp() override { SetProtectionKeyDirectory(KeyDirectory()); }
    void TearDown() override { SetProtectionKeyDirectory(std::string()); }

    // Neither level of this path exists at first, so the first ProtectText has to create the
    // directories as well as the key.
    std::string KeyDirectory() const { return QDir(m_dir.path()).filePath("user/Tarvik_client").toStdString(); }
    std::string KeyFile() const { return KeyDirectory() + "/protect.key"; }

    QTemporaryDir m_dir;
};

TEST_F(DataProtection, RoundTripsAnyText)
{
    // The s suffix makes a three-byte string with a zero in the middle; the plain literal would
    // end at the a.
    const std::string texts[] = {
        "", "secret", "p@ss word ", "\xE5\xAF\x86\xE7\xA0\x81", "a\0b"s, std::string(300, 'x')};
    for (const std::string& strPlain : texts) {
        const std::optional<std::string> protectedText = ProtectText(strPlain);
        ASSERT_TRUE(protectedText.has_value());
        EXPECT_TRUE(IsProtectedText(*protectedText));
        EXPECT_EQ(UnprotectText(*protectedText), strPlain);
    }
}

TEST_F(DataProtection, ProtectedTextHidesThePlainTextAndDiffersEachTime)
{
    const std::string strPlain = "hunter2hunter2";
    const std::string strFirst = ProtectText(strPlain).value();
    const std::string strSecond = ProtectText(strPlain).value();
    EXPECT_EQ(strFirst.find(strPlain), std::string::npos);
    EXPECT_NE(strFirst, strSecond);
    EXPECT_EQ(strFirst.rfind("enc1:", 0), 0u);
    EXPECT_EQ(strFirst.find_first_of("\r\n \t"), std::string::npos);
}

TEST_F(DataProtection, DamagedTextYieldsNothing)
{
    const std::string strGood = ProtectText("secret").value();
    std::string strFlipped = strGood;
    // Index 10 is past the five characters of the mark, so it is the sixth Base64 character.
    // Writing A or B, whichever is not there, guarantees a real change that is still Base64.
    strFlipped[10] = strFlipped[10] == 'A' ? 'B' : 'A';
    const std::string damaged[] = {
        "secret",                               // not protected at all
        "enc1:",                                // nothing after the mark
        "enc1:not base64!",                     // not base64
        "enc1:QUJD",                            // too short for nonce and tag
        strFlipped,                             // a changed byte
        strGood.substr(0, strGood.size() - 4),  // cut short
        strGood + "AAAA",                       // something appended
        strGood + "\n",                         // a stray line end
    };
    for (const std::string& strDamaged : damaged)
        EXPECT_EQ(UnprotectText(strDamaged), std::nullopt) << strDamaged;
}

TEST_F(DataProtection, TextOfAnotherKeyYieldsNothing)
{
    const std::string strProtected = ProtectText("secret").value();
    SetProtectionKeyDirectory(QDir(m_dir.path()).filePath("other/Tarvik_client").toStdString());
    // This makes a key in the second directory. Without it the check below would pass merely
    // because no key is there.
    ASSERT_TRUE(ProtectText("make the other key").has_value());
    EXPECT_EQ(UnprotectText(strProtected), std::nullopt);
}

TEST_F(DataProtection, KeyIsOwnerOnlyAndStable)
{
    const std::string strProtected = ProtectText("secret").value();
    EXPECT_EQ(fs::status(KeyDirectory()).permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(KeyFile()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::file_size(KeyFile()), 32u);
    // Hidden files are listed too, so a temporary file left from writing the key would fail this.
    EXPECT_EQ(QDir(QString::fromStdString(KeyDirectory())).entryList(QDir::Files | QDir::Hidden),
              QStringList{"protect.key"});

    // A second call must reuse the key: had it made a new one, strProtected would no longer open.
    const std::string strOtherCall = ProtectText("again").value();
    EXPECT_EQ(UnprotectText(strProtected), "secret");
    EXPECT_EQ(UnprotectText(strOtherCall), "again");
}

TEST_F(DataProtection, LoosePermissionsAreTightened)
{
    ASSERT_TRUE(ProtectText("secret").has_value());
    // Loosens the directory to 750 and the file to 604, in octal; the next ProtectText must bring
    // them back to 700 and 600.
    fs::permissions(KeyDirectory(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    fs::permissions(KeyFile(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    ASSERT_TRUE(ProtectText("secret").has_value());
    EXPECT_EQ(fs::status(KeyDirectory()).permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(KeyFile()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(DataProtection, UnprotectWithoutKeyMakesNone)
{
    const std::string strProtected = ProtectText("secret").value();
    fs::remove(KeyFile());
    EXPECT_EQ(UnprotectText(strProtected), std::nullopt);
    EXPECT_FALSE(fs::exists(KeyFile()));
}

// A key file that is not a key is neither used nor replaced: replacing it would
// lose every value protected under it.
TEST_F(DataProtection, UnusableKeyFileIsLeftAlone)
{
    fs::create_directories(KeyDirectory());
    {
        // The inner block closes the file, so the five bytes are written out before ProtectText
        // looks at the key.
        QFile file(QString::fromStdString(KeyFile()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("short");
    }
    EXPECT_EQ(ProtectText("secret"), std::nullopt);
    EXPECT_EQ(UnprotectText("enc1:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"), std::nullopt);
    EXPECT_EQ(fs::file_size(KeyFile()), 5u);
}

TEST(DataProtectionDirectory, DefaultIsTheApplicationFolderInTheUserData)
{
    SetProtectionKeyDirectory(std::string());
    // Keeps the default so that the end of the test can show that an empty string brings back the
    // same path.
    const std::string strDirectory = ProtectionKeyDirectory();
    EXPECT_FALSE(strDirectory.empty());
    EXPECT_EQ(fs::path(strDirectory).filename(), "Tarvik_client");
    SetProtectionKeyDirectory("/somewhere/else");
    EXPECT_EQ(ProtectionKeyDirectory(), "/somewhere/else");
    SetProtectionKeyDirectory(std::string());
    EXPECT_EQ(ProtectionKeyDirectory(), strDirectory);
}

}  // namespace
