/*
 * Exercises reading and writing of the settings file through real files, comparing exact bytes as
 * well as the fields read back. The fixture class gives each of its tests an empty temporary
 * directory for both Setting.ini and the protection keys. Tests typically write raw bytes or call
 * WriteSettings, then read into fields filled with junk to see what the reader really sets. The
 * cases cover defaults, untouched content, password protection, code pages, number parsing, length
 * limits and failed writes.
 */
#include "app/Settings.h"
#include "support/FileBytes.h"

#include "platform/DataProtection.h"
#include "platform/ProtectionMarks.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#ifdef _WIN32
#include <windows.h>
#endif
#include <string>

namespace {

// The mark of this system's protection, which opens every password it seals.
std::string OwnMark()
{
#ifdef _WIN32
    return std::string(kWindowsMark);
#else
    return std::string(kSodiumMark);
#endif
}

const std::string kFixture = TARVIK_SOURCE_DIR "/tests/app/data/Setting.ini";

// Changes the first occurrence. A missing strFrom fails the test but returns the text unchanged,
// so the caller carries on and its own comparison still runs.
std::string Replace(std::string strText, const std::string& strFrom, const std::string& strTo)
{
    const std::size_t nPos = strText.find(strFrom);
    EXPECT_NE(nPos, std::string::npos) << strFrom;
    if (nPos != std::string::npos)
        strText.replace(nPos, strFrom.size(), strTo);
    return strText;
}

// The login path stays at its default, since it is read from the file but is not among the five
// values written.
CLoginFields Login(std::string strServer, std::string strUser, std::string strPassword, int nSave)
{
    CLoginFields login;
    login.m_strServerAddr = std::move(strServer);
    login.m_strUser = std::move(strUser);
    login.m_strPassword = std::move(strPassword);
    login.m_nSavePassword = nSave;
    return login;
}

// GoogleTest builds a new fixture object for each test, so m_dir starts empty and is removed with
// its contents afterwards. No Setting.ini exists until a test writes one.
class Settings : public ::testing::Test
{
protected:
    // The key directory is a process-wide setting. Pointing it into m_dir keeps the tests from
    // using the real user's key, and gives each test a key of its own where protection is based on
    // key files.
    void SetUp() override { SetProtectionKeyDirectory(QDir(m_dir.path()).filePath("keys").toStdString()); }
    // The setting would otherwise outlive m_dir and still name a deleted directory when later
    // tests run.
    void TearDown() override { SetProtectionKeyDirectory(std::string()); }

    std::string IniPath() const { return QDir(m_dir.path()).filePath("Setting.ini").toStdString(); }

    // Reads into fields that hold junk, so a field the read forgets shows.
    void Read(CLoginFields& login, CSessionRecord& session) const
    {
        login = Login("junk", "junk", "junk", 7);
        login.m_strLoginPath = "junk";
        session.m_nUserType = 7;
        session.m_strPathXinxiluru = session.m_strPathNewxiangmu = session.m_strPathZhuangliao = "junk";
        session.m_strPathXieliao = session.m_strPathRenWuDan = session.m_strPathDiaoDu = "junk";
        session.m_strPathBaobiao = session.m_strPathJiankong = session.m_strPathZhangHao = "junk";
        session.m_strPathSheBei = "junk";
        ReadSettings(IniPath(), login, session);
    }

    // Overwrites Setting.ini with the given text, so successive calls in one test do not affect
    // each other.
    std::string ReadPassword(const std::string& strIni) const
    {
        WriteBytes(IniPath(), strIni);
        CLoginFields login;
        CSessionRecord session;
        Read(login, session);
        return login.m_strPassword;
    }

