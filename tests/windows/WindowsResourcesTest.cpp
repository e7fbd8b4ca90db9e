// The client's Windows resources (cmake/Tarvik_client.rc.in), linked into this
// test program as into the client, read back through the system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <windows.h>

namespace {

// An HICON does not give its dimensions directly, so the size is read from the color bitmap that
// GetIconInfo hands out.
TEST(WindowsResources, IconIsTheSkinsIconAt128Pixels)
{
    const auto hIcon = static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(128), IMAGE_ICON, 128, 128, LR_DEFAULTCOLOR));
    ASSERT_NE(hIcon, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(hIcon, &info));
    BITMAP bitmap{};
    ASSERT_TRUE(GetObjectW(info.hbmColor, sizeof bitmap, &bitmap));
    EXPECT_EQ(bitmap.bmWidth, 128);
    EXPECT_EQ(bitmap.bmHeight, 128);
    // GetIconInfo creates both bitmaps for the caller, and the icon was loaded without LR_SHARED,
    // so all three are released here.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(hIcon);
}

TEST(WindowsResources, VersionRecordMatchesTheSkinsVersionText)
{
    wchar_t path[MAX_PATH] = {};
    ASSERT_GT(GetModuleFileNameW(nullptr, path, MAX_PATH), 0u);
    DWORD dwHandle = 0;
    // The size is asked for first because the caller supplies the buffer; dwHandle is required by
    // the signature but carries nothing back.
    const DWORD nSize = GetFileVersionInfoSizeW(path, &dwHandle);
    ASSERT_GT(nSize, 0u);
    std::vector<char> block(nSize);
    ASSERT_TRUE(GetFileVersionInfoW(path, 0, nSize, block.data()));

    VS_FIXEDFILEINFO* pFixed = nullptr;
    UINT nLength = 0;
    // The root block holds the fixed binary version. pFixed points into block, which must outlive
    // it. Each DWORD packs two 16-bit parts, high one first, so 0x00010000 reads as 1 and 0.
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&pFixed), &nLength));
    EXPECT_EQ(pFixed->dwFileVersionMS, 0x00010000u);  // 1.0
    EXPECT_EQ(pFixed->dwFileVersionLS, 0x00000001u);  // .0.1

    const struct
    {
        const wchar_t* pszKey;
        const wchar_t* pszValue;
    } strings[] = {
        {L"FileVersion", L"1.0.0.1"},
        {L"ProductVersion", L"1.0.0.1"},
        {L"InternalName", L"Tarvik_client"},
        {L"OriginalFilename", L"Tarvik_client.EXE"},
        {L"ProductName", L"Tarvik_client Application"},
    };
    for (const auto& s : strings) {
        wchar_t* pszValue = nullptr;
        // The string table is named by language and code page in hex: 0x0804, then 0x04b0 (1200,
        // UTF-16). A table stored under another name is not found, and the assertion below ends
        // the test before pszValue is used.
        const std::wstring strKey = std::wstring(L"\\StringFileInfo\\080404b0\\") + s.pszKey;
        ASSERT_TRUE(VerQueryValueW(block.data(), strKey.c_str(), reinterpret_cast<void**>(&pszValue), &nLength));
        EXPECT_EQ(std::wstring(pszValue), s.pszValue);
    }
}

}  // namespace
