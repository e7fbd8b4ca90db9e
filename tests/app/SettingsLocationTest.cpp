#include "app/SettingsLocation.h"
#include "app/LoginFields.h"
#include "app/SessionRecord.h"
#include "app/Settings.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const std::string kOperatorFile = "[Setting]\r\nServer=ops.example.com\r\n\r\n[URL]\r\nlogin=/tms/login.do\r\n";

// Where the settings go: beside a writable executable, otherwise the user's own
// copy, made once from the operator's file and then kept.
TEST(SettingsLocation, ChoosesTheFileAndMakesTheUsersCopyOnce)
{
    struct Case
    {
        const char* name;
        bool bExeDirWritable;
        const char* exeFile;   // beside the executable; nullptr for none
        const char* userFile;  // already in the user's directory; nullptr for none
        bool bUserChosen;
        const char* expected;  // what the chosen file then holds; nullptr for no file
    };
    const Case cases[] = {
        {"writable folder", true, kOperatorFile.c_str(), "[Setting]\r\nServer=mine\r\n", false, kOperatorFile.c_str()},
        {"installed, first use", false, kOperatorFile.c_str(), nullptr, true, kOperatorFile.c_str()},
        {"installed, user file kept", false, kOperatorFile.c_str(), "[Setting]\r\nServer=mine\r\n", true,
         "[Setting]\r\nServer=mine\r\n"},
        {"installed, no operator file", false, nullptr, nullptr, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const std::string strExeDir = dir.filePath("exe").toStdString();
        const std::string strUserDir = dir.filePath("config/Tarvik_client").toStdString();
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(strExeDir)));
        if (c.exeFile)
            WriteBytes(strExeDir + "/Setting.ini", c.exeFile);
        if (c.userFile) {
            ASSERT_TRUE(QDir().mkpath(QString::fromStdString(strUserDir)));
            WriteBytes(strUserDir + "/Setting.ini", c.userFile);
        }
        const std::string strChosen = ResolveSettingsFile(strExeDir, strUserDir, c.bExeDirWritable);
        EXPECT_EQ(strChosen, (c.bUserChosen ? strUserDir : strExeDir) + "/Setting.ini");
        EXPECT_EQ(ReadBytes(strChosen), c.expected ? c.expected : "<missing>");
        // Nothing but the settings file is left in the user's directory.
        if (c.bUserChosen && c.expected) {
            EXPECT_EQ(QDir(QString::fromStdString(strUserDir)).entryList(QDir::Files).size(), 1);
        }
        // The operator's file is never changed.
        if (c.exeFile) {
            EXPECT_EQ(ReadBytes(strExeDir + "/Setting.ini"), c.exeFile);
        }
    }
}

// A login remembered by an installed copy goes to the user's file and comes
// back from it, with the operator's [URL] section.
TEST(SettingsLocation, AnInstalledCopyRemembersTheLoginInTheUsersFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string strExeDir = dir.path().toStdString();
    const std::string strUserDir = dir.filePath("user").toStdString();
    WriteBytes(strExeDir + "/Setting.ini", kOperatorFile);

    CLoginFields login;
    login.m_strServerAddr = "ops.example.com:8080";
    login.m_strUser = "zhangsan";
    ASSERT_TRUE(WriteSettings(ResolveSettingsFile(strExeDir, strUserDir, false), login, CSessionRecord()));

    CLoginFields read;
    CSessionRecord session;
    ReadSettings(ResolveSettingsFile(strExeDir, strUserDir, false), read, session);
    EXPECT_EQ(read.m_strServerAddr, "ops.example.com:8080");
    EXPECT_EQ(read.m_strUser, "zhangsan");
    EXPECT_EQ(read.m_strLoginPath, "/tms/login.do");
    EXPECT_EQ(ReadBytes(strExeDir + "/Setting.ini"), kOperatorFile);
}

TEST(SettingsLocation, WritableIsTriedNotGuessed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_TRUE(IsDirectoryWritable(dir.path().toStdString()));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());  // the probe is gone
    EXPECT_FALSE(IsDirectoryWritable(dir.filePath("missing").toStdString()));
    WriteBytes(dir.filePath("file").toStdString(), "x");
    EXPECT_FALSE(IsDirectoryWritable(dir.filePath("file").toStdString()));
#ifdef Q_OS_LINUX
    // Read-only whoever asks, the administrator included.
    EXPECT_FALSE(IsDirectoryWritable("/proc"));
#endif
}

}  // namespace
