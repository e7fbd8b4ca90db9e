#pragma once

#include <functional>

class CUIWnd;

// The process's entry into the system: loads the skin, creates the main window
// (whose creation runs the login) and shows it maximised; at exit deletes the
// main window object and releases the kit.
class CClientApp
{
public:
    // makeMainWnd constructs the main window object; it creates no window.
    explicit CClientApp(std::function<CUIWnd*()> makeMainWnd);
    virtual ~CClientApp();

    // True when the main window exists and is shown: the message loop runs next.
    virtual bool InitInstance();
    // Runs after the message loop, and also when InitInstance returned false.
    virtual int ExitInstance();

    // InitInstance, the message loop when it succeeded, then ExitInstance.
    int Run();

    CUIWnd* m_pMainUIWnd = nullptr;

private:
    std::function<CUIWnd*()> m_makeMainWnd;
};
