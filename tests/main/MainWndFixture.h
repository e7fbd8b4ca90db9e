#pragma once

#include "support/HttpDemoServer.h"

#include "app/SupportLog.h"
#include "browser/WebEngineView.h"
#include "main/MainWnd.h"
#include "main/MonitorWnd.h"
#include "platform/DataProtection.h"
#include "platform/ExeDirectory.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinComboBox.h"
#include "skin/controls/SkinEdit.h"
#include "skin/controls/SkinHtmlCtrl.h"
#include "skin/controls/SkinStatic.h"
#include "skin/data/RESOURCE.h"
#include "skin/windows/UIKit.h"
#include "skin/windows/WindowlessCtrl.h"
#include "support/ControlById.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

// The client's main window against the demo operator server, logged in
// through the real login window.
class MainWndEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Port 89 is owned only inside the network namespace the test runner
        // makes; without one the test cannot rely on the port being free.
        if (const char* pszWhy = std::getenv("TARVIK_NETNS_UNAVAILABLE"))
            GTEST_SKIP() << "needs a private network namespace for port 89: " << pszWhy;
        ASSERT_TRUE(m_dir.isValid());
        SetExeDirectoryOverride(m_dir.path().toStdString());
        SetProtectionKeyDirectory(m_dir.filePath("keys").toStdString());
        SetSupportLogDirectoryOverride(m_dir.filePath("log").toStdString());
        QFile::copy(TARVIK_SOURCE_DIR "/browser/error.htm", m_dir.filePath("error.htm"));
        RegisterWebEngineViews();
        ASSERT_EQ(LoadSkinFromResources("the.xui", "RESOURCE.h", "SkinKitSkin"), 0);
        // The tracking application must be on port 89, where the client looks.
        ASSERT_TRUE(m_server.Start(TARVIK_DEMO_SERVER, QStringList{"--track-port", "89"} + ExtraServerArgs()))
            << m_server.Messages().toStdString();
        ASSERT_EQ(m_server.TrackPort(), 89)
            << "port 89 is taken by another program: " << m_server.Messages().toStdString();
        WriteSettings();
    }
    void TearDown() override
    {
        if (m_wnd.IsWindow())
            m_wnd.DestroyWindow();
        // The window's widgets, web views among them, go before the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AfxSetMainWnd(nullptr);
        ReleaseSkin();
        m_server.Stop();
        SetProtectionKeyDirectory("");
        SetSupportLogDirectoryOverride("");
        SetExeDirectoryOverride("");
    }

    void WriteSettings()
    {
        QFile src(TARVIK_SOURCE_DIR "/tools/demo-server/Setting.ini");
        ASSERT_TRUE(src.open(QIODevice::ReadOnly));
        QByteArray ini = src.readAll();
        ini.replace("Server=127.0.0.1:8480",
                    "Server=" + EntryScheme() + EntryHost() + ":" + QByteArray::number(m_server.Port()));
        QFile dst(m_dir.filePath("Setting.ini"));
        ASSERT_TRUE(dst.open(QIODevice::WriteOnly));
        dst.write(ini);
    }

    // What a fixture of its own adds to the demo server's command line, what
    // the server entry of Setting.ini starts with ("https://", say) and the
    // name it gives the server (the demo server listens on 127.0.0.1).
    virtual QStringList ExtraServerArgs() const { return {}; }
    virtual QByteArray EntryScheme() const { return {}; }
    virtual QByteArray EntryHost() const { return "127.0.0.1"; }

    // Whether the web engine already runs in this process. It reads what the
    // environment says (HOME's certificates, the proxy) once, when its network
    // stack starts; CTest runs each test in a process of its own.
    static bool WebEngineRunning()
    {
        for (const QObject* pChild : QCoreApplication::instance()->children())
            if (pChild->inherits("QWebEngineProfile"))
                return true;
        return false;
    }

    // Points the module key of section URL at another path.
    void SetUrl(const QByteArray& key, const QByteArray& path)
    {
        QFile file(m_dir.filePath("Setting.ini"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = file.readAll().split('\n');
        file.close();
        for (QByteArray& line : lines)
            if (line.startsWith(key + "="))
                line = key + "=" + path;
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(lines.join('\n'));
    }

    // How many requests for path the server has answered so far.
    int CountRequests(const QString& path)
    {
        int n = 0;
        for (const QJsonObject& line : m_server.LogLines(0))
            n += line["path"].toString() == path ? 1 : 0;
        return n;
    }

    // Fills the login window that is running modally and submits it, with
    // "remember password" on when bRemember.
    static void LogInWhenAsked(const QString& user, const QString& password, int nType, bool bRemember = false)
    {
        WhenLoginWindowShows([=](QWidget* pLogin) {
            auto find = [pLogin](UINT nID) { return ControlById(pLogin, nID); };
            static_cast<CSkinEdit*>(find(IDC_EDT_LOGIN_USER))->setText(user);
            static_cast<CSkinEdit*>(find(IDC_EDT_LOGIN_PASSWORD))->setText(password);
            static_cast<CSkinComboBox*>(find(IDC_CMB_LOGIN_USERTYPE))->SetCurSel(nType);
            auto* pRemember = static_cast<CSkinButton*>(find(IDC_CHK_LOGIN_BAOCUNMIMA));
            if (bRemember && !pRemember->isChecked())
                pRemember->click();
            if (nType < 0)
                QTest::keyClick(pLogin, Qt::Key_Escape);
            else
                static_cast<CSkinButton*>(find(IDC_BTN_LOGIN_SUBMIT))->click();
        });
    }

    // Runs act with the login window once it runs modally. A logout empties
    // the browser first, in an event loop of its own, so the login window may
    // come some turns of the event loop after the click: look again until it
    // is there, for at most 20 s.
    static void WhenLoginWindowShows(std::function<void(QWidget*)> act, QDeadlineTimer deadline = QDeadlineTimer(20000),
                                     int nLookInMs = 0)
    {
        QTimer::singleShot(nLookInMs, [act = std::move(act), deadline]() mutable {
            if (QWidget* pLogin = QApplication::activeModalWidget())
                act(pLogin);
            else if (!deadline.hasExpired())
                WhenLoginWindowShows(std::move(act), deadline, 10);
            else
                ADD_FAILURE() << "no login window";
        });
    }

    void CreateAndShow(const QString& user, const QString& password, int nType, bool bRemember = false)
    {
        AfxSetMainWnd(&m_wnd);
        LogInWhenAsked(user, password, nType, bRemember);
        ASSERT_TRUE(m_wnd.CreateSkinWindow(128, 0x820B0000u, nullptr));
        m_wnd.ShowWindow(SW_SHOWMAXIMIZED);
    }

    CSkinButton* Button(UINT nID) const { return qobject_cast<CSkinButton*>(m_wnd.GetDlgItem(nID)); }

    // Waits until the server has logged a request that satisfies pred.
    bool SawRequest(const std::function<bool(const QJsonObject&)>& pred)
    {
        return QTest::qWaitFor(
            [&] {
                for (const QJsonObject& line : m_server.LogLines(0))
                    if (pred(line))
                        return true;
                return false;
            },
            20000);
    }
    static bool HasSessionCookie(const QJsonObject& line)
    {
        for (const QJsonValue& c : line["cookies"].toArray())
            if (c.toArray().at(0).toString() == "TMSSESSION")
                return true;
        return false;
    }
    static QString Query(const QJsonObject& line, const QString& key)
    {
        for (const QJsonValue& q : line["query"].toArray())
            if (q.toArray().at(0).toString() == key)
                return q.toArray().at(1).toString();
        return {};
    }

    // What the client wrote to its support log so far.
    QByteArray SupportLogText() const
    {
        QFile file(m_dir.filePath("log/client.log"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
    CHttpDemoServer m_server;
    CMainWnd m_wnd;
};