    QTemporaryDir m_dir;
};

TEST_F(Settings, NoFileGivesDefaultsAndWriteCreatesTheFiveKeysInOrder)
{
    CLoginFields login;
    CSessionRecord session;
    Read(login, session);
    EXPECT_EQ(login.m_strServerAddr, "");
    EXPECT_EQ(login.m_strUser, "");
    EXPECT_EQ(login.m_strPassword, "");
    EXPECT_EQ(login.m_nSavePassword, 0);
    EXPECT_EQ(login.m_strLoginPath, "");
    EXPECT_EQ(session.m_nUserType, 0);
    for (const std::string* pPath :
         {&session.m_strPathXinxiluru, &session.m_strPathNewxiangmu, &session.m_strPathZhuangliao,
          &session.m_strPathXieliao, &session.m_strPathRenWuDan, &session.m_strPathDiaoDu, &session.m_strPathBaobiao,
          &session.m_strPathJiankong, &session.m_strPathZhangHao, &session.m_strPathSheBei})
        EXPECT_EQ(*pPath, "");
    // ReadBytes returns the text "<missing>" when there is no file, which sets that case apart
    // from an empty file.
    EXPECT_EQ(ReadBytes(IniPath()), "<missing>");  // reading never creates the file

    session.m_nUserType = 1;
    // With the save flag at 0 the password "pw" is dropped, yet its key is still written with an
    // empty value. A new file gets CRLF line ends.
    EXPECT_TRUE(WriteSettings(IniPath(), Login("host:81", "admin", "pw", 0), session));
    EXPECT_EQ(ReadBytes(IniPath()),
              "[Setting]\r\nServer=host:81\r\nUserName=admin\r\nUserPsw=\r\nBaoCun=0\r\nUserType=1\r\n");
}

TEST_F(Settings, ReadsEveryFieldOfAnOperatorsFile)
{
    // The test works on a copy, so the fixture in the source tree stays as it is.
    WriteBytes(IniPath(), ReadBytes(kFixture));
    CLoginFields login;
    CSessionRecord session;
    Read(login, session);
    EXPECT_EQ(login.m_strServerAddr, "127.0.0.1:8080");
    EXPECT_EQ(login.m_strUser, "zhangsan");
    EXPECT_EQ(login.m_strPassword, "plainpass");  // a plain password from an older file still works
    EXPECT_EQ(login.m_nSavePassword, 1);
    EXPECT_EQ(session.m_nUserType, 1);
    EXPECT_EQ(login.m_strLoginPath, "/Login/CheckLogin");
    EXPECT_EQ(session.m_strPathXinxiluru, "/Xinxi/Index");
    EXPECT_EQ(session.m_strPathNewxiangmu, "/Xiangmu/New");
    EXPECT_EQ(session.m_strPathZhuangliao, "/Zhuangliao/Index");
    EXPECT_EQ(session.m_strPathXieliao, "/Xieliao/Index");
    EXPECT_EQ(session.m_strPathRenWuDan, "/RenWuDan/Index");
    EXPECT_EQ(session.m_strPathDiaoDu, "/DiaoDu/Index?mode=1");
    EXPECT_EQ(session.m_strPathBaobiao, "/Baobiao/Index");
    EXPECT_EQ(session.m_strPathJiankong, "/Jiankong/Index");
    EXPECT_EQ(session.m_strPathZhangHao, "/ZhangHao/Index");
    EXPECT_EQ(session.m_strPathSheBei, "/SheBei/Index");
}

TEST_F(Settings, WriteChangesOnlyTheFiveValues)
{
    const std::string strOriginal = ReadBytes(kFixture);
    WriteBytes(IniPath(), strOriginal);
    CSessionRecord session;
    session.m_nUserType = 0;
    ASSERT_TRUE(WriteSettings(IniPath(), Login("10.0.0.2", "lisi", "pw", 0), session));

    // The search texts include the line end, so a whole value is swapped rather than a prefix of a
    // longer one. Comparing the complete file afterwards shows that comments, order and other
    // sections survived.
    std::string strExpected = Replace(strOriginal, "Server=127.0.0.1:8080\r\n", "Server=10.0.0.2\r\n");
    strExpected = Replace(strExpected, "UserName=zhangsan\r\n", "UserName=lisi\r\n");
    strExpected = Replace(strExpected, "UserPsw=plainpass\r\n", "UserPsw=\r\n");
    strExpected = Replace(strExpected, "BaoCun=1\r\n", "BaoCun=0\r\n");
    strExpected = Replace(strExpected, "UserType=1\r\n", "UserType=0\r\n");
    EXPECT_EQ(ReadBytes(IniPath()), strExpected);
}

TEST_F(Settings, UrlSectionIsNeverWritten)
{
    // This file ends its lines with a bare LF, and the keys added by the write must follow that
    // style instead of bringing in CRLF.
    WriteBytes(IniPath(), "[Setting]\nServer=a\n");
    ASSERT_TRUE(WriteSettings(IniPath(), Login("b", "u", "p", 1), CSessionRecord()));
    const std::string strAfter = ReadBytes(IniPath());
    EXPECT_EQ(strAfter.find("[URL]"), std::string::npos);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // file begins with the text. The sealed password varies, so the comparison stops after its
    // mark.
    EXPECT_EQ(strAfter.rfind("[Setting]\nServer=b\nUserName=u\nUserPsw=" + OwnMark(), 0), 0u);
}

TEST_F(Settings, UncheckedSaveBoxLeavesUserPswPresentAndEmpty)
{
    CSessionRecord session;
    ASSERT_TRUE(WriteSettings(IniPath(), Login("s", "u", "remembered", 1), session));
    // Confirms that a protected password was really stored; without this, finding it gone after
    // the second write would prove nothing.
    ASSERT_NE(ReadBytes(IniPath()).find("UserPsw=" + OwnMark()), std::string::npos);

    ASSERT_TRUE(WriteSettings(IniPath(), Login("s", "u", "remembered", 0), session));
    const std::string strAfter = ReadBytes(IniPath());
    EXPECT_NE(strAfter.find("\r\nUserPsw=\r\nBaoCun=0\r\n"), std::string::npos) << strAfter;
    EXPECT_EQ(strAfter.find("remembered"), std::string::npos);
    CLoginFields login;
    Read(login, session);
    EXPECT_EQ(login.m_strPassword, "");
    EXPECT_EQ(login.m_nSavePassword, 0);
}

TEST_F(Settings, RememberedPasswordIsNeverInClear)
{
    // Mixes ASCII with multi-byte UTF-8, so the round trip also covers bytes above 0x7F.
    const std::string strPassword = "Pa55-\xE5\xAF\x86\xE7\xA0\x81";
    ASSERT_TRUE(WriteSettings(IniPath(), Login("s", "u", strPassword, 1), CSessionRecord()));
    const std::string strFile = ReadBytes(IniPath());
    EXPECT_EQ(strFile.find(strPassword), std::string::npos);
    // The ASCII part is searched for separately, because a file holding just a piece of the
    // password would pass the check above.
    EXPECT_EQ(strFile.find("Pa55"), std::string::npos);

    CLoginFields login;
    CSessionRecord session;
    Read(login, session);
    EXPECT_EQ(login.m_strPassword, strPassword);
    EXPECT_EQ(login.m_nSavePassword, 1);
}

TEST_F(Settings, PasswordTooLongToReadBackIsNotRemembered)
{
    // The write still reports success and keeps BaoCun=1. Just the password is left out, since a
    // value cut short on reading could not be opened again.
    ASSERT_TRUE(WriteSettings(IniPath(), Login("s", "u", std::string(200, 'p'), 1), CSessionRecord()));
    EXPECT_NE(ReadBytes(IniPath()).find("\r\nUserPsw=\r\nBaoCun=1\r\n"), std::string::npos);
}

TEST_F(Settings, ProtectedValueOfAnotherKeyReadsEmpty)
{
#ifdef _WIN32
    // GTEST_SKIP returns from the test, so nothing below it runs on Windows.
    GTEST_SKIP() << "the system's protection is per Windows user, whose key a test cannot swap";
#endif
    ASSERT_TRUE(WriteSettings(IniPath(), Login("s", "u", "secret", 1), CSessionRecord()));
    SetProtectionKeyDirectory(QDir(m_dir.path()).filePath("another-users-keys").toStdString());
    // Creates a key in the new directory, so the read below fails because the key is the wrong one
    // and not because there is none.
    ASSERT_TRUE(ProtectText("the other user's key now exists").has_value());
    CLoginFields login;
    CSessionRecord session;
    Read(login, session);
    EXPECT_EQ(login.m_strPassword, "");
    EXPECT_EQ(login.m_strUser, "u");
}

TEST_F(Settings, DamagedProtectedValueReadsEmpty)
{
    const std::string strGood = ProtectText("secret").value();
    // The intact value must open first; otherwise the empty results below could come from
    // protection that does not work at all.
    EXPECT_EQ(ReadPassword("[Setting]\r\nUserPsw=" + strGood + "\r\n"), "secret");
    // Cuts six characters off the end, leaving the mark in place but the sealed data incomplete.
    EXPECT_EQ(ReadPassword("[Setting]\r\nUserPsw=" + strGood.substr(0, strGood.size() - 6) + "\r\n"), "");
    EXPECT_EQ(ReadPassword("[Setting]\r\nUserPsw=enc1:@@not-base64@@\r\n"), "");
    // A mark with nothing after it must be handled as well as one with bad data.
    EXPECT_EQ(ReadPassword("[Setting]\r\nUserPsw=enc1:\r\n"), "");
    EXPECT_EQ(ReadPassword("[Setting]\r\nUserPsw=\r\n"), "");
}

// A Setting.ini carried over from the other system: its remembered password
// is protected there and is no remembered password here; the rest of the file
// reads as usual.
TEST_F(Settings, PasswordProtectedOnTheOtherSystemIsNoRememberedPassword)
{
#ifdef _WIN32
    // Sealed with libsodium under a Linux user's key file.
    const std::string strFromOtherSystem =
        "enc1:rKfT8X2mN4uYpQ1oZxW3vB6cL0eJ9gHaSdFiE7tRkUyOnMbV5wCqPl8sGhDjAzXo3u4k2Q==";
#else
    const std::string strFromOtherSystem =
        "dpapi1:"
        "AQAAAFdpbmUgQ3J5cHQzMiBvawABAAAAV2luZSBDcnlwdDMyIG9rAAAAAAACAAAAAAADZgAAqAAAABAAAABXaW5lIENyeXB0MzIgb2sA"
        "AAAAAASAAACgAAAAEAAAALLhjcIEaesUvr4CMdqpJaUQAAAAyEUhnaGQalrG+jVkKT2dChQAAAAoiLMK2Rx0nABd7V0wz+Y89Kdmqw==";
#endif
    // BaoCun=1 has to survive: the save flag is read independently of whether the password could
    // be opened.
    WriteBytes(IniPath(), "[Setting]\r\nServer=s\r\nUserName=u\r\nUserPsw=" + strFromOtherSystem + "\r\nBaoCun=1\r\n");
    CLoginFields login;
    CSessionRecord session;
    Read(login, session);
    EXPECT_EQ(login.m_strPassword, "");
    EXPECT_EQ(login.m_strUser, "u");
    EXPECT_EQ(login.m_nSavePassword, 1);
}

// A file written on Chinese Windows holds its values in code page 936. With
// "CodePage=936" it reads as such; written back, it stays in that code page.
TEST_F(Settings, GbkFileIsReadAndWrittenInTheConfiguredCodePage)
{
    const std::string strGbkName = "\xCD\xF5\xCE\xE5";          // 王五
    const std::string strGbkPath = "/tms/\xB5\xC7\xC2\xBD.do";  // /tms/登陆.do
    // The non-ASCII values sit in both sections, so the conversion is checked for [URL] as well as
    // for [Setting].
    WriteBytes(IniPath(), "[Setting]\r\nServer=s\r\nUserName=" + strGbkName
                              + "\r\nCodePage=936\r\n[URL]\r\nlogin=" + strGbkPath + "\r\n");
    CLoginFields login;
    CSessionRecord session;
    Read(login, session);
    EXPECT_EQ(login.m_strUser, "王五");
    EXPECT_EQ(login.m_strLoginPath, "/tms/登陆.do");
    EXPECT_EQ(session.m_nCodePage, 936);

    login.m_strUser = "张三";
    EXPECT_TRUE(WriteSettings(IniPath(), login, session));
    // These four bytes are 张三 in code page 936, two per character; in UTF-8 the name would take
    // six.
    EXPECT_NE(ReadBytes(IniPath()).find("UserName=\xD5\xC5\xC8\xFD\r\n"), std::string::npos);
    Read(login, session);
    EXPECT_EQ(login.m_strUser, "张三");

    // A name the file's code page cannot hold is not written in another one.
    login.m_strUser = "한";
    // False here does not mean that nothing was written: the file is still updated, and the name
    // that cannot be converted becomes empty instead of keeping the earlier one.
    EXPECT_FALSE(WriteSettings(IniPath(), login, session));
    EXPECT_NE(ReadBytes(IniPath()).find("UserName=\r\n"), std::string::npos);
}

// A plain ASCII file, as the demo ships it, with "CodePage=936": a Chinese name
// goes in as that code page's bytes, as the servers' Windows clients write it.
TEST_F(Settings, AsciiFileTakesTheConfiguredCodePage)
{
    // ASCII bytes are the same in UTF-8 and in code page 936, so the content cannot settle the
    // encoding and the key decides.
    WriteBytes(IniPath(), "[Setting]\r\nServer=s\r\nUserName=\r\nCodePage=936\r\n");
    CLoginFields login;
    CSessionRecord session;
    Read(login, session);
    login.m_strUser = "王五";
    EXPECT_TRUE(WriteSettings(IniPath(), login, session));
    EXPECT_NE(ReadBytes(IniPath()).find("UserName=\xCD\xF5\xCE\xE5\r\n"), std::string::npos);
    Read(login, session);
    EXPECT_EQ(login.m_strUser, "王五");
}

TEST_F(Settings, Utf8FileStaysUtf8WhateverTheServersCodePage)
{
    // The name is valid UTF-8, which outweighs the CodePage=936 key both on reading and on writing
    // back.
    WriteBytes(IniPath(), "[Setting]\r\nUserName=王五\r\nCodePage=936\r\n");
    CLoginFields login;
    CSessionRecord session;
    Read(login, session);
    EXPECT_EQ(login.m_strUser, "王五");
    login.m_strUser = "张三";
    EXPECT_TRUE(WriteSettings(IniPath(), login, session));
    EXPECT_NE(ReadBytes(IniPath()).find("UserName=张三\r\n"), std::string::npos);
}

// Without a CodePage key the file is in the system's narrow encoding: on
// Windows its ANSI code page (936 on Chinese Windows); elsewhere UTF-8, where
// bytes of another code page are kept as they are.
TEST_F(Settings, GbkFileWithoutCodePageReadsInTheSystemsEncoding)
{
    const std::string strBytes = "\xCD\xF5\xCE\xE5";  // 王五 in code page 936
    WriteBytes(IniPath(), "[Setting]\r\nUserName=" + strBytes + "\r\n");
    CLoginFields login;
    CSessionRecord session;
    Read(login, session);
#ifdef _WIN32
    // The ANSI code page differs between machines, so the expected text is worked out with the
    // system's own conversion instead of being fixed.
    const QString strAnsi = QString::fromWCharArray(
        [&] {
            // One wide character per input byte is room enough, as no ANSI code page yields more;
            // the resize then trims to the count actually produced.
            std::wstring wide(strBytes.size(), L'\0');
            wide.resize(MultiByteToWideChar(CP_ACP, 0, strBytes.data(), static_cast<int>(strBytes.size()),
                                            wide.data(), static_cast<int>(wide.size())));
            // The returned string is a temporary that lives until the end of the full expression,
            // so the pointer from c_str() stays valid while fromWCharArray copies from it.
            return wide;
        }()
            .c_str());
    EXPECT_EQ(login.m_strUser, strAnsi.toStdString());
#else
    // The four bytes are not valid UTF-8, so they come through unconverted rather than being
    // replaced or dropped.
    EXPECT_EQ(login.m_strUser, strBytes);
#endif
    EXPECT_EQ(session.m_nCodePage, 0);
}

// Parsing takes an optional sign and the leading decimal digits, then stops: "12 34" gives 12, and
// "0x10" gives 0 because the x ends the number. Text without leading digits gives 0, and values
// beyond int are clamped to its limits. Surrounding quotes are removed before parsing, so "5" in
// quotes still reads as 5.
TEST_F(Settings, NumbersReadAsTheCLibraryDoes)
{
    const struct
    {
        const char* pText;
        int nExpected;
    } cases[] = {
        {"0", 0},
        {"1", 1},
        {"2", 2},
        {"-1", -1},
        {"+3", 3},
        {"1x", 1},
        {"x1", 0},
        {"", 0},
        {"\"5\"", 5},
        {"12 34", 12},
        {"0x10", 0},
        {"007", 7},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
    };
    for (const auto& c : cases) {
        // The same text goes into both numeric keys, so BaoCun and UserType are shown to follow
        // the same rules.
        WriteBytes(IniPath(), std::string("[Setting]\r\nBaoCun=") + c.pText + "\r\nUserType=" + c.pText + "\r\n");
        CLoginFields login;
        CSessionRecord session;
        Read(login, session);
        EXPECT_EQ(login.m_nSavePassword, c.nExpected) << c.pText;
        EXPECT_EQ(session.m_nUserType, c.nExpected) << c.pText;
    }
}

TEST_F(Settings, LongUrlValueIsCutTo254Bytes)
{
    // The value is 300 bytes long, a slash and 299 letters; reading keeps the slash and 253
    // letters and drops the last 46 bytes.
    const std::string strPath = "/" + std::string(299, 'p');
    WriteBytes(IniPath(), "[URL]\r\nlogin=" + strPath + "\r\nSheBei=" + strPath + "\r\n");
    CLoginFields login;
    CSessionRecord session;
    Read(login, session);
    EXPECT_EQ(login.m_strLoginPath, strPath.substr(0, 254));
    EXPECT_EQ(session.m_strPathSheBei, strPath.substr(0, 254));
}

TEST_F(Settings, ValueWithLineBreakCannotAddLines)
{
    WriteBytes(IniPath(), "[Setting]\r\nServer=old\r\nUserType=0\r\n");
    CSessionRecord session;
    // Written as given, this server value would put a UserType=1 line of its own into the file. It
    // is refused, which makes the result false, while the remaining values are still written.
    EXPECT_FALSE(WriteSettings(IniPath(), Login("evil\r\nUserType=1", "u", "", 0), session));
    CLoginFields login;
    Read(login, session);
    // The refused value leaves the earlier one in place, unlike a name the code page cannot hold,
    // which is emptied.
    EXPECT_EQ(login.m_strServerAddr, "old");
    EXPECT_EQ(login.m_strUser, "u");
    EXPECT_EQ(session.m_nUserType, 0);
}

TEST_F(Settings, FailedWriteIsReportedAndHarmless)
{
    const CLoginFields login = Login("s", "u", "p", 1);
    // The parent folder does not exist, and the write reports failure instead of creating it.
    EXPECT_FALSE(
        WriteSettings(QDir(m_dir.path()).filePath("missing/Setting.ini").toStdString(), login, CSessionRecord()));
    // A directory now occupies the path of the settings file, so the new content cannot be put in
    // its place.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("Setting.ini"));  // something that is not a file is in the way
    EXPECT_FALSE(WriteSettings(IniPath(), login, CSessionRecord()));
}

// Uses no fixture, because the path depends on where the test program lies. It holds when that
// folder can be written and has no read-only Setting.ini; otherwise the user's own file would be
// chosen.
TEST(SettingsPath, SettingIniBesideAWritableExecutable)
{
    EXPECT_EQ(SettingsFilePath(), QDir(QCoreApplication::applicationDirPath()).filePath("Setting.ini").toStdString());
}

}  // namespace
