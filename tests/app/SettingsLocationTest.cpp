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

enum class EExeFile {
    Missing,
    Writable,
    ReadOnly,  // marked read-only by the operator: no write permission, or Windows' read-only attribute
};

constexpr QFileDevice::Permissions kReadOnly =
    QFileDevice::ReadOwner | QFileDevice::ReadUser | QFileDevice::ReadGroup | QFileDevice::ReadOther;
constexpr QFileDevice::Permissions kReadWrite = kReadOnly | QFileDevice::WriteOwner | QFileDevice::WriteUser;

// Where the settings go, as a login meets them: the file the login window is
// filled from and the file its login is remembered in. Beside the executable
// when the folder can be written and the file there is not read-only;
// otherwise the user's own copy, made once from the operator's file and then
// kept. The operator's file is never changed unless it is the one written.
TEST(SettingsLocation, WhichFileIsReadAndWhichIsWritten)
{
    enum EWritten {
        ExeFile,
        UserFile,
    };
    struct Case
    {
        const char* name;
        bool bExeDirWritable;
        EExeFile exeFile;
        bool bUserFile;          // the user has a file of their own already (Server=mine)
        const char* readServer;  // what the login window is filled with
        EWritten written;
    };
    const Case cases[] = {
        {"folder writable, file writable", true, EExeFile::Writable, true, "ops.example.com", ExeFile},
        {"folder writable, file read-only, first use", true, EExeFile::ReadOnly, false, "ops.example.com", UserFile},
        {"folder writable, file read-only, user file kept", true, EExeFile::ReadOnly, true, "mine", UserFile},
        {"folder writable, file missing", true, EExeFile::Missing, false, "", ExeFile},
        {"folder not writable, first use", false, EExeFile::Writable, false, "ops.example.com", UserFile},
        {"folder not writable, user file kept", false, EExeFile::Writable, true, "mine", UserFile},
        {"folder not writable, file read-only", false, EExeFile::ReadOnly, false, "ops.example.com", UserFile},
        {"folder not writable, file missing", false, EExeFile::Missing, false, "", UserFile},
    };
    const std::string strUserBefore = "[Setting]\r\nServer=mine\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const std::string strExeDir = dir.filePath("exe").toStdString();
        const std::string strUserDir = dir.filePath("config/Tarvik_client").toStdString();
        const std::string strExeFile = strExeDir + "/Setting.ini";
        const std::string strUserFile = strUserDir + "/Setting.ini";
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(strExeDir)));
        if (c.exeFile != EExeFile::Missing)
            WriteBytes(strExeFile, kOperatorFile);
        QFile exeFile(QString::fromStdString(strExeFile));
        if (c.exeFile == EExeFile::ReadOnly) {
            ASSERT_TRUE(exeFile.setPermissions(kReadOnly));
        }
        if (c.bUserFile) {
            ASSERT_TRUE(QDir().mkpath(QString::fromStdString(strUserDir)));
            WriteBytes(strUserFile, strUserBefore);
        }

        // The login window's start and a remembered login, as the client does them.
        CLoginFields read;
        CSessionRecord session;
        ReadSettings(ResolveSettingsFile(strExeDir, strUserDir, c.bExeDirWritable), read, session);
        EXPECT_EQ(read.m_strServerAddr, c.readServer);
        CLoginFields login;
        login.m_strServerAddr = "ops.example.com:8080";
        login.m_strUser = "zhangsan";
        const std::string strWritten = ResolveSettingsFile(strExeDir, strUserDir, c.bExeDirWritable);
        EXPECT_EQ(strWritten, c.written == ExeFile ? strExeFile : strUserFile);
        EXPECT_TRUE(WriteSettings(strWritten, login, session));

        const std::string strWrittenBytes = ReadBytes(strWritten);
        EXPECT_NE(strWrittenBytes.find("UserName=zhangsan"), std::string::npos) << strWrittenBytes;
        // A copy made from the operator's file carries its page paths.
        if (c.exeFile != EExeFile::Missing && !c.bUserFile) {
            EXPECT_NE(strWrittenBytes.find("login=/tms/login.do"), std::string::npos) << strWrittenBytes;
        }
        if (c.written == UserFile) {
            EXPECT_EQ(ReadBytes(strExeFile), c.exeFile == EExeFile::Missing ? "<missing>" : kOperatorFile);
            // Nothing but the settings file is left in the user's directory.
            EXPECT_EQ(QDir(QString::fromStdString(strUserDir)).entryList(QDir::Files | QDir::Hidden),
                      QStringList{"Setting.ini"});
        } else {
            EXPECT_EQ(ReadBytes(strUserFile), c.bUserFile ? strUserBefore : "<missing>");
        }
        // The read-only mark stays on the operator's file.
        if (c.exeFile == EExeFile::ReadOnly) {
            EXPECT_FALSE(IsFileWritable(strExeFile));
            ASSERT_TRUE(exeFile.setPermissions(kReadWrite));  // so that the folder can be removed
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

// A file's read-only mark holds for whoever asks; opening it to try changes nothing.
TEST(SettingsLocation, AFileMarkedReadOnlyIsNotWritable)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string strFile = dir.filePath("Setting.ini").toStdString();
    WriteBytes(strFile, kOperatorFile);
    EXPECT_TRUE(IsFileWritable(strFile));
    EXPECT_EQ(ReadBytes(strFile), kOperatorFile);
    QFile file(QString::fromStdString(strFile));
    ASSERT_TRUE(file.setPermissions(kReadOnly));
    EXPECT_FALSE(IsFileWritable(strFile));
    ASSERT_TRUE(file.setPermissions(kReadWrite));
    EXPECT_FALSE(IsFileWritable(dir.filePath("missing").toStdString()));
}

}  // namespace
