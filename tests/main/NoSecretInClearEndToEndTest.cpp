// After a login with "remember password" on, the typed password is nowhere in
// clear: not in Setting.ini, not in the client's data and cache directories,
// not in the command line or environment of any process of the client (the
// web engine's helpers included), not in the demo server's request log. The
// tracking URL carries the tracking application's own password by design; the
// typed one is a different text.

#include "support/HttpDemoServer.h"

#include "browser/WebEngineView.h"
#include "main/MainWnd.h"
#include "platform/DataProtection.h"
#include "platform/ExeDirectory.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinComboBox.h"
#include "skin/controls/SkinEdit.h"
#include "skin/data/RESOURCE.h"
#include "skin/windows/UIKit.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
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

TEST(NoSecretInClear, RememberedPasswordIsNowhereInClear)
{
    if (const char* pszWhy = std::getenv("TARVIK_NETNS_UNAVAILABLE"))
        GTEST_SKIP() << "needs a private network namespace for port 89: " << pszWhy;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SetExeDirectoryOverride(dir.path().toStdString());
    SetProtectionKeyDirectory(dir.filePath("keys").toStdString());
    QFile::copy(TARVIK_SOURCE_DIR "/browser/error.htm", dir.filePath("error.htm"));
    RegisterWebEngineViews();
    ASSERT_EQ(LoadSkinFromResources("the.xui", "RESOURCE.h", "SkinKitSkin"), 0);
    CHttpDemoServer server;
    ASSERT_TRUE(server.Start(TARVIK_DEMO_SERVER, {"--track-port", "89"})) << server.Messages().toStdString();
    {
        QFile src(TARVIK_SOURCE_DIR "/tools/demo-server/Setting.ini");
        ASSERT_TRUE(src.open(QIODevice::ReadOnly));
        QByteArray text = src.readAll();
        text.replace("Server=127.0.0.1:8480", "Server=127.0.0.1:" + QByteArray::number(server.Port()));
        QFile ini(dir.filePath("Setting.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(text);
    }

    CMainWnd wnd;
    AfxSetMainWnd(&wnd);
    QTimer::singleShot(0, [] {
        QWidget* pLogin = QApplication::activeModalWidget();
        ASSERT_NE(pLogin, nullptr);
        auto find = [pLogin](UINT nID) {
            for (QWidget* w : pLogin->findChildren<QWidget*>())
                if (w->property("UIWND_CTRLID").toUInt() == nID)
                    return w;
            return static_cast<QWidget*>(nullptr);
        };
        static_cast<CSkinEdit*>(find(IDC_EDT_LOGIN_USER))->setText("zhangsan");
        static_cast<CSkinEdit*>(find(IDC_EDT_LOGIN_PASSWORD))->setText(kPassword);
        static_cast<CSkinComboBox*>(find(IDC_CMB_LOGIN_USERTYPE))->SetCurSel(0);
        auto* pRemember = static_cast<CSkinButton*>(find(IDC_CHK_LOGIN_BAOCUNMIMA));
        if (!pRemember->isChecked())
            pRemember->click();
        static_cast<CSkinButton*>(find(IDC_BTN_LOGIN_SUBMIT))->click();
    });
    ASSERT_TRUE(wnd.CreateSkinWindow(128, 0x820B0000u, nullptr));
    wnd.ShowWindow(SW_SHOWMAXIMIZED);
    // The first module page loads in the browser, which starts the web engine.
    const QList<QJsonObject> log = server.LogLines(2);
    QTest::qWait(1000);

    // The password was remembered, in protected form only.
    QFile ini(dir.filePath("Setting.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray iniText = ini.readAll();
    EXPECT_TRUE(iniText.contains("BaoCun=1")) << iniText.toStdString();
    EXPECT_TRUE(iniText.contains("UserPsw=enc1:")) << iniText.toStdString();

    const QByteArray secret(kPassword);
    QStringList places{dir.path()};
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
    for (const QJsonObject& line : server.LogLines(0))
        EXPECT_FALSE(QJsonDocument(line).toJson().contains(secret));

    wnd.DestroyWindow();
    AfxSetMainWnd(nullptr);
    ReleaseSkin();
    server.Stop();
    SetProtectionKeyDirectory("");
    SetExeDirectoryOverride("");
}

}  // namespace
