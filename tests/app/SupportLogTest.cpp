#include "app/SupportLog.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

class SupportLogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        SetSupportLogDirectoryOverride(m_dir.filePath("state/Tarvik_client").toStdString());
    }
    void TearDown() override { SetSupportLogDirectoryOverride(""); }
    std::string File(const char* name) const
    {
        return m_dir.filePath(QString("state/Tarvik_client/") + name).toStdString();
    }

    QTemporaryDir m_dir;
};

TEST_F(SupportLogTest, WritesOneStampedLinePerEvent)
{
    SupportLog("start: Tarvik_client 1.0.0.1");
    SupportLog("two\nlines\r\nforged");
    const QList<QByteArray> lines = QByteArray::fromStdString(ReadBytes(File("client.log"))).split('\n');
    ASSERT_EQ(lines.size(), 3);  // two lines and the empty rest after the last line end
    EXPECT_TRUE(lines[0].endsWith(" start: Tarvik_client 1.0.0.1")) << lines[0].toStdString();
    EXPECT_EQ(lines[0].indexOf('T'), 10);  // an ISO date and time first
    EXPECT_TRUE(lines[1].endsWith(" two lines  forged")) << lines[1].toStdString();
}

// The log stays small: past the limit it moves on to a new file and keeps two
// old ones.
TEST_F(SupportLogTest, RotatesAndKeepsTwoOldFiles)
{
    const std::string strLine(1000, 'x');
    for (int i = 0; i < 4 * kSupportLogMaxBytes / 1000; ++i)
        SupportLog(strLine + std::to_string(i));
    const QDir dir(QString::fromStdString(File("")));
    EXPECT_EQ(dir.entryList(QDir::Files, QDir::Name), (QStringList{"client.log", "client.log.1", "client.log.2"}));
    for (const char* name : {"client.log", "client.log.1", "client.log.2"})
        EXPECT_LE(QFileInfo(QString::fromStdString(File(name))).size(), kSupportLogMaxBytes + 1100) << name;
    // The newest event is in the current file.
    EXPECT_NE(ReadBytes(File("client.log")).find(strLine + std::to_string(4 * kSupportLogMaxBytes / 1000 - 1)),
              std::string::npos);
}

// Threads that log at once (the post's requests, libcurl's load) each get
// whole lines, none lost, also while the file moves on.
TEST_F(SupportLogTest, LinesFromThreadsAtOnceStayWhole)
{
    constexpr int kThreads = 4;
    const int nPerThread = kSupportLogMaxBytes / 1000;
    const std::string strBody(990, 'y');
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < nPerThread; ++i)
                SupportLog(std::to_string(t) + strBody);
        });
    for (std::thread& thread : threads)
        thread.join();
    int nLines = 0;
    for (const char* name : {"client.log", "client.log.1"}) {
        for (const QByteArray& line : QByteArray::fromStdString(ReadBytes(File(name))).split('\n')) {
            if (line.isEmpty())
                continue;
            ++nLines;
            EXPECT_TRUE(line.endsWith(QByteArray::fromStdString(strBody)))
                << name << ": " << line.left(60).toStdString();
            EXPECT_EQ(line.count('y'), static_cast<int>(strBody.size())) << name;
        }
    }
    // About four files' worth were written: the two newest hold every line of
    // the last file and a half, and none of them is torn.
    EXPECT_GT(nLines, nPerThread);
}

TEST(SupportLogUrls, KeepOnlyWhatIsNoSecret)
{
    const struct
    {
        const char* url;
        const char* logged;
    } cases[] = {
        {"http://10.1.2.3:89/trakora/trakweb/jsp/AutomaticLogin.jsp?uName=a&uPass=secret&uType=100&42",
         "http://10.1.2.3:89/trakora/trakweb/jsp/AutomaticLogin.jsp"},
        {"http://user:secret@ops.example.com/tms/login.do#top", "http://ops.example.com/tms/login.do"},
        {"http://ops.example.com/tms/module/baobiao.do?period=month", "http://ops.example.com/tms/module/baobiao.do"},
        {"/usr/lib/tarvik-client/error.htm", "/usr/lib/tarvik-client/error.htm"},
        {"http://u:secret@127.0.0.1:8480zhangsan/tms/login.do?x=secret",
         "http://127.0.0.1:8480zhangsan/tms/login.do (unreadable)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LoggableUrl(c.url), c.logged) << c.url;
}

}  // namespace
