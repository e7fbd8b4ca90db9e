/*
 * Replaces a file through a locked temporary in the same directory. ReplaceFileContents resolves
 * links, opens the directory once and works relative to that descriptor, clears leftovers, then
 * lets writeAndReplace write, set permissions, sync, name and rename. The first attempt uses an
 * unnamed temporary; if it cannot be given a name, a second attempt starts with a named one. The
 * lock taken at opening lasts as long as the descriptor, and that is how a later run tells a live
 * writer from a dead one.
 */
#include "platform/ReplaceFile.h"

#include <QByteArray>
#include <QFileInfo>
#include <QString>

#include <cctype>
#include <cerrno>
#include <random>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file a write replaces: links followed, as far as they lead.
QString finalPathOf(const std::string& strPath)
{
    QFileInfo info(QString::fromStdString(strPath));
    // The bound ends the walk when links point at each other in a circle.
    for (int nDepth = 0; nDepth < 64 && info.isSymLink(); ++nDepth)
        info.setFile(info.symLinkTarget());
    return info.filePath();
}

std::string randomSuffix()
{
    static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937 generator{std::random_device{}()};
    // sizeof counts the closing null: 62 characters give 63, so the last valid index is 61.
    std::uniform_int_distribution<int> pick(0, sizeof kChars - 2);
    std::string strSuffix;
    for (int i = 0; i < kReplaceTempRandomChars; ++i)
        strSuffix += kChars[pick(generator)];
    return strSuffix;
}

bool writeAll(int fd, std::string_view bytes)
{
    // write may take only part of the bytes, so the view shrinks by what was accepted until
    // nothing is left. An interrupted call is simply repeated; empty input succeeds without
    // writing.
    while (!bytes.empty()) {
        const ssize_t nWritten = write(fd, bytes.data(), bytes.size());
        if (nWritten < 0 && errno == EINTR)
            continue;
        if (nWritten <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(nWritten));
    }
    return true;
}

// Removes the temporary files of earlier writes to this file whose writers are
// gone: a live writer holds a lock on its file, a dead one's lock went with it.
void removeStaleTemporaries(int fdDir, const std::string& strFileName)
{
    // closedir closes the descriptor handed to fdopendir, so the listing gets its own and fdDir
    // stays usable for the caller.
    const int fdList = openat(fdDir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fdList < 0)
        return;
    DIR* pDir = fdopendir(fdList);
    if (!pDir) {
        close(fdList);
        return;
    }
    while (const dirent* pEntry = readdir(pDir)) {
        const std::string strName = pEntry->d_name;
        if (!IsReplaceTemporaryName(strName, strFileName))
            continue;
        // O_NONBLOCK keeps the open from hanging on a pipe that happens to bear such a name;
        // O_NOFOLLOW refuses links.
        const int fd = openat(fdDir, strName.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat opened
        {};
        struct stat named
        {};
        // Getting the lock without waiting shows that no writer holds it. The name is then looked
        // up again and compared by inode and device, because it may have been renamed or reused
        // since the open; only the very file that was locked is unlinked.
        if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode)
            && fstatat(fdDir, strName.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_ino == opened.st_ino
            && named.st_dev == opened.st_dev)
            unlinkat(fdDir, strName.c_str(), 0);
        close(fd);
    }
    closedir(pDir);
}

// The permissions a new file gets from this process.
mode_t newFileMode()
{
    // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives
    // 0644.
    const mode_t nMask = umask(0);
    umask(nMask);
    return 0666 & ~nMask;
}

