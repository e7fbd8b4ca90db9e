/*
 * Checks that a writer killed partway through never leaves a mixed or truncated settings file for
 * the next reader. The parent puts a fixture file in a temporary directory, then repeatedly forks
 * a writer, kills it, reaps it and inspects what is on disk. Each result is reduced to a
 * five-value tuple and compared with the few tuples that whole writes can produce. Parent and
 * children share the settings path and the key directory, so both must be set up before the first
 * fork.
 */
#include "app/Settings.h"
#include "support/FileBytes.h"

#include "app/ProfileFile.h"
#include "platform/DataProtection.h"
#include "platform/ReplaceFile.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <tuple>
#include <unistd.h>

namespace {

const std::string kFixture = TARVIK_SOURCE_DIR "/tests/app/data/Setting.ini";

// The five values the settings writer stores, as they read back.
using CFive = std::tuple<std::string, std::string, std::string, int, int>;

struct CWrite
{
    CLoginFields m_login;
    CSessionRecord m_session;
};

// The page paths and the other session fields keep their defaults; the tuple comparison looks at
// none of them.
CWrite makeWrite(const char* pszServer, const char* pszUser, const char* pszPassword, int nSave, int nUserType)
{
    CWrite write;
    write.m_login.m_strServerAddr = pszServer;
    write.m_login.m_strUser = pszUser;
    write.m_login.m_strPassword = pszPassword;
    write.m_login.m_nSavePassword = nSave;
    write.m_session.m_nUserType = nUserType;
    return write;
}

CFive readFive(const std::string& strPath)
{
    CLoginFields login;
    CSessionRecord session;
    ReadSettings(strPath, login, session);
    return {login.m_strServerAddr, login.m_strUser, login.m_strPassword, login.m_nSavePassword, session.m_nUserType};
}

// A password given with the save flag at 0 is expected back empty: the second write passes
// "ignored" with 0, so its tuple holds "" there.
CFive expectedFive(const CWrite& write)
{
    const CLoginFields& login = write.m_login;
    return {login.m_strServerAddr, login.m_strUser, login.m_nSavePassword ? login.m_strPassword : std::string(),
            login.m_nSavePassword, write.m_session.m_nUserType};
}

QStringList temporaryFiles(const QString& dir)
{
    QStringList found;
    for (const QString& name : QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        // Hidden entries are listed too, so a temporary file with a leading dot is still counted.
        if (IsReplaceTemporaryName(name.toStdString(), "Setting.ini"))
            found << name;
    }
    return found;
}

// A child process writes the settings over and over, alternating two sets of
// values, and is killed with SIGKILL at a random moment; every time the file
// must parse with section URL and the rest of the file untouched, the five
// keys all from one write, and temporary files only of killed writers, gone
// after the next write.
TEST(SettingsUnderKill, EveryKillLeavesOneWholeFile)
{
    QTemporaryDir dir;
    SetProtectionKeyDirectory(QDir(dir.path()).filePath("keys").toStdString());
    // Passwords sealed in a child must open in the parent, so both need the same key; making it
    // here also keeps key creation out of the killed stretch.
    ASSERT_TRUE(ProtectText("make the key before any kill").has_value());
    const std::string strPath = QDir(dir.path()).filePath("Setting.ini").toStdString();
    const std::string strFixture = ReadBytes(kFixture);
    WriteBytes(strPath, strFixture);
    const std::size_t nRestStart = strFixture.find("; module pages");
    ASSERT_NE(nRestStart, std::string::npos);
    // Everything from the marker to the end of the fixture is compared byte for byte after each
    // kill.
    const std::string strRest = strFixture.substr(nRestStart);

    // The two sets differ in all five values, so a file mixing them matches neither tuple.
    const CWrite writes[2] = {makeWrite("10.0.0.1:8480", "用户甲", "pass word 1", 1, 0),
                              makeWrite("server-b.example:80", "userB", "ignored", 0, 1)};
    const CFive fixtureFive = readFive(strPath);
    // The fixture's own values are allowed because an early kill can land before the first write
    // has taken effect.
    const CFive allowed[3] = {fixtureFive, expectedFive(writes[0]), expectedFive(writes[1])};

    const unsigned nSeed = std::random_device{}();
    // A failure prints the seed, which repeats the sequence of delays but not the scheduling of
    // the processes.
    SCOPED_TRACE("seed " + std::to_string(nSeed));
    std::mt19937 random(nSeed);
    std::uniform_int_distribution<int> killAfterUs(0, 6000);
    constexpr int kCycles = 300;
    int nKillsWithTemporary = 0;
    for (int nCycle = 0; nCycle < kCycles; ++nCycle) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The child never leaves this loop, so it cannot run the parent's checks or remove the
            // shared temporary directory. The counter's wrap to 0 is well defined and keeps the
            // alternation.
            for (unsigned n = 0;; ++n)
                WriteSettings(strPath, writes[n % 2].m_login, writes[n % 2].m_session);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterUs(random)));
        kill(pid, SIGKILL);
        int nStatus = 0;
        // Waiting until the child is gone ensures that nothing still writes while the file is
        // inspected.
        ASSERT_EQ(waitpid(pid, &nStatus, 0), pid);

        const std::optional<CProfileFile> file = CProfileFile::Load(strPath);
        ASSERT_TRUE(file.has_value()) << "cycle " << nCycle;
        const std::size_t nRest = file->Text().find("; module pages");
        ASSERT_NE(nRest, std::string::npos) << "cycle " << nCycle;
        EXPECT_EQ(file->Text().substr(nRest), strRest) << "cycle " << nCycle;
        EXPECT_EQ(file->GetString("URL", "DiaoDu"), "/DiaoDu/Index?mode=1");
        const CFive five = readFive(strPath);
        EXPECT_TRUE(five == allowed[0] || five == allowed[1] || five == allowed[2]) << "cycle " << nCycle;
        // At most the one killed writer's temporary file: earlier ones went
        // with the writes that followed them.
        const QStringList left = temporaryFiles(dir.path());
        EXPECT_LE(left.size(), 1) << "cycle " << nCycle << ": " << left.join(' ').toStdString();
        nKillsWithTemporary += left.isEmpty() ? 0 : 1;
    }
    // The last kill may have left a temporary file; one completed write must clear it.
    ASSERT_TRUE(WriteSettings(strPath, writes[0].m_login, writes[0].m_session));
    EXPECT_EQ(temporaryFiles(dir.path()), QStringList());
    ::testing::Test::RecordProperty("cycles", kCycles);
    ::testing::Test::RecordProperty("kills_leaving_a_temporary_file", nKillsWithTemporary);
    SetProtectionKeyDirectory(std::string());
}

}  // namespace
