// A working day of the client in one process, against the demo operator
// server: log in through the real login window, open every module the user
// may open (waiting for each page), log out, and again, cycle after cycle. It
// prints the resident memory of the client process and of its helper
// processes (the web engine's) after cycles 1, 10, 100 and every further 100,
// and the growth from cycle 100 to the end, which should stay under 5 MB.
//
//   bench_SoakLogin --dir DIR [--cycles N] [--user NAME --password PASS --type N] [--page-ms N]
//
// DIR stands in for the executable's directory: it holds Setting.ini naming a
// running demo server and error.htm (bench/README.md says how to set it up).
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
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

const UINT kModules[] = {IDC_RAD_MENU_XINXILURU,
                         IDC_RAD_MENU_NEWXIANGMU,
                         1009,
                         IDC_RAD_MENU_XIELIAO,
                         IDC_RAD_MENU_RENWUDAN,
                         IDC_RAD_MENU_DIAODU,
                         IDC_RAD_MENU_WEIZHI,
                         IDC_RAD_MENU_XIANGMU,
                         IDC_RAD_MENU_BAOBIAO,
                         IDC_RAD_MENU_SHEBEI,
                         1025};

void pause(int nMs)
{
    QEventLoop loop;
    QTimer::singleShot(nMs, &loop, &QEventLoop::quit);
    loop.exec();
}

// Resident kilobytes of one process, 0 when it is gone.
long residentKb(qint64 nPid)
{
    QFile statm(QStringLiteral("/proc/%1/statm").arg(nPid));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024);
}

// Resident kilobytes of every process below this one.
long helpersKb()
{
    QList<qint64> family{getpid()};
    long nKb = 0;
    for (bool bGrew = true; bGrew;) {
        bGrew = false;
        for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            bool bNumber = false;
            const qint64 nPid = entry.toLongLong(&bNumber);
            if (!bNumber || family.contains(nPid))
                continue;
            QFile stat("/proc/" + entry + "/stat");
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            const QByteArray line = stat.readAll();
            const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
            if (fields.size() > 1 && family.contains(fields[1].toLongLong())) {
                family << nPid;
                nKb += residentKb(nPid);
                bGrew = true;
            }
        }
    }
    return nKb;
}

// Fills the login window once it runs modally, and submits it.
void logInWhenAsked(const QString& user, const QString& password, int nType)
{
    QTimer::singleShot(0, [=] {
        QWidget* pLogin = QApplication::activeModalWidget();
        if (!pLogin) {
            std::fprintf(stderr, "no login window\n");
            std::exit(1);
        }
        auto find = [pLogin](UINT nID) {
            for (QWidget* w : pLogin->findChildren<QWidget*>())
                if (w->property("UIWND_CTRLID").toUInt() == nID)
                    return w;
            return static_cast<QWidget*>(nullptr);
        };
        static_cast<CSkinEdit*>(find(IDC_EDT_LOGIN_USER))->setText(user);
        static_cast<CSkinEdit*>(find(IDC_EDT_LOGIN_PASSWORD))->setText(password);
        static_cast<CSkinComboBox*>(find(IDC_CMB_LOGIN_USERTYPE))->SetCurSel(nType);
        static_cast<CSkinButton*>(find(IDC_BTN_LOGIN_SUBMIT))->click();
    });
}

}  // namespace

int main(int argc, char** argv)
{
    QString dir;
    QString user = "admin";
    QString password = "admin123";
    int nType = 1;
    int nCycles = 1000;
    int nPageMs = 150;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string strName = argv[i];
        const QString value = QString::fromLocal8Bit(argv[i + 1]);
        if (strName == "--dir")
            dir = value;
        else if (strName == "--cycles")
            nCycles = value.toInt();
        else if (strName == "--user")
            user = value;
        else if (strName == "--password")
            password = value;
        else if (strName == "--type")
            nType = value.toInt();
        else if (strName == "--page-ms")
            nPageMs = value.toInt();
    }
    if (dir.isEmpty() || nCycles < 1) {
        std::fprintf(stderr, "usage: bench_SoakLogin --dir DIR [--cycles N] [--user NAME --password PASS --type N] "
                             "[--page-ms N]\n");
        return 2;
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    SetExeDirectoryOverride(dir.toStdString());
    SetProtectionKeyDirectory(QDir(dir).filePath("keys").toStdString());
    RegisterWebEngineViews();
    if (LoadSkinFromResources("the.xui", "RESOURCE.h", "SkinKitSkin") != 0) {
        std::fprintf(stderr, "the skin did not load\n");
        return 1;
    }

    CMainWnd wnd;
    AfxSetMainWnd(&wnd);
    long nClientAt100 = 0;
    long nHelpersAt100 = 0;
    std::printf("cycle  client_kb  helpers_kb\n");
    for (int nCycle = 1; nCycle <= nCycles; ++nCycle) {
        logInWhenAsked(user, password, nType);
        if (nCycle == 1) {
            if (!wnd.CreateSkinWindow(128, 0x820B0000u, nullptr)) {
                std::fprintf(stderr, "the main window was not created\n");
                return 1;
            }
            wnd.ShowWindow(SW_SHOWMAXIMIZED);
        } else {
            qobject_cast<CSkinButton*>(wnd.GetDlgItem(IDC_BTN_ZHUXIAO))->click();
        }
        if (!wnd.IsWindow()) {
            std::fprintf(stderr, "cycle %d: the main window is gone (login failed?)\n", nCycle);
            return 1;
        }
        pause(nPageMs);
        for (UINT nID : kModules) {
            auto* pButton = qobject_cast<CSkinButton*>(wnd.GetDlgItem(nID));
            if (pButton && pButton->isVisible() && pButton->isEnabled()) {
                pButton->click();
                pause(nPageMs);
            }
        }
        if (nCycle == 1 || nCycle == 10 || nCycle % 100 == 0 || nCycle == nCycles) {
            const long nClient = residentKb(getpid());
            const long nHelpers = helpersKb();
            std::printf("%5d  %9ld  %10ld\n", nCycle, nClient, nHelpers);
            std::fflush(stdout);
            if (nCycle == 100) {
                nClientAt100 = nClient;
                nHelpersAt100 = nHelpers;
            }
            if (nCycle == nCycles && nCycles > 100)
                std::printf("growth from cycle 100: client %+ld kB, helpers %+ld kB\n", nClient - nClientAt100,
                            nHelpers - nHelpersAt100);
        }
    }
    wnd.DestroyWindow();
    AfxSetMainWnd(nullptr);
    ReleaseSkin();
    return 0;
}
