#pragma once

#include <cstdint>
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
    // Returns the process's exit code: what the message loop returned, 0 when
    // it did not run.
    virtual int ExitInstance();

    // InitInstance, the message loop when it succeeded, then ExitInstance.
    int Run();

    CUIWnd* m_pMainUIWnd = nullptr;

private:
    std::function<CUIWnd*()> m_makeMainWnd;
    int m_nLoopResult = 0;
};

// The seed of the C library's generator for one run: the time and the process
// identifier mixed, so that runs started in the same second differ too.
unsigned RandomSeed(std::int64_t nTimeMs, std::int64_t nProcessId);
