#include "app/SettingsLocation.h"

#include <QDir>
#include <QFile>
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
    if (bExeDirWritable)
        return exeFile.toStdString();
    const QString userFile = joined(strUserDir);
    if (!QFile::exists(userFile) && QFile::exists(exeFile) && QDir().mkpath(QString::fromStdString(strUserDir))) {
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

std::string UserSettingsDirectory()
{
    // Named after the program rather than the running executable, so that the
    // tests and tools of the project find the same place.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Tarvik_client"))
        .toStdString();
}
