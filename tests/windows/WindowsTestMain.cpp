// The Windows tests' program. Besides running the tests it has two errands:
//   --print-exe-directory FILE  writes GetExeDirectory() (UTF-8) to FILE (the
//                               directory tests run copies of the program)
//   --protect TEXT              prints ProtectText(TEXT): a Windows-protected
//                               value for the Linux tests' data
#include "platform/DataProtection.h"
#include "platform/ExeDirectory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <string>

#include <windows.h>

namespace {

std::string narrowUtf8(const wchar_t* pszWide)
{
    const int nBytes = WideCharToMultiByte(CP_UTF8, 0, pszWide, -1, nullptr, 0, nullptr, nullptr);
    std::string strText(nBytes > 0 ? static_cast<std::size_t>(nBytes) : 1, '\0');
    WideCharToMultiByte(CP_UTF8, 0, pszWide, -1, strText.data(), nBytes, nullptr, nullptr);
    strText.resize(std::strlen(strText.c_str()));
    return strText;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc == 3 && std::wcscmp(argv[1], L"--print-exe-directory") == 0) {
        std::ofstream out(argv[2], std::ios::binary);
        out << GetExeDirectory();
        return out ? 0 : 1;
    }
    if (argc == 3 && std::wcscmp(argv[1], L"--protect") == 0) {
        const std::optional<std::string> protectedText = ProtectText(narrowUtf8(argv[2]));
        if (!protectedText)
            return 1;
        std::printf("%s\n", protectedText->c_str());
        return 0;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
