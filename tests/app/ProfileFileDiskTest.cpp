/*
 * Checks loading and saving of a profile file on a real disk: its bytes, permissions and links,
 * failed saves, and the temporary files that interrupted writes leave. Each test works in a
 * temporary directory of its own, puts files there, saves through CProfileFile and compares bytes
 * or the directory listing. A hook called just before the new text replaces the old file lets a
 * test stop the save at that point, by returning false or by killing the process.
 */
#include "app/ProfileFile.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

using namespace std::string_literals;

class ProfileFileOnDisk : public ::testing::Test
{
protected:
    std::string PathOf(const char* pName) const { return QDir(m_dir.path()).filePath(pName).toStdString(); }
    // Hidden and system files are listed too, so that a leftover temporary file shows up whatever
    // its name.
    QStringList Entries() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }
    // The hook is set on the class, not on an object, so one left in place would run in the saves
    // of later tests, after the locals it refers to are gone.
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
    // The s suffix keeps the text after the embedded NUL, which a plain literal would lose. Mixed
    // line ends, bytes above 0x7F and a last line without an end must come back unchanged as well.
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
    // A directory under the file's name exists but has no bytes to read. Load must return no value
    // here, because an empty profile, as for a missing file, could later be saved over something
    // that was there.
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
        // Returning false abandons the replacement, and Save reports that as a failure.
        return false;
    });
    CProfileFile file(strOld);
    ASSERT_TRUE(file.SetString("s", "k", "new"));
    EXPECT_FALSE(file.Save(strPath));

    EXPECT_EQ(nHookCalls, 1);
    EXPECT_EQ(strSeenOld, strOld);
    EXPECT_EQ(ReadBytes(strPath), strOld);
    EXPECT_EQ(Entries(), QStringList{"Setting.ini"});  // no temporary file left behind

    // The failed save left the changed text in the object, so the same object can save again once
    // the hook is gone.
    CProfileFile::SetBeforeReplaceHook(nullptr);
    EXPECT_TRUE(file.Save(strPath));
    EXPECT_EQ(ReadBytes(strPath), "[s]\r\nk=new\r\n; keep me\r\n");
}

TEST_F(ProfileFileOnDisk, SaveKeepsTheFilePermissions)
{
    const std::string strPath = PathOf("Setting.ini");
    WriteBytes(strPath, "[s]\r\n");
    namespace fs = std::filesystem;
    // Mode 0640. Saving puts a new file in place of the old one, so these bits survive only if
    // they are carried over.
    const fs::perms permissions = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(strPath, permissions);
    ASSERT_TRUE(CProfileFile("[s]\r\nk=v\r\n").Save(strPath));
    EXPECT_EQ(fs::status(strPath).permissions(), permissions);
}

// A writer killed after its temporary file got its name and before the rename
// leaves that file behind; the next write removes it. Run in a child process
// that kills itself at exactly that moment.
TEST_F(ProfileFileOnDisk, TemporaryFileOfAKilledWriterGoesAtTheNextWrite)
{
    const std::string strPath = PathOf("Setting.ini");
    const std::string strOld = "[s]\r\nk=old\r\n";
    WriteBytes(strPath, strOld);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Set after the fork, so only the child has the hook; the parent's save further down runs
        // to its end.
        CProfileFile::SetBeforeReplaceHook([] {
            raise(SIGKILL);
            return true;
        });
        CProfileFile("[s]\r\nk=new\r\n").Save(strPath);
        // Reached only if the hook did not run. The child then leaves at once, without going on
        // through the parent's tests, and the WIFSIGNALED check fails.
        _exit(0);
    }
    int nStatus = 0;
    ASSERT_EQ(waitpid(pid, &nStatus, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(nStatus));
    EXPECT_EQ(ReadBytes(strPath), strOld);
    const QStringList left = Entries();
    ASSERT_EQ(left.size(), 2) << left.join(' ').toStdString();
    EXPECT_TRUE(left.contains("Setting.ini"));

    ASSERT_TRUE(CProfileFile("[s]\r\nk=next\r\n").Save(strPath));
    EXPECT_EQ(Entries(), QStringList{"Setting.ini"});
    EXPECT_EQ(ReadBytes(strPath), "[s]\r\nk=next\r\n");
}

// Only temporary files of this file whose writer is gone are removed: a live
// writer's (it holds a lock) and files that merely look alike stay.
TEST_F(ProfileFileOnDisk, OnlyAbandonedTemporaryFilesAreRemoved)
{
    const std::string strPath = PathOf("Setting.ini");
    // Live01 and Dead01 have the form of this file's temporary names: its own name, then .~ and
    // six characters. The ending abc is too short, abcdefg has seven, backup lacks the mark, and
    // Dead02 belongs to Other.ini.
    for (const char* pName : {"Setting.ini.~Live01", "Setting.ini.~Dead01", "Setting.ini.~abc", "Setting.ini.backup",
                              "Setting.ini.~abcdefg", "Other.ini.~Dead02"})
        WriteBytes(PathOf(pName), "x");
    // An flock lock belongs to the open file description, so it also holds against a second open
    // in the same process; no other process is needed to play the live writer.
    const int fdLive = open(PathOf("Setting.ini.~Live01").c_str(), O_RDONLY);
    ASSERT_GE(fdLive, 0);
    ASSERT_EQ(flock(fdLive, LOCK_EX), 0);

    ASSERT_TRUE(CProfileFile("[s]\r\n").Save(strPath));
    QStringList expected{"Other.ini.~Dead02",   "Setting.ini",      "Setting.ini.backup",
                         "Setting.ini.~Live01", "Setting.ini.~abc", "Setting.ini.~abcdefg"};
    QStringList left = Entries();
    left.sort();
    expected.sort();
    EXPECT_EQ(left, expected);

    // Closing the only descriptor releases the lock, so the next save takes the file for an
    // abandoned one.
    close(fdLive);
    ASSERT_TRUE(CProfileFile("[s]\r\n").Save(strPath));
    EXPECT_FALSE(Entries().contains("Setting.ini.~Live01"));
}

TEST_F(ProfileFileOnDisk, SaveThroughALinkReplacesItsTarget)
{
    const std::string strTarget = PathOf("real.ini");
    WriteBytes(strTarget, "[s]\r\n");
    namespace fs = std::filesystem;
    fs::create_symlink(strTarget, PathOf("Setting.ini"));
    ASSERT_TRUE(CProfileFile("[s]\r\nk=v\r\n").Save(PathOf("Setting.ini")));
    // Renaming over the link itself would turn it into a regular file and leave real.ini with the
    // old text.
    EXPECT_TRUE(fs::is_symlink(PathOf("Setting.ini")));
    EXPECT_EQ(ReadBytes(strTarget), "[s]\r\nk=v\r\n");
}

}  // namespace
