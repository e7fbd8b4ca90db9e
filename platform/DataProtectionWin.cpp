#include "platform/Base64.h"
#include "platform/DataProtection.h"
#include "platform/ProtectionMarks.h"

#include <windows.h>

#include <dpapi.h>

#include <climits>

namespace {

// Extra entropy ties a protected value to this program as well as to the user:
// another program of the same user cannot unprotect it by accident.
constexpr char kEntropy[] = "Tarvik_client";

std::string& KeyDirectoryRecord()
{
    static std::string strDirectory;
    return strDirectory;
}

DATA_BLOB blobOf(const std::string& strBytes)
{
    // The system wants a real buffer even for no bytes.
    static BYTE empty = 0;
    DATA_BLOB blob;
    blob.cbData = static_cast<DWORD>(strBytes.size());
    blob.pbData = strBytes.empty() ? &empty : reinterpret_cast<BYTE*>(const_cast<char*>(strBytes.data()));
    return blob;
}

DATA_BLOB entropyBlob()
{
    DATA_BLOB blob;
    blob.cbData = sizeof kEntropy - 1;
    blob.pbData = reinterpret_cast<BYTE*>(const_cast<char*>(kEntropy));
    return blob;
}

}  // namespace

std::optional<std::string> ProtectText(const std::string& strPlain)
{
    if (strPlain.size() > INT_MAX)
        return std::nullopt;
    DATA_BLOB plain = blobOf(strPlain);
    DATA_BLOB entropy = entropyBlob();
    DATA_BLOB sealed{};
    if (!CryptProtectData(&plain, nullptr, &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &sealed))
        return std::nullopt;
    std::string strText(kWindowsMark);
    strText += Base64Encode(std::string_view(reinterpret_cast<const char*>(sealed.pbData), sealed.cbData));
    LocalFree(sealed.pbData);
    return strText;
}

std::optional<std::string> UnprotectText(const std::string& strProtected)
{
    // A text protected on Linux carries the other mark and never unprotects here.
    const std::string_view text = strProtected;
    if (text.substr(0, kWindowsMark.size()) != kWindowsMark)
        return std::nullopt;
    const std::optional<std::string> sealedBytes = Base64Decode(text.substr(kWindowsMark.size()));
    if (!sealedBytes || sealedBytes->empty() || sealedBytes->size() > INT_MAX)
        return std::nullopt;
    DATA_BLOB sealed = blobOf(*sealedBytes);
    DATA_BLOB entropy = entropyBlob();
    DATA_BLOB plain{};
    if (!CryptUnprotectData(&sealed, nullptr, &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &plain))
        return std::nullopt;
    std::string strPlain(reinterpret_cast<const char*>(plain.pbData), plain.cbData);
    SecureZeroMemory(plain.pbData, plain.cbData);
    LocalFree(plain.pbData);
    return strPlain;
}

std::string ProtectionKeyDirectory()
{
    return KeyDirectoryRecord();
}

void SetProtectionKeyDirectory(const std::string& strDirectory)
{
    KeyDirectoryRecord() = strDirectory;
}
