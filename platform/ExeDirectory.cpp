#include "platform/ExeDirectory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
std::string& overrideDir()
{
    static std::string dir;
    return dir;
}
}  // namespace

void SetExeDirectoryOverride(const std::string& strDir)
{
    overrideDir() = strDir;
}

std::string GetExeDirectory()
{
    if (!overrideDir().empty())
        return overrideDir();
    // Qt knows the executable's path on every platform once the application
    // object exists; before that, fall back to what the system reports.
    QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    if (dir.isEmpty())
        dir = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2);
    return QDir::toNativeSeparators(QDir::cleanPath(dir)).toStdString();
}
