#pragma once

#include "main/MainWnd.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinEdit.h"
#include "skin/controls/SkinStatic.h"
#include "skin/data/RESOURCE.h"
#include "skin/windows/UIKit.h"
#include "support/ControlById.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

// Fills the login window once it runs modally (looking again every 10 ms, at
// most nTries times) and submits it. A login that fails shows its error and
// waits for the user: it is left with Escape then.
inline void SubmitLoginOrGiveUp(const QString& strUser, const QString& strPassword, int nTries = 2000, int nInMs = 0)
{
    QTimer::singleShot(nInMs, [=] {
        QWidget* pLogin = QApplication::activeModalWidget();
        if (!pLogin) {
            if (nTries > 0)
                SubmitLoginOrGiveUp(strUser, strPassword, nTries - 1, 10);
            return;
        }
        auto find = [pLogin](UINT nID) { return ControlById(pLogin, nID); };
        static_cast<CSkinEdit*>(find(IDC_EDT_LOGIN_USER))->setText(strUser);
        static_cast<CSkinEdit*>(find(IDC_EDT_LOGIN_PASSWORD))->setText(strPassword);
        auto* pWatch = new QTimer(pLogin);
        QObject::connect(pWatch, &QTimer::timeout, pLogin, [pLogin, find] {
            auto* pError = qobject_cast<CSkinStatic*>(find(IDC_STA_LOGIN_ERROR));
            if (pLogin->isVisible() && pError && !pError->Text().isEmpty())
                QTest::keyClick(pLogin, Qt::Key_Escape);
        });
        pWatch->start(50);
        static_cast<CSkinButton*>(find(IDC_BTN_LOGIN_SUBMIT))->click();
    });
}

// Creates the main window through the login window its creation runs, as an
// ordinary user; a refused login leaves the window not made.
inline void CreateOrGiveUp(CMainWnd& wnd, const QString& strUser, const QString& strPassword)
{
    SubmitLoginOrGiveUp(strUser, strPassword);
    AfxSetMainWnd(&wnd);
    if (wnd.CreateSkinWindow(128, 0x820B0000u, nullptr))
        wnd.ShowWindow(SW_SHOWMAXIMIZED);
}
