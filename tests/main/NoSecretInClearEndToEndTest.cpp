// After a login with "remember password" on, the typed password is nowhere in
// clear: not in Setting.ini, not in the client's data and cache directories,
// not in the command line or environment of any process of the client (the
// web engine's helpers included), not in the demo server's request log. The
// tracking URL carries the tracking application's own password by design; the
// typed one is a different text.

#include "MainWndFixture.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QStandardPaths>

#include <unistd.h>

namespace {

constexpr char kPassword[] = "demo123";

// Every file under the directory (links not followed) that holds the text.
QStringList filesHolding(const QString& dir, const QByteArray& text)
{
    QStringList found;
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text))
            found << file.fileName();
    }
    return found;
}

// This process and every process below it.
QList<qint64> clientProcesses()
{
    QList<qint64> family{getpid()};
    bool bGrew = true;
    while (bGrew) {
        bGrew = false;
        for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
            bool bNumber = false;
            const qint64 nPid = entry.toLongLong(&bNumber);
            if (!bNumber || family.contains(nPid))
                continue;
            QFile stat("/proc/" + entry + "/stat");
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            const QByteArray text = stat.readAll();
            // "pid (name) state ppid ...": the name may hold spaces, so read after its ')'.
            const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
            if (fields.size() > 1 && family.contains(fields[1].toLongLong())) {
                family << nPid;
                bGrew = true;
            }
        }
    }
    return family;
}

TEST_F(MainWndEndToEnd, RememberedPasswordIsNowhereInClear)
{
    CreateAndShow("zhangsan", kPassword, 0, true);
    // The first module page loads in the browser, which starts the web engine.
    const QList<QJsonObject> log = m_server.LogLines(2);
    QTest::qWait(1000);

    // The password was remembered, in protected form only.
    QFile ini(m_dir.filePath("Setting.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray iniText = ini.readAll();
    EXPECT_TRUE(iniText.contains("BaoCun=1")) << iniText.toStdString();
    EXPECT_TRUE(iniText.contains("UserPsw=enc1:")) << iniText.toStdString();

    const QByteArray secret(kPassword);
    QStringList places{m_dir.path()};
    for (auto eLocation : {QStandardPaths::AppDataLocation, QStandardPaths::AppLocalDataLocation,
                           QStandardPaths::CacheLocation, QStandardPaths::AppConfigLocation}) {
        const QString path = QStandardPaths::writableLocation(eLocation);
        if (!path.isEmpty() && QFileInfo::exists(path))
            places << path;
    }
    for (const QString& place : places)
        EXPECT_EQ(filesHolding(place, secret), QStringList()) << place.toStdString();

    const QList<qint64> processes = clientProcesses();
    EXPECT_GT(processes.size(), 1) << "the web engine's helper processes were expected";
    for (qint64 nPid : processes) {
        for (const char* pszWhat : {"cmdline", "environ"}) {
            QFile file(QStringLiteral("/proc/%1/%2").arg(nPid).arg(QLatin1String(pszWhat)));
            if (file.open(QIODevice::ReadOnly)) {
                EXPECT_FALSE(file.readAll().contains(secret)) << nPid << " " << pszWhat;
            }
        }
    }
    for (const QJsonObject& line : m_server.LogLines(0))
        EXPECT_FALSE(QJsonDocument(line).toJson().contains(secret));
}

}  // namespace
