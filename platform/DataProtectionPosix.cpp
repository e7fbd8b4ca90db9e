/*
 * Seals short texts with libsodium's secretbox under one key file and opens them again.
 * ProtectText prepares the directory, reads the key or creates it when there is none, and writes
 * the mark and the base64 of nonce, authentication tag and ciphertext. UnprotectText goes the
 * other way but never creates a key or directory, since a new key could not open an old text. Both
 * ask ProtectionKeyDirectory on each call, so changing the directory changes the key in use.
 */
#include "platform/DataProtection.h"
#include "platform/ProtectionMarks.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <sodium.h>

#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::string_view kMark = kSodiumMark;
constexpr char kKeyFileName[] = "protect.key";
constexpr char kAppFolder[] = "Tarvik_client";
constexpr int kBase64Variant = sodium_base64_VARIANT_ORIGINAL;

// Empty means no override. The string is built on first use, so it is ready whenever a caller
// first asks for it.
std::string& KeyDirectoryOverride()
{
    static std::string strDirectory;
    return strDirectory;
}

// Holds key bytes and wipes them when it goes.
class CSecretKey
{
public:
    CSecretKey() = default;
    CSecretKey(const CSecretKey&) = delete;
    CSecretKey& operator=(const CSecretKey&) = delete;
    ~CSecretKey() { sodium_memzero(m_bytes, sizeof m_bytes); }

    unsigned char m_bytes[crypto_secretbox_KEYBYTES] = {};
};

// Only Missing lets ProtectText create a key; Unusable makes it give up.
enum class EKeyState { Read, Missing, Unusable };

// Goes on after short reads and interrupted calls; an end of file before nSize bytes counts as
// failure.
bool ReadAll(int fd, unsigned char* pBuffer, std::size_t nSize)
{
    std::size_t nDone = 0;
    while (nDone < nSize) {
        const ssize_t nRead = read(fd, pBuffer + nDone, nSize - nDone);
        if (nRead < 0 && errno == EINTR)
            continue;
        if (nRead <= 0)
            return false;
        nDone += static_cast<std::size_t>(nRead);
    }
    return true;
}

// A short write is continued from where it stopped, so true means that all nSize bytes were
// accepted.
bool WriteAll(int fd, const unsigned char* pBuffer, std::size_t nSize)
{
    std::size_t nDone = 0;
    while (nDone < nSize) {
        const ssize_t nWritten = write(fd, pBuffer + nDone, nSize - nDone);
        if (nWritten < 0 && errno == EINTR)
            continue;
        if (nWritten <= 0)
            return false;
        nDone += static_cast<std::size_t>(nWritten);
    }
    return true;
}

