#include "app/ProfileFile.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using namespace std::string_literals;

class ProfileFileOnDisk : public ::testing::Test
{
protected:
    std::string PathOf(const char* pName) const { return QDir(m_dir.path()).filePath(pName).toStdString(); }
    QStringList Entries() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }
    void TearDown() override { CProfileFile::SetBeforeReplaceHook(nullptr); }

    QTemporaryDir m_dir;
};

TEST_F(ProfileFileOnDisk, MissingFileLoadsEmptyAndSaveCreatesIt)
{
    const std::string strPath = PathOf("Setting.ini");
    std::optional<CProfileFile> file = CProfileFile::Load(strPath);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->GetString("s", "k", "DEF"), "DEF");
    ASSERT_TRUE(file->SetString("s", "k", "v"));
    ASSERT_TRUE(file->Save(strPath));
    EXPECT_EQ(ReadBytes(strPath), "[s]\r\nk=v\r\n");
}

TEST_F(ProfileFileOnDisk, LoadKeepsBytesAndSaveWritesThemBack)
{
    const std::string strPath = PathOf("Setting.ini");
    const std::string strBytes = "; \xB7\xFE\xCE\xF1\r\n[s]\nk=v\r\n\0tail"s;
    WriteBytes(strPath, strBytes);
    std::optional<CProfileFile> file = CProfileFile::Load(strPath);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->Text(), strBytes);
    ASSERT_TRUE(file->Save(strPath));
    EXPECT_EQ(ReadBytes(strPath), strBytes);
}

TEST_F(ProfileFileOnDisk, UnreadableFileIsNotTakenForAMissingOne)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("Setting.ini"));
    EXPECT_FALSE(CProfileFile::Load(PathOf("Setting.ini")).has_value());
}

TEST_F(ProfileFileOnDisk, SaveIntoMissingDirectoryFails)
{
    EXPECT_FALSE(CProfileFile("[s]\r\n").Save(PathOf("no/such/dir/Setting.ini")));
}

TEST_F(ProfileFileOnDisk, InterruptedSaveLeavesOldFileIntact)
{
    const std::string strPath = PathOf("Setting.ini");
    const std::string strOld = "[s]\r\nk=old\r\n; keep me\r\n";
    WriteBytes(strPath, strOld);

    // The hook runs when the new text is written and flushed but has not yet
    // replaced the old file: a crash at that point must leave the old file.
    int nHookCalls = 0;
    std::string strSeenOld;
    CProfileFile::SetBeforeReplaceHook([&] {
        ++nHookCalls;
        strSeenOld = ReadBytes(strPath);
        return false;
    });
    CProfileFile file(strOld);
    ASSERT_TRUE(file.SetString("s", "k", "new"));
    EXPECT_FALSE(file.Save(strPath));

    EXPECT_EQ(nHookCalls, 1);
    EXPECT_EQ(strSeenOld, strOld);
    EXPECT_EQ(ReadBytes(strPath), strOld);
    EXPECT_EQ(Entries(), QStringList{"Setting.ini"});  // no temporary file left behind

    CProfileFile::SetBeforeReplaceHook(nullptr);
    EXPECT_TRUE(file.Save(strPath));
    EXPECT_EQ(ReadBytes(strPath), "[s]\r\nk=new\r\n; keep me\r\n");
}

TEST_F(ProfileFileOnDisk, SaveKeepsTheFilePermissions)
{
    const std::string strPath = PathOf("Setting.ini");
    WriteBytes(strPath, "[s]\r\n");
    namespace fs = std::filesystem;
    const fs::perms permissions = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(strPath, permissions);
    ASSERT_TRUE(CProfileFile("[s]\r\nk=v\r\n").Save(strPath));
    EXPECT_EQ(fs::status(strPath).permissions(), permissions);
}

}  // namespace
