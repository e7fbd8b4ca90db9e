// A dispatcher's day in one process: the client, logged in as administrator
// through the real login window, switches from module to module against the
// demo operator server, which this program starts and, every --lose-every
// switches, restarts: a restart drops the server's sessions, so the next page
// finds its session lost and the client logs in again (by itself with the
// password remembered; every second time the remembered password is taken out
// of Setting.ini first, and the login window that comes is filled in here).
// Every --report-s seconds it prints the anonymous memory of the client and
// its helper processes (the web engine's; the demo server left out), the
// client process's resident memory, its descriptors and threads, the switches
// made and the logins the server saw, until --minutes have passed; then the
// change from the first report after warming up to the last.
//
//   bench_SoakModules --dir DIR [--server PROGRAM] [--port N] [--track-port N] [--minutes N]
//                     [--report-s N] [--lose-every N] [--page-ms N]
//
// DIR stands in for the executable's directory: it holds the demo server's
// Setting.ini (its Server line is pointed at --port here) and error.htm
// (bench/README.md says how to set it up; run it under netns-run to give the
// tracking application its port 89).
#include "ProcessCensus.h"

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
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <unistd.h>

namespace {

// The administrator's row, left to right.
const UINT kRow[] = {IDC_RAD_MENU_XINXILURU, IDC_RAD_MENU_NEWXIANGMU, IDC_RAD_MEBU_ZHUANGLIAO, IDC_RAD_MENU_XIELIAO,
                     IDC_RAD_MENU_RENWUDAN,  IDC_RAD_MENU_DIAODU,     IDC_RAD_MENU_WEIZHI,     IDC_RAD_MENU_XIANGMU,
                     IDC_RAD_MENU_BAOBIAO,   IDC_RAD_MENU_SHEBEI,     IDC_RAD_ZHANGHAO};

void pause(int nMs)
{
    QEventLoop loop;
    QTimer::singleShot(nMs, &loop, &QEventLoop::quit);
    loop.exec();
}

bool waitFor(const std::function<bool()>& condition, int nMs)
{
    const QDeadlineTimer deadline(nMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        pause(20);
    }
    return true;
}

// One number of /proc/<pid>/status ("RssAnon:", "VmRSS:"), in KiB.
long long statusKiB(qint64 nPid, const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(nPid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// The anonymous memory of this process and its descendants, without the
// subtree of nLeftOut (the demo server).
long long treeAnonKiB(qint64 nLeftOut)
{
    const QHash<qint64, qint64> parents = processcensus::parentsOfProcesses();
    QList<qint64> tree{getpid()};
    for (qsizetype i = 0; i < tree.size(); ++i)
        for (auto it = parents.begin(); it != parents.end(); ++it)
            if (it.value() == tree[i] && it.key() != nLeftOut)
                tree.append(it.key());
    long long nKiB = 0;
    for (qint64 nPid : tree)
        nKiB += statusKiB(nPid, "RssAnon:");
    return nKiB;
}

int descriptorCount()
{
    return static_cast<int>(
        QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::System).size());
}

// The demo server as a child process, its request log read as it comes.
class CServer
{
public:
    CServer(QString program, int nPort, int nTrackPort)
        : m_program(std::move(program)), m_nPort(nPort), m_nTrackPort(nTrackPort)
    {
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] {
            const QByteArray lines = m_process.readAllStandardOutput();
            m_nLogins += static_cast<int>(lines.count("\"method\":\"POST\""));
            m_nLines += static_cast<int>(lines.count('\n'));
        });
        QObject::connect(&m_process, &QProcess::readyReadStandardError,
                         [this] { m_errors += m_process.readAllStandardError(); });
    }
    ~CServer()
    {
        m_process.terminate();
        m_process.waitForFinished(5000);
    }

    bool Start()
    {
        m_errors.clear();
        m_process.start(m_program, {"--port", QString::number(m_nPort), "--track-port", QString::number(m_nTrackPort)});
        if (!m_process.waitForStarted(10000))
            return false;
        return waitFor([this] { return m_errors.contains("demo-server: ready") || !Running(); }, 10000) && Running();
    }
    // Stopped and started again: the sessions it had are gone.
    bool Restart()
    {
        m_process.terminate();
        m_process.waitForFinished(10000);
        return Start();
    }
    bool Running() const { return m_process.state() == QProcess::Running; }
    qint64 Pid() const { return m_process.processId(); }
    int Logins() const { return m_nLogins; }
    int Lines() const { return m_nLines; }
    QString Errors() const { return QString::fromUtf8(m_errors); }

private:
    QString m_program;
    int m_nPort;
    int m_nTrackPort;
    QProcess m_process;
    QByteArray m_errors;
    int m_nLogins = 0;
    int m_nLines = 0;
};

