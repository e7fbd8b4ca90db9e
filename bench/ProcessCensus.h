#pragma once

#include <QDir>
#include <QFile>
#include <QHash>
#include <QList>
#include <QString>

#include <unistd.h>

// What the process runs at a given moment, read from /proc: the web engine
// shows itself as a crowd of threads and as helper processes started by this
// one, so these two numbers tell whether it has started; and what the process
// with its helpers holds in memory.
namespace processcensus {

// How long after its first page a program waits before measuring its memory,
// so that the renderer has settled; the same for every program compared.
inline constexpr int kSettleMs = 1000;

inline int threadCount()
{
    return static_cast<int>(
        QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// Every process's parent, from /proc/<pid>/stat.
inline QHash<qint64, qint64> parentsOfProcesses()
{
    QHash<qint64, qint64> parents;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool bPid = false;
        const qint64 nPid = entry.toLongLong(&bPid);
        if (!bPid)
            continue;
        QFile stat(QStringLiteral("/proc/") + entry + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold spaces and brackets, so
        // the fields are counted from the last closing bracket.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1)
            parents.insert(nPid, fields[1].toLongLong());
    }
    return parents;
}

// Processes whose parent is this process.
inline int childProcessCount()
{
    const qint64 nSelf = getpid();
    int nChildren = 0;
    for (qint64 nParent : parentsOfProcesses())
        nChildren += nParent == nSelf ? 1 : 0;
    return nChildren;
}

// The proportional set size of this process and all its descendants (the web
// engine's zygote, renderer and utility processes), in KiB: what the client
// costs the machine's memory, shared pages counted once across processes.
inline long long processTreePssKiB()
{
    const QHash<qint64, qint64> parents = parentsOfProcesses();
    QList<qint64> tree{getpid()};
    for (qsizetype i = 0; i < tree.size(); ++i)
        for (auto it = parents.begin(); it != parents.end(); ++it)
            if (it.value() == tree[i])
                tree.append(it.key());
    long long nKiB = 0;
    for (qint64 nPid : tree) {
        QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(nPid));
        if (!rollup.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : rollup.readAll().split('\n'))
            if (line.startsWith("Pss:"))
                nKiB += line.mid(4).trimmed().split(' ').value(0).toLongLong();
    }
    return nKiB;
}

}  // namespace processcensus
