#pragma once

#include "skin/windows/WinDefs.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class CUIWnd;
class IWebView;
struct CNavigateFailure;
struct CPageLoad;

// The program's browser control: a child window of the main window showing the
// modules' pages. Whenever a navigation fails it shows the local error page
// error.htm from the executable's directory instead. It reaches the web engine
// through the kit's IWebView, so the main window needs no browser header.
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
    // Shows an empty page with no history, for the next user (see IWebView).
    void Blank();
    // A navigation of the page or of one of its frames failed.
    void NavigateError(const CNavigateFailure& failure, bool* pbCancel = nullptr);
    // Told when the server no longer knows the session: a page answers 401 or
    // 403, or a navigation lands on the login page (SetLoginPageUrl). The
    // server's page stays shown, without the error page; the handler gets the
    // page's address and its text (plain, trimmed, at most kServerTextChars).
    void
    SetSessionLostHandler(std::function<void(const std::string& strUrl, const std::string& strServerText)> handler);
    void SetLoginPageUrl(const std::string& strUrl);
    static constexpr int kServerTextChars = 300;

    QWidget* GetSafeHwnd() const;
    bool ShowWindow(int nCmdShow);
    void MoveWindow(const QRect& rect, bool bRepaint = true);
    bool IsWindowVisible() const;
    std::string CurrentUrl() const;

private:
    QPointer<QWidget> m_pWnd;  // owned by its parent window
    void PageLoad(const CPageLoad& load);
    void SessionLost(const std::string& strUrl);
    void TellSessionLost();

    std::unique_ptr<IWebView> m_pView;  // its widgets live inside m_pWnd
    std::function<void(const std::string&, const std::string&)> m_onSessionLost;
    std::string m_strLoginPageUrl;
    bool m_bLoading = false;
    std::string m_strSessionLostUrl;  // to be told once its page has loaded
};