// Fills in and submits any login window that runs modally, with the password
// remembered.
void answerLoginWindows(QTimer& timer)
{
    QObject::connect(&timer, &QTimer::timeout, [] {
        QWidget* pLogin = QApplication::activeModalWidget();
        if (!pLogin || pLogin->property("soak-answered").toBool())
            return;
        auto find = [pLogin](UINT nID) {
            for (QWidget* w : pLogin->findChildren<QWidget*>())
                if (w->property("UIWND_CTRLID").toUInt() == nID)
                    return w;
            return static_cast<QWidget*>(nullptr);
        };
        auto* pUser = qobject_cast<CSkinEdit*>(find(IDC_EDT_LOGIN_USER));
        auto* pSubmit = qobject_cast<CSkinButton*>(find(IDC_BTN_LOGIN_SUBMIT));
        if (!pUser || !pSubmit)
            return;
        pLogin->setProperty("soak-answered", true);
        pUser->setText(QStringLiteral("admin"));
        qobject_cast<CSkinEdit*>(find(IDC_EDT_LOGIN_PASSWORD))->setText(QStringLiteral("admin123"));
        qobject_cast<CSkinComboBox*>(find(IDC_CMB_LOGIN_USERTYPE))->SetCurSel(1);
        auto* pRemember = qobject_cast<CSkinButton*>(find(IDC_CHK_LOGIN_BAOCUNMIMA));
        if (!pRemember->isChecked())
            pRemember->click();
        pSubmit->click();
    });
    timer.start(50);
}

// Rewrites one key=value line of the [Setting] section.
void setSetting(const QString& strPath, const QByteArray& key, const QByteArray& value)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QList<QByteArray> lines = file.readAll().split('\n');
    file.close();
    for (QByteArray& line : lines)
        if (line.startsWith(key + "="))
            line = key + "=" + value + (line.endsWith('\r') ? "\r" : "");
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(lines.join('\n'));
}

}  // namespace