// The key file must be the user's own regular file of exactly the key's size;
// anything else is not trusted and not replaced either, since replacing it
// would lose every value protected under it.
EKeyState ReadKey(const std::string& strDirectory, CSecretKey& key)
{
    const std::string strPath = strDirectory + "/" + kKeyFileName;
    // With O_NOFOLLOW a symbolic link in the key's place fails to open with an error other than
    // ENOENT, and so counts as Unusable.
    const int fd = open(strPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? EKeyState::Missing : EKeyState::Unusable;
    struct stat info
    {};
    // The checks use the open descriptor, so they describe the very file that is read below, even
    // if the path is changed meanwhile.
    bool bOk = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid()
               && info.st_size == static_cast<off_t>(sizeof key.m_bytes);
    // A mode of 0644 leaves 044 under the mask and is narrowed to 0600 first; if that fails, the
    // key is not used.
    if (bOk && (info.st_mode & 077) != 0)
        bOk = fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    bOk = bOk && ReadAll(fd, key.m_bytes, sizeof key.m_bytes);
    close(fd);
    return bOk ? EKeyState::Read : EKeyState::Unusable;
}

// Writes a new random key to a private temporary file and links it into place,
// so no other process ever sees a partly written key; when another process was
// quicker, its key is used.
bool CreateKey(const std::string& strDirectory, CSecretKey& key)
{
    const std::string strPath = strDirectory + "/" + kKeyFileName;
    // mkstemp replaces the X's in place, so strTemp then holds the real name. The file lies beside
    // the key because link cannot cross file systems.
    std::string strTemp = strPath + ".XXXXXX";
    const int fd = mkstemp(strTemp.data());
    if (fd < 0)
        return false;
    randombytes_buf(key.m_bytes, sizeof key.m_bytes);
    // The contents are synced before the link gives them the final name.
    const bool bWritten =
        fchmod(fd, S_IRUSR | S_IWUSR) == 0 && WriteAll(fd, key.m_bytes, sizeof key.m_bytes) && fsync(fd) == 0;
    close(fd);
    // Unlike rename, link fails when the name exists, so a key that is already there is never
    // overwritten.
    const bool bLinked = bWritten && link(strTemp.c_str(), strPath.c_str()) == 0;
    // Kept now because unlink may change errno.
    const int nLinkError = errno;
    unlink(strTemp.c_str());
    if (bLinked)
        return true;
    // ReadKey overwrites the key generated above with the one that is in place.
    return bWritten && nLinkError == EEXIST && ReadKey(strDirectory, key) == EKeyState::Read;
}

// Creates the key directory (owner only) or tightens the one that is there.
bool PrepareDirectory(const std::string& strDirectory)
{
    const QString directory = QString::fromStdString(strDirectory);
    // Makes the parents only, so that mkdir creates the last folder with owner-only rights from
    // the start. A failure here shows up when mkdir fails.
    QDir().mkpath(QFileInfo(directory).absolutePath());
    if (mkdir(strDirectory.c_str(), S_IRWXU) != 0 && errno != EEXIST)
        return false;
    struct stat info
    {};
    if (stat(strDirectory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid())
        return false;
    // A folder of mode 0755 has 055 under the mask and is set to 0700.
    return (info.st_mode & 077) == 0 || chmod(strDirectory.c_str(), S_IRWXU) == 0;
}

}  // namespace

std::string ProtectionKeyDirectory()
{
    if (!KeyDirectoryOverride().empty())
        return KeyDirectoryOverride();
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        return {};
    return QDir(base).filePath(QString::fromLatin1(kAppFolder)).toStdString();
}

void SetProtectionKeyDirectory(const std::string& strDirectory)
{
    KeyDirectoryOverride() = strDirectory;
}

std::optional<std::string> ProtectText(const std::string& strPlain)
{
    const std::string strDirectory = ProtectionKeyDirectory();
    // sodium_init must come before the random and cipher calls; it returns 1 when already done, so
    // only a negative result is a failure.
    if (sodium_init() < 0 || strDirectory.empty() || !PrepareDirectory(strDirectory))
        return std::nullopt;
    CSecretKey key;
    const EKeyState eState = ReadKey(strDirectory, key);
    if (eState == EKeyState::Unusable || (eState == EKeyState::Missing && !CreateKey(strDirectory, key)))
        return std::nullopt;

    // Nonce (24 bytes), tag (16) and ciphertext lie in one buffer: a text of 5 bytes takes 45,
    // which become 60 base64 characters after the mark.
    std::vector<unsigned char> sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + strPlain.size());
    // A nonce must not repeat under the same key, so each call draws a new one; the same text
    // therefore protects to a different result each time.
    randombytes_buf(sealed.data(), crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(sealed.data() + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(strPlain.data()), strPlain.size(), sealed.data(),
                          key.m_bytes);

    std::string strEncoded(sodium_base64_ENCODED_LEN(sealed.size(), kBase64Variant), '\0');
    sodium_bin2base64(strEncoded.data(), strEncoded.size(), sealed.data(), sealed.size(), kBase64Variant);
    strEncoded.resize(strEncoded.size() - 1);  // the encoder's terminating NUL
    return std::string(kMark) + strEncoded;
}

std::optional<std::string> UnprotectText(const std::string& strProtected)
{
    // A text protected by the Windows build carries the other mark and never
    // unprotects here.
    if (std::string_view(strProtected).substr(0, kMark.size()) != kMark || sodium_init() < 0)
        return std::nullopt;
    const std::string_view encoded = std::string_view(strProtected).substr(kMark.size());
    std::vector<unsigned char> sealed(encoded.size() + 1);  // never empty, so data() is a real buffer
    std::size_t nSealed = 0;
    const char* pEnd = nullptr;
    // Given pEnd, the decoder may stop early at a foreign character and still succeed, so the end
    // is compared as well. The minimum length keeps the subtractions below from wrapping round.
    if (sodium_base642bin(sealed.data(), sealed.size(), encoded.data(), encoded.size(), nullptr, &nSealed, &pEnd,
                          kBase64Variant)
            != 0
        || pEnd != encoded.data() + encoded.size() || nSealed < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
        return std::nullopt;

    const std::string strDirectory = ProtectionKeyDirectory();
    CSecretKey key;
    if (strDirectory.empty() || ReadKey(strDirectory, key) != EKeyState::Read)
        return std::nullopt;

    const std::size_t nCipher = nSealed - crypto_secretbox_NONCEBYTES;
    const std::size_t nPlain = nCipher - crypto_secretbox_MACBYTES;
    std::vector<unsigned char> plain(nPlain + 1);  // never empty, so data() is a real buffer
    // The tag is checked before anything is decrypted, so a changed byte or another key fails
    // here.
    if (crypto_secretbox_open_easy(plain.data(), sealed.data() + crypto_secretbox_NONCEBYTES, nCipher, sealed.data(),
                                   key.m_bytes)
        != 0)
        return std::nullopt;
    std::string strPlain(plain.begin(), plain.begin() + static_cast<std::ptrdiff_t>(nPlain));
    sodium_memzero(plain.data(), plain.size());
    return strPlain;
}
