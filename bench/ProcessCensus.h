#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <unistd.h>

// What the process runs at a given moment, read from /proc: the web engine
// shows itself as a crowd of threads and as helper processes started by this
// one, so these two numbers tell whether it has started.
namespace processcensus {

inline int threadCount()
{
    return static_cast<int>(
        QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// Processes whose parent is this process.
inline int childProcessCount()
{
    const QByteArray self = QByteArray::number(static_cast<qint64>(getpid()));
    int nChildren = 0;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool bPid = false;
        entry.toLongLong(&bPid);
        if (!bPid)
            continue;
        QFile stat(QStringLiteral("/proc/") + entry + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold spaces and brackets, so
        // the fields are counted from the last closing bracket.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[1] == self)
            ++nChildren;
    }
    return nChildren;
}

}  // namespace processcensus
