/*
 * Checks that the program's own path is read whole and comes back as UTF-8, with Chinese
 * characters and beyond MAX_PATH. A running program cannot change where it lies, so the last two
 * tests copy this executable into a made directory and start the copy with --print-exe-directory.
 * The copy's answer returns through a text file in the temporary directory. Failures come back as
 * text in angle brackets, which no Windows path can contain.
 */
#include "platform/ExeDirectoryWin.h"
#include "platform/ExeDirectory.h"
#include "platform/WideText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <windows.h>

namespace {

std::wstring tempDirectory()
{
    wchar_t buffer[MAX_PATH + 1] = {};
    const DWORD nLength = GetTempPathW(MAX_PATH + 1, buffer);
    std::wstring strDir(buffer, nLength);
    // GetTempPathW ends its path with a backslash. Callers add their own, and a doubled one would
    // not be collapsed behind the "\\?\" prefix.
    while (!strDir.empty() && strDir.back() == L'\\')
        strDir.pop_back();
    return strDir;
}

// Paths of any length go to the file functions with the "\\?\" prefix.
std::wstring extended(const std::wstring& strPath)
{
    return L"\\\\?\\" + strPath;
}

// Copies this test program into strDir and runs the copy, which writes its
// GetExeDirectory() to a file; returns what it wrote, or a note on what failed.
std::string exeDirectoryOfCopyIn(const std::wstring& strDir)
{
    const std::wstring strSelf = ModuleFileName(MAX_PATH);
    const std::wstring strCopy = strDir + L"\\tarvik_windows_tests.exe";
    const std::wstring strOut = tempDirectory() + L"\\tarvik-exe-directory.txt";
    // A file left by an earlier run would otherwise pass for this copy's answer.
    DeleteFileW(strOut.c_str());
    if (!CopyFileW(extended(strSelf).c_str(), extended(strCopy).c_str(), FALSE))
        return "<copy failed " + std::to_string(GetLastError()) + ">";

    // CreateProcessW may write into the command line, so it gets a mutable string. The quotes keep
    // paths with blanks as single arguments.
    std::wstring strCommand = L"\"" + strCopy + L"\" --print-exe-directory \"" + strOut + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::string strResult;
    if (CreateProcessW(extended(strCopy).c_str(), strCommand.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                       &startup, &process)) {
        WaitForSingleObject(process.hProcess, 60000);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        std::ifstream in(strOut.c_str(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // The stream is false when the file could not be opened; an empty file gives an empty
        // string.
        strResult = in ? text.str() : "<no output>";
    } else {
        strResult = "<start failed " + std::to_string(GetLastError()) + ">";
    }
    DeleteFileW(extended(strCopy).c_str());
    DeleteFileW(strOut.c_str());
    return strResult;
}

TEST(ExeDirectoryWin, PathIsReadWholeWhateverTheFirstBuffer)
{
    const std::wstring strPath = ModuleFileName(MAX_PATH);
    ASSERT_FALSE(strPath.empty());
    // First buffers of 1 and 5 characters cannot hold the path, so these calls succeed only if the
    // buffer grows.
    EXPECT_EQ(ModuleFileName(1), strPath);
    EXPECT_EQ(ModuleFileName(5), strPath);
    const std::wstring strTail = L"\\tarvik_windows_tests.exe";
    ASSERT_GT(strPath.size(), strTail.size());
    EXPECT_EQ(strPath.substr(strPath.size() - strTail.size()), strTail);
    EXPECT_EQ(Utf8ToWide(GetExeDirectory()), strPath.substr(0, strPath.size() - strTail.size()));
}

TEST(ExeDirectoryWin, ChineseDirectoryNameComesBackAsUtf8)
{
    const std::wstring strDir = tempDirectory() + L"\\Tarvik 客户端 测试目录";
    CreateDirectoryW(strDir.c_str(), nullptr);
    const std::string strSeen = exeDirectoryOfCopyIn(strDir);
    // The directory is removed before the checks, so a failed one leaves nothing behind.
    RemoveDirectoryW(strDir.c_str());
    EXPECT_EQ(strSeen, WideToUtf8(strDir).value());
    EXPECT_NE(strSeen.find("\xE5\xAE\xA2\xE6\x88\xB7\xE7\xAB\xAF"), std::string::npos);  // 客户端
}

TEST(ExeDirectoryWin, PathLongerThanMaxPathComesBackWhole)
{
    // Five levels of 60 characters: well beyond MAX_PATH (260).
    std::wstring strDir = tempDirectory();
    std::vector<std::wstring> created;
    for (int i = 0; i < 5; ++i) {
        // Each level adds 58 characters: a backslash, 50 letters, a blank, five Chinese characters
        // and a digit. Five levels add 290, past 260 whatever the temporary directory's length.
        strDir += L"\\" + std::wstring(50, static_cast<wchar_t>(L'a' + i)) + L" 长路径目录" + std::to_wstring(i);
        // Directories left by an interrupted run are accepted and removed with the others below.
        ASSERT_TRUE(CreateDirectoryW(extended(strDir).c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
        created.push_back(strDir);
    }
    ASSERT_GT(strDir.size(), static_cast<std::size_t>(MAX_PATH));
    const std::string strSeen = exeDirectoryOfCopyIn(strDir);
    // Deepest first, since RemoveDirectoryW removes only empty directories.
    for (auto it = created.rbegin(); it != created.rend(); ++it)
        RemoveDirectoryW(extended(*it).c_str());
    // Windows starts programs from such paths only where long paths are
    // enabled, and Wine 8 not at all; the growing buffer is shown above.
    if (strSeen == "<start failed " + std::to_string(ERROR_INVALID_NAME) + ">"
        || strSeen == "<start failed " + std::to_string(ERROR_FILENAME_EXCED_RANGE) + ">")
        GTEST_SKIP() << "the system starts no program from a path longer than MAX_PATH";
    EXPECT_EQ(strSeen, WideToUtf8(strDir).value());
}

}  // namespace
