#include "app/SettingsLocation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {
constexpr char kFileName[] = "Setting.ini";

QString joined(const std::string& strDir)
{
    return QDir(QString::fromStdString(strDir)).filePath(QString::fromLatin1(kFileName));
}
}  // namespace

std::string ResolveSettingsFile(const std::string& strExeDir, const std::string& strUserDir, bool bExeDirWritable)
{
    const QString exeFile = joined(strExeDir);
    if (bExeDirWritable && (!QFileInfo::exists(exeFile) || IsFileWritable(exeFile.toStdString())))
        return exeFile.toStdString();
    const QString userFile = joined(strUserDir);
    // The directory is made also without a file to copy, so that the first
    // remembered login can create the file there.
    if (QDir().mkpath(QString::fromStdString(strUserDir)) && !QFile::exists(userFile) && QFile::exists(exeFile)) {
        // Copied under another name and then renamed, so that a copy broken
        // off half-way is never taken for the user's file.
        QTemporaryFile partial(userFile + QStringLiteral(".XXXXXX"));
        QFile source(exeFile);
        if (partial.open() && source.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = source.readAll();
            if (source.error() == QFile::NoError && partial.write(bytes) == bytes.size() && partial.flush()
                && partial.rename(userFile))
                partial.setAutoRemove(false);
        }
    }
    return userFile.toStdString();
}

bool IsDirectoryWritable(const std::string& strDir)
{
    const QString dir = QString::fromStdString(strDir);
    if (!QFileInfo(dir).isDir())
        return false;
    QTemporaryFile probe(QDir(dir).filePath(QStringLiteral(".write-probe-XXXXXX")));
    return probe.open();
}

bool IsFileWritable(const std::string& strFile)
{
    QFile file(QString::fromStdString(strFile));
    // The mark, not this user's access: on Linux Qt's "user" permission asks
    // the system, which lets the administrator write anything.
    constexpr QFileDevice::Permissions anyWrite =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (!(file.permissions() & anyWrite))
        return false;
    // Opened for reading and writing, which neither truncates nor changes it.
    return file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly);
}

std::string UserSettingsDirectory()
{
    // Named after the program rather than the running executable, so that the
    // tests and tools of the project find the same place.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Tarvik_client"))
        .toStdString();
}
