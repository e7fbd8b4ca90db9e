// The non-web part of a working day under LeakSanitizer: the skin loaded, the
// login window run against a small server on 127.0.0.1 (refused once, then
// accepted, the password remembered), the settings written and read back,
// the skin released; cycle after cycle. Any leak, or any other sanitizer
// report, ends the program with an error.
//
//   leak_login_cycle [CYCLES]   default 100

#include "support/HttpTestServer.h"

#include "app/Settings.h"
#include "login/LoginWnd.h"
#include "platform/DataProtection.h"
#include "platform/ExeDirectory.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinEdit.h"
#include "skin/data/RESOURCE.h"
#include "skin/windows/MessageBox.h"
#include "skin/windows/UIKit.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

// The cast gives null for a control of another type, and the callers use the result at once, so
// nID and T must match the loaded skin.
template <class T>
T* control(CLoginWnd& wnd, UINT nID)
{
    return qobject_cast<T*>(wnd.GetDlgItem(nID));
}

}  // namespace

int main(int argc, char** argv)
{
    // Has to be set before QApplication is built, which picks the platform then; the 0 keeps a
    // value the environment already has.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const int nCycles = argc > 1 ? std::atoi(argv[1]) : 100;
    QApplication app(argc, argv);
    QTemporaryDir dir;
    SetExeDirectoryOverride(dir.path().toStdString());
    SetProtectionKeyDirectory(QDir(dir.path()).filePath("keys").toStdString());
    // Message boxes are answered with IDOK at once, since nobody is there to press a button.
    SetMessageBoxHook([](const std::string&, UINT) { return IDOK; });

    CHttpTestServer server([](const CHttpSeenRequest& request) {
        CHttpTestAnswer answer;
        answer.m_headers = {{"Content-Type", "application/json; charset=utf-8"},
                            {"Set-Cookie", "TMSSESSION=abc; Path=/; HttpOnly"}};
        // The request body alone decides the answer: the "wrong" password gets the refusal,
        // "right" the acceptance.
        answer.m_body =
            request.m_body.contains("userPass=right")
                ? R"({"flag":true,"userid":1,"username":"zs_gps","userpass":"gps123","role":[{"menuno":100400,"menustate":1}]})"
                : R"({"flag":false,"msg":"用户名或密码错误"})";
        return answer;
    });
    if (!server.Listen())
        return 1;
    // The port is known only after Listen. The temporary stream closes at the end of the
    // statement, so the file is complete before the first cycle reads it.
    std::ofstream(QDir(dir.path()).filePath("Setting.ini").toStdString(), std::ios::binary)
        << "[Setting]\r\nServer=127.0.0.1:" << server.Port()
        << "\r\nUserName=zhangsan\r\n[URL]\r\nlogin=/tms/login.do\r\n";

    int nAccepted = 0;
    for (int nCycle = 0; nCycle < nCycles; ++nCycle) {
        if (LoadSkinFromResources("the.xui", "RESOURCE.h", "SkinKitSkin") != 0)
            return 1;
        {
            CSessionRecord session;
            CLoginWnd wnd(session);
            // Queued before RunModal, so that it fires inside the window's own event loop, while
            // wnd is still alive.
            QTimer::singleShot(0, [&wnd] {
                control<CSkinEdit>(wnd, IDC_EDT_LOGIN_PASSWORD)->setText("wrong");
                control<CSkinButton>(wnd, IDC_BTN_LOGIN_SUBMIT)->click();
                control<CSkinEdit>(wnd, IDC_EDT_LOGIN_PASSWORD)->setText("right");
                // A click toggles the box, so it is pressed only when unchecked; a blind click
                // could turn off remembering that is already on.
                if (!control<CSkinButton>(wnd, IDC_CHK_LOGIN_BAOCUNMIMA)->isChecked())
                    control<CSkinButton>(wnd, IDC_CHK_LOGIN_BAOCUNMIMA)->click();
                control<CSkinButton>(wnd, IDC_BTN_LOGIN_SUBMIT)->click();
            });
            nAccepted += wnd.RunModal() == 1 ? 1 : 0;
            CLoginFields login;
            CSessionRecord read;
            // Read into fresh records, so a match shows that the password came back from the
            // settings and not from the window's memory.
            ReadSettings(SettingsFilePath(), login, read);
            if (login.m_strPassword != "right")
                return 1;
        }
        // The inner scope has ended by now, so the window and its controls are gone before the
        // skin is released.
        ReleaseSkin();
    }
    std::printf("leak_login_cycle: %d cycles, %d logins accepted, %zu requests\n", nCycles, nAccepted,
                server.Requests().size());
    // The overrides are cleared while the temporary directory still exists; it is removed when
    // main returns.
    SetMessageBoxHook({});
    SetProtectionKeyDirectory("");
    SetExeDirectoryOverride("");
    return nAccepted == nCycles ? 0 : 1;
}
