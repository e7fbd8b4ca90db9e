#include "app/ClientApp.h"

#include "skin/windows/MessageBox.h"
#include "skin/windows/UIKit.h"
#include "skin/windows/UIWnd.h"

#include <QApplication>
#include <QDateTime>

#include <cstdlib>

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
    // The tracking application's address ends with a number from the C
    // library's generator, only so that each load differs from the last: seeded
    // once per run, the numbers no longer repeat from one run to the next.
    std::srand(RandomSeed(QDateTime::currentMSecsSinceEpoch(), QCoreApplication::applicationPid()));

    if (LoadSkinFromResources("the.xui", "RESOURCE.h", "SkinKitSkin") != 0) {
        AfxMessageBox("Failed to set the ui path or the ui path isn't exist!", MB_OK);
        return false;
    }

    // The main-window pointer is set before the window exists, so that the
    // windows made during its creation (the login) already have their owner.
    m_pMainUIWnd = m_makeMainWnd();
    AfxSetMainWnd(m_pMainUIWnd);

    if (!m_pMainUIWnd->CreateSkinWindow(kMainResourceID, kMainWindowStyle, nullptr))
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
    // Windows destroyed during the loop are deleted once control is back in
    // it, which it no longer is: delete them now, before the kit is released
    // and before the web engine's profile goes with the application object
    // (pages outliving their profile crash the process at exit).
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ReleaseSkin();
    return m_nLoopResult;
}

int CClientApp::Run()
{
    if (InitInstance())
        m_nLoopResult = QApplication::exec();
    return ExitInstance();
}

unsigned RandomSeed(std::int64_t nTimeMs, std::int64_t nProcessId)
{
    // A 64-bit mix (splitmix64's finaliser) of both values, folded to 32 bits.
    std::uint64_t x = static_cast<std::uint64_t>(nTimeMs) ^ (static_cast<std::uint64_t>(nProcessId) << 32)
                      ^ static_cast<std::uint64_t>(nProcessId);
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 31;
    return static_cast<unsigned>(x ^ (x >> 32));
}