// Owns one file descriptor and closes it at the end of the scope; a negative value means none.
// Copying is barred because two owners would close the same number twice.
class CFd
{
public:
    explicit CFd(int fd = -1) : m_fd(fd) {}
    ~CFd()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    CFd(const CFd&) = delete;
    CFd& operator=(const CFd&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

// A temporary file in the directory, locked; without a name (strName empty)
// when bUnnamed and the file system allows it.
int openTemporary(int fdDir, std::string& strName, const std::string& strFileName, bool bUnnamed)
{
    strName.clear();
    int fd = -1;
#ifdef O_TMPFILE
    // Mode 0600 keeps the content private until writeAndReplace sets the final permissions.
    fd = bUnnamed ? openat(fdDir, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600) : -1;
    if (fd >= 0) {
        flock(fd, LOCK_EX);
        return fd;
    }
#else
    (void)bUnnamed;
#endif
    for (int nTry = 0; nTry < 100; ++nTry) {
        const std::string strTry = strFileName + kReplaceTempMark + randomSuffix();
        // O_EXCL makes an existing name fail instead of being opened; only that failure is worth
        // another random name.
        fd = openat(fdDir, strTry.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        if (fd >= 0) {
            flock(fd, LOCK_EX);
            strName = strTry;
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

// Gives an unnamed temporary file its name in the directory.
bool nameTemporary(int fd, int fdDir, std::string& strName, const std::string& strFileName)
{
    // The /proc entry is a link to the open file, so linkat must follow it to give the file itself
    // a name. An existing name makes linkat fail, so nothing is overwritten.
    const std::string strProc = "/proc/self/fd/" + std::to_string(fd);
    for (int nTry = 0; nTry < 100; ++nTry) {
        const std::string strTry = strFileName + kReplaceTempMark + randomSuffix();
        if (linkat(AT_FDCWD, strProc.c_str(), fdDir, strTry.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            strName = strTry;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// NotNamed is kept apart from Failed because it alone makes the caller try again with a named
// temporary.
enum class EWriteEnd { Replaced, Failed, NotNamed };

// Writes the bytes to a temporary file and renames it over the file.
EWriteEnd writeAndReplace(int fdDir, const std::string& strFileName, std::string_view bytes, mode_t nMode,
                          const std::function<bool()>& fnBeforeReplace, bool bUnnamed)
{
    std::string strTempName;
    const CFd fd(openTemporary(fdDir, strTempName, strFileName, bUnnamed));
    if (fd.Get() < 0)
        return EWriteEnd::Failed;
    // Without a name there is nothing to unlink: the file vanishes when its descriptor closes.
    auto abandon = [&] {
        if (!strTempName.empty())
            unlinkat(fdDir, strTempName.c_str(), 0);
        return EWriteEnd::Failed;
    };
    // The data must be on disk before the rename, or a crash could leave the file's name on
    // incomplete content.
    if (!writeAll(fd.Get(), bytes) || fchmod(fd.Get(), nMode) != 0 || fsync(fd.Get()) != 0)
        return abandon();
    // This return comes before the callback, so the second attempt does not run fnBeforeReplace
    // twice.
    if (strTempName.empty() && !nameTemporary(fd.Get(), fdDir, strTempName, strFileName))
        return EWriteEnd::NotNamed;
    if (fnBeforeReplace && !fnBeforeReplace())
        return abandon();
    if (renameat(fdDir, strTempName.c_str(), fdDir, strFileName.c_str()) != 0)
        return abandon();
    // Syncing the directory makes the rename itself durable. The result is not checked, as the
    // file has already been replaced.
    fsync(fdDir);
    return EWriteEnd::Replaced;
}

}  // namespace

bool ReplaceFileContents(const std::string& strPath, std::string_view bytes,
                         const std::function<bool()>& fnBeforeReplace)
{
    const QFileInfo target(finalPathOf(strPath));
    const QByteArray dir = QFile::encodeName(target.absolutePath());
    const std::string strFileName = QFile::encodeName(target.fileName()).toStdString();
    if (strFileName.empty())
        return false;
    const CFd fdDir(open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fdDir.Get() < 0)
        return false;

    struct stat old
    {};
    const bool bExists = fstatat(fdDir.Get(), strFileName.c_str(), &old, 0) == 0;
    // A rename needs write permission on the directory only, so a read-only file has to be refused
    // explicitly; so does anything that is not a regular file.
    if (bExists && (!S_ISREG(old.st_mode) || faccessat(fdDir.Get(), strFileName.c_str(), W_OK, 0) != 0))
        return false;

    removeStaleTemporaries(fdDir.Get(), strFileName);

    // The mask 07777 drops the file-type bits and keeps the permissions with the set-ID and sticky
    // bits.
    const mode_t nMode = bExists ? (old.st_mode & 07777) : newFileMode();
    // An unnamed temporary file is named through /proc; where that cannot be
    // done, the write starts again with a named one.
    const EWriteEnd eEnd = writeAndReplace(fdDir.Get(), strFileName, bytes, nMode, fnBeforeReplace, true);
    if (eEnd == EWriteEnd::NotNamed)
        return writeAndReplace(fdDir.Get(), strFileName, bytes, nMode, fnBeforeReplace, false) == EWriteEnd::Replaced;
    return eEnd == EWriteEnd::Replaced;
}
