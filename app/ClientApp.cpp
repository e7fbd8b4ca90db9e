#include "app/ClientApp.h"

#include "skin/MessageBox.h"
#include "skin/UIKit.h"
#include "skin/UIWnd.h"

#include <QApplication>

namespace {
// Popup, clip children, system menu, minimise and maximise boxes; not visible.
constexpr DWORD kMainWindowStyle = WS_POPUP | WS_CLIPCHILDREN | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
static_assert(kMainWindowStyle == 0x820B0000u);
constexpr UINT kMainResourceID = 128;
}  // namespace

CClientApp::CClientApp(std::function<CUIWnd*()> makeMainWnd) : m_makeMainWnd(std::move(makeMainWnd)) {}

CClientApp::~CClientApp()
{
    delete m_pMainUIWnd;
}

bool CClientApp::InitInstance()
{
    if (LoadSkinFromResources("the.xui", "RESOURCE.h", "SkinKitSkin") != 0) {
        AfxMessageBox("Failed to set the ui path or the ui path isn't exist!", MB_OK);
        return false;
    }

    // The main-window pointer is set before the window exists: the login that
    // runs during its creation reaches the session record through it.
    m_pMainUIWnd = m_makeMainWnd();
    AfxSetMainWnd(m_pMainUIWnd);

    if (!m_pMainUIWnd->CreateSkinWindow(kMainResourceID, kMainWindowStyle, nullptr, true, true))
        return false;

    m_pMainUIWnd->ShowWindow(SW_SHOWMAXIMIZED);
    m_pMainUIWnd->UpdateWindow();
    return true;
}

int CClientApp::ExitInstance()
{
    if (m_pMainUIWnd) {
        if (AfxGetMainWnd() == m_pMainUIWnd)
            AfxSetMainWnd(nullptr);
        delete m_pMainUIWnd;
        m_pMainUIWnd = nullptr;
    }
    ReleaseSkin();
    return 0;
}

int CClientApp::Run()
{
    if (InitInstance())
        QApplication::exec();
    return ExitInstance();
}
