#include "platform/ExeDirectory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

std::string GetExeDirectory()
{
    // Qt knows the executable's path on every platform once the application
    // object exists; before that, fall back to what the system reports.
    QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    if (dir.isEmpty())
        dir = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2);
    return QDir::toNativeSeparators(QDir::cleanPath(dir)).toStdString();
}
