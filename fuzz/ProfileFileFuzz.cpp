// The profile file: parse arbitrary bytes, read every key the program reads,
// write the five keys the program writes, read them back. Written values that
// the format can carry come back; every write changes only its own line (or
// adds lines), and no key the program reads changes unless it was written.

#include "FuzzCheck.h"

#include "app/ProfileFile.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <map>
#include <string>
#include <string_view>

namespace {

const char* const kSettingKeys[] = {"Server", "UserName", "UserPsw", "BaoCun", "UserType"};
const char* const kUrlKeys[] = {"login",  "Xinxiluru", "Newxiangmu", "Zhuangliao", "Xieliao", "RenWuDan",
                                "DiaoDu", "Baobiao",   "Jiankong",   "ZhangHao",   "SheBei"};

bool hasLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// A value the file gives back as written: reading drops blanks around values
// and one pair of enclosing quotes, cuts at a NUL byte and at the buffer.
bool comesBack(std::string_view value)
{
    if (value.size() >= CProfileFile::kValueBufferSize || value.find('\0') != std::string_view::npos)
        return false;
    if (!value.empty()
        && (std::string_view(" \t\v").find(value.front()) != std::string_view::npos
            || std::string_view(" \t\v").find(value.back()) != std::string_view::npos))
        return false;
    return !(value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front());
}

// One write: the bytes that differ lie within one old line (a value replaced)
// or are lines added between old ones; no old line break moves or goes.
void checkOneLineChanged(const std::string& strBefore, const std::string& strAfter)
{
    std::size_t nPrefix = 0;
    while (nPrefix < strBefore.size() && nPrefix < strAfter.size() && strBefore[nPrefix] == strAfter[nPrefix])
        ++nPrefix;
    std::size_t nSuffix = 0;
    while (nSuffix < strBefore.size() - nPrefix && nSuffix < strAfter.size() - nPrefix
           && strBefore[strBefore.size() - 1 - nSuffix] == strAfter[strAfter.size() - 1 - nSuffix])
        ++nSuffix;
    const std::string_view oldPart = std::string_view(strBefore).substr(nPrefix, strBefore.size() - nPrefix - nSuffix);
    const std::string_view newPart = std::string_view(strAfter).substr(nPrefix, strAfter.size() - nPrefix - nSuffix);
    FUZZ_CHECK(!hasLineBreak(oldPart));
    if (!oldPart.empty())
        FUZZ_CHECK(!hasLineBreak(newPart));
}

std::map<std::string, std::string> readUrls(const CProfileFile& file)
{
    std::map<std::string, std::string> urls;
    for (const char* pszKey : kUrlKeys)
        urls[pszKey] = file.GetString("URL", pszKey);
    return urls;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    FuzzedDataProvider input(pData, nSize);
    CProfileFile file(input.ConsumeRandomLengthString(1 << 16));

    // Every read the program makes, with its buffer size.
    for (const char* pszKey : kSettingKeys)
        FUZZ_CHECK(file.GetString("Setting", pszKey).size() < CProfileFile::kValueBufferSize);
    const std::map<std::string, std::string> urlsBefore = readUrls(file);

    std::string values[5];
    bool bWritten[5] = {};
    for (int i = 0; i < 5; ++i) {
        values[i] = input.ConsumeRandomLengthString(300);
        const std::string strBefore = file.Text();
        bWritten[i] = file.SetString("Setting", kSettingKeys[i], values[i]);
        if (!bWritten[i]) {
            FUZZ_CHECK(file.Text() == strBefore);
            FUZZ_CHECK(hasLineBreak(values[i]) || values[i].find('\0') != std::string::npos);
            continue;
        }
        checkOneLineChanged(strBefore, file.Text());
    }
    for (int i = 0; i < 5; ++i) {
        if (bWritten[i] && comesBack(values[i]))
            FUZZ_CHECK(file.GetString("Setting", kSettingKeys[i]) == values[i]);
    }
    FUZZ_CHECK(readUrls(file) == urlsBefore);
    return 0;
}
