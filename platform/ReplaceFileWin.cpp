/*
 * Writes a new file next to the target and moves it into place, deleting it again if a step after
 * its creation fails.
 */
#include "platform/ReplaceFile.h"
#include "platform/WideText.h"

#include <windows.h>

#include <optional>

// The Windows side: the bytes go to "<file>.~XXXXXX" beside the file, are
// flushed, and the system moves that file over the old one in one step
// (MoveFileExW with write-through). A link is replaced by the file itself.
bool ReplaceFileContents(const std::string& strPath, std::string_view bytes,
                         const std::function<bool()>& fnBeforeReplace)
{
    const std::optional<std::wstring> path = Utf8ToWide(strPath);
    if (!path || path->empty())
        return false;
    std::wstring strTemp;
    HANDLE hFile = INVALID_HANDLE_VALUE;
    for (unsigned nTry = 0; nTry < 16 && hFile == INVALID_HANDLE_VALUE; ++nTry) {
        wchar_t suffix[kReplaceTempRandomChars + 1] = {};
        // nTry changes only the low four bits of the seed, so within one clock tick the 16 tries
        // differ at least in the first character.
        const unsigned long long nSeed =
            GetTickCount64() ^ (static_cast<unsigned long long>(GetCurrentProcessId()) << 20) ^ nTry;
        static constexpr wchar_t kChars[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        for (int i = 0; i < kReplaceTempRandomChars; ++i)
            suffix[i] = kChars[(nSeed >> (5 * i)) % 36];
        strTemp = *path + L".~" + suffix;
        // CREATE_NEW never opens an existing file; a name already taken leads to the next try,
        // while other errors end the write.
        hFile = CreateFileW(strTemp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (hFile == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
            return false;
    }
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    bool bWritten = true;
    std::string_view rest = bytes;
    while (bWritten && !rest.empty()) {
        DWORD nWritten = 0;
        // WriteFile counts in a DWORD, so large input goes out in pieces of at most 1 MiB: 2.5 MiB
        // takes pieces of 1, 1 and 0.5.
        const DWORD nChunk = rest.size() > 1u << 20 ? 1u << 20 : static_cast<DWORD>(rest.size());
        bWritten = WriteFile(hFile, rest.data(), nChunk, &nWritten, nullptr) && nWritten > 0;
        rest.remove_prefix(nWritten);
    }
    bWritten = bWritten && FlushFileBuffers(hFile);
    // The handle was opened without sharing and must be closed before the file can be moved or
    // deleted.
    CloseHandle(hFile);
    // Evaluation stops at the first failure, so the callback runs only after a complete flush and
    // the move only after its consent.
    if (!bWritten || (fnBeforeReplace && !fnBeforeReplace())
        || !MoveFileExW(strTemp.c_str(), path->c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(strTemp.c_str());
        return false;
    }
    return true;
}
