#include "platform/ExeDirectorySystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

std::string SystemExeDirectory()
{
    // Qt knows the executable's path once the application object exists;
    // before that, the kernel's link to the running executable tells.
    QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    if (dir.isEmpty())
        dir = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2);
    return QDir::toNativeSeparators(QDir::cleanPath(dir)).toStdString();
}
