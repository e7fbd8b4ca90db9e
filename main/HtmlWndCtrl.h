#pragma once

#include "skin/windows/WinDefs.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class CPageGuard;
class CUIWnd;
class IWebView;

// The program's browser control: a child window of the main window showing the
// modules' pages. Its page guard (CPageGuard) shows the local error page
// error.htm from the executable's directory when a navigation fails, tries a
// page that failed for a passing reason again by itself, tells a lost session
// and shows a page's long load. It reaches the web engine through the kit's
// IWebView, so the main window needs no browser header.
class CHtmlWndCtrl
{
public:
    CHtmlWndCtrl();
    ~CHtmlWndCtrl();
    CHtmlWndCtrl(const CHtmlWndCtrl&) = delete;
    CHtmlWndCtrl& operator=(const CHtmlWndCtrl&) = delete;

    // Creates the control's window at rect (parent client coordinates), visible,
    // with the control identifier nID. False when it cannot be created.
    bool CreateChild(const QRect& rect, CUIWnd* pParent, UINT nID);
    void Navigate2(const std::string& strUrl);
    // Shows an empty page with no history, for the next user (see IWebView);
    // nothing failed before is tried again.
    void Blank();
    // Told when the server no longer knows the session: a module page answers
    // 401 or 403, or a navigation lands on the login page (SetLoginPageUrl).
    // The server's page stays shown, without the error page, and is not tried
    // again; the handler gets the page's address and its text (plain, trimmed,
    // at most CPageGuard::kServerTextChars characters).
    void
    SetSessionLostHandler(std::function<void(const std::string& strUrl, const std::string& strServerText)> handler);
    void SetLoginPageUrl(const std::string& strUrl);
    // Whether the control shows the error page for a module page that failed.
    bool HasFailed() const;
    // The pauses before each try of a failed page and the time a load may make
    // no progress (CPageGuard::SetRetryTimes); tests shorten them.
    void SetRetryTimes(int nFirstPauseMs, int nMaxPauseMs, int nNoProgressMs);

    QWidget* GetSafeHwnd() const;
    bool ShowWindow(int nCmdShow);
    void MoveWindow(const QRect& rect, bool bRepaint = true);
    bool IsWindowVisible() const;
    std::string CurrentUrl() const;

private:
    QPointer<QWidget> m_pWnd;              // owned by its parent window
    std::unique_ptr<IWebView> m_pView;     // its widgets live inside m_pWnd
    std::unique_ptr<CPageGuard> m_pGuard;  // goes before the view it stands behind
    // Kept until the control is made.
    std::function<void(const std::string&, const std::string&)> m_onSessionLost;
    std::string m_strLoginPageUrl;
};
