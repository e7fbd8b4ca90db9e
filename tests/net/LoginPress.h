#pragma once

// The login window as its user meets the post: the program's skin, a
// Setting.ini naming the server entry, one press of the submit button, then
// what the window shows and what the support log gained.

#include "support/FileBytes.h"

#include "app/SessionRecord.h"
#include "app/SupportLog.h"
#include "login/LoginWnd.h"
#include "platform/DataProtection.h"
#include "platform/ExeDirectory.h"
#include "skin/controls/SkinStatic.h"
#include "skin/data/RESOURCE.h"
#include "skin/windows/MessageBox.h"
#include "skin/windows/UIKit.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

class CLoginPressTest : public ::testing::Test
{
protected:
    struct CPressed
    {
        QString m_strShown;  // the window's error text after the post
        bool m_bStillShown = false;
        std::string m_strLog;  // the support log's lines written meanwhile
    };

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        SetExeDirectoryOverride(m_dir.path().toStdString());
        SetProtectionKeyDirectory(m_dir.filePath("keys").toStdString());
        SetSupportLogDirectoryOverride(m_dir.filePath("log").toStdString());
        ASSERT_EQ(LoadSkinFromResources("the.xui", "RESOURCE.h", "SkinKitSkin"), 0);
        SetMessageBoxHook([](const std::string&, UINT) { return IDOK; });
    }
    void TearDown() override
    {
        SetMessageBoxHook({});
        ReleaseSkin();
        SetSupportLogDirectoryOverride("");
        SetProtectionKeyDirectory("");
        SetExeDirectoryOverride("");
    }

    void WriteServer(const std::string& strEntry)
    {
        std::ofstream(m_dir.filePath("Setting.ini").toStdString(), std::ios::binary)
            << "[Setting]\r\nServer=" << strEntry
            << "\r\nUserName=zhangsan\r\nPassword=\r\n[URL]\r\nlogin=/tms/login.do\r\n";
    }

    // Presses the submit button of a new login window (the post runs within
    // the press), then ends the window's run with Escape.
    CPressed Press()
    {
        const std::string strLogBefore = Log();
        CPressed pressed;
        CSessionRecord session;
        CLoginWnd wnd(session);
        QTimer::singleShot(0, [&] {
            QTest::mouseClick(wnd.GetDlgItem(IDC_BTN_LOGIN_SUBMIT), Qt::LeftButton);
            pressed.m_strShown = qobject_cast<CSkinStatic*>(wnd.GetDlgItem(IDC_STA_LOGIN_ERROR))->Text();
            pressed.m_bStillShown = wnd.GetSafeHwnd()->isVisible();
            QTest::keyClick(wnd.GetSafeHwnd(), Qt::Key_Escape);
        });
        wnd.RunModal();
        pressed.m_strLog = Log().substr(strLogBefore.size());
        return pressed;
    }

    std::string Log() const
    {
        const std::string strLog = ReadBytes(m_dir.filePath("log/client.log").toStdString());
        return strLog == "<missing>" ? std::string() : strLog;
    }

    QTemporaryDir m_dir;
};