int main(int argc, char** argv)
{
    QString dir;
    QString server;
    int nPort = 8480;
    int nTrackPort = 89;
    int nMinutes = 30;
    int nReportS = 60;
    int nLoseEvery = 100;
    int nPageMs = 500;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string strName = argv[i];
        const QString value = QString::fromLocal8Bit(argv[i + 1]);
        if (strName == "--dir")
            dir = value;
        else if (strName == "--server")
            server = value;
        else if (strName == "--port")
            nPort = value.toInt();
        else if (strName == "--track-port")
            nTrackPort = value.toInt();
        else if (strName == "--minutes")
            nMinutes = value.toInt();
        else if (strName == "--report-s")
            nReportS = value.toInt();
        else if (strName == "--lose-every")
            nLoseEvery = value.toInt();
        else if (strName == "--page-ms")
            nPageMs = value.toInt();
    }
    if (dir.isEmpty() || nMinutes < 1 || nReportS < 1 || nLoseEvery < 1) {
        std::fprintf(stderr, "usage: bench_SoakModules --dir DIR [--server PROGRAM] [--port N] [--track-port N]"
                             " [--minutes N] [--report-s N] [--lose-every N] [--page-ms N]\n");
        return 2;
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    if (server.isEmpty())
        server = QCoreApplication::applicationDirPath() + QStringLiteral("/demo-server");
    const QString settings = QDir(dir).filePath(QStringLiteral("Setting.ini"));
    setSetting(settings, "Server", "127.0.0.1:" + QByteArray::number(nPort));
    setSetting(settings, "BaoCun", "0");
    SetExeDirectoryOverride(dir.toStdString());
    SetProtectionKeyDirectory(QDir(dir).filePath("keys").toStdString());
    CServer demo(server, nPort, nTrackPort);
    if (!demo.Start()) {
        std::fprintf(stderr, "the demo server did not start: %s\n", qPrintable(demo.Errors()));
        return 1;
    }
    RegisterWebEngineViews();
    if (LoadSkinFromResources("the.xui", "RESOURCE.h", "SkinKitSkin") != 0) {
        std::fprintf(stderr, "the skin did not load\n");
        return 1;
    }
    QTimer loginAnswers;
    answerLoginWindows(loginAnswers);

    CMainWnd wnd;
    AfxSetMainWnd(&wnd);
    if (!wnd.CreateSkinWindow(128, 0x820B0000u, nullptr)) {
        std::fprintf(stderr, "the main window was not created\n");
        return 1;
    }
    wnd.ShowWindow(SW_SHOWMAXIMIZED);

    QElapsedTimer clock;
    clock.start();
    const qint64 nEndMs = qint64(nMinutes) * 60000;
    qint64 nNextReportMs = 0;
    int nSwitches = 0;
    int nLosses = 0;
    int nLastLossAt = 0;
    int nSlowPages = 0;
    long long nFirstAnon = -1;
    long long nFirstRss = 0;
    int nFirstFds = 0;
    int nFirstThreads = 0;
    long long nAnon = 0;
    long long nAnonLeast = 0;
    long long nAnonMost = 0;
    long long nRss = 0;
    int nFds = 0;
    int nThreads = 0;
    std::printf("minute  switches  losses  logins  tree_anon_kib  main_rss_kib  fds  threads\n");
    for (std::size_t nNext = 0; clock.elapsed() < nEndMs; nNext = (nNext + 1) % std::size(kRow)) {
        if (!wnd.IsWindow()) {
            std::fprintf(stderr, "after %d switches: the main window is gone\n", nSwitches);
            return 1;
        }
        if (nSwitches >= nLastLossAt + nLoseEvery) {
            nLastLossAt = nSwitches;
            // Every second loss finds no remembered password: the login
            // window asks, and is answered above.
            ++nLosses;
            if (nLosses % 2 == 0)
                setSetting(settings, "BaoCun", "0");
            if (!demo.Restart()) {
                std::fprintf(stderr, "the demo server did not start again: %s\n", qPrintable(demo.Errors()));
                return 1;
            }
        }
        auto* pButton = qobject_cast<CSkinButton*>(wnd.GetDlgItem(kRow[nNext]));
        if (!pButton || !pButton->isVisible() || !pButton->isEnabled())
            continue;
        const int nLinesBefore = demo.Lines();
        pButton->click();
        ++nSwitches;
        // A page module's page has been answered (the tracking page loads
        // once per login, so the position module may ask nothing).
        if (kRow[nNext] != IDC_RAD_MENU_WEIZHI && !waitFor([&] { return demo.Lines() > nLinesBefore; }, 20000))
            ++nSlowPages;
        pause(nPageMs);
        if (clock.elapsed() >= nNextReportMs) {
            nAnon = treeAnonKiB(demo.Pid());
            nRss = statusKiB(getpid(), "VmRSS:");
            nFds = descriptorCount();
            nThreads = processcensus::threadCount();
            // The first report after five minutes is the baseline: the engine's
            // caches have filled by then.
            if (nFirstAnon < 0 && clock.elapsed() >= 5 * 60000) {
                nFirstAnon = nAnon;
                nFirstRss = nRss;
                nFirstFds = nFds;
                nFirstThreads = nThreads;
            }
            if (nFirstAnon >= 0) {
                nAnonLeast = nAnonLeast ? std::min(nAnonLeast, nAnon) : nAnon;
                nAnonMost = std::max(nAnonMost, nAnon);
            }
            std::printf("%6.1f  %8d  %6d  %6d  %13lld  %12lld  %3d  %7d\n", clock.elapsed() / 60000.0, nSwitches,
                        nLosses, demo.Logins(), nAnon, nRss, nFds, nThreads);
            std::fflush(stdout);
            nNextReportMs += qint64(nReportS) * 1000;
        }
    }
    if (nFirstAnon >= 0)
        std::printf("from minute 5 to the end: tree anonymous %+lld KiB (between %lld and %lld KiB), main RSS "
                    "%+lld KiB, descriptors %+d, threads %+d; %d switches, %d lost sessions, %d logins, %d pages not "
                    "answered within 20 s\n",
                    nAnon - nFirstAnon, nAnonLeast, nAnonMost, nRss - nFirstRss, nFds - nFirstFds,
                    nThreads - nFirstThreads, nSwitches, nLosses, demo.Logins(), nSlowPages);
    wnd.DestroyWindow();
    AfxSetMainWnd(nullptr);
    ReleaseSkin();
    return 0;
}
