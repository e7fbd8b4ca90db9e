#pragma once

#include "skin/windows/UIWnd.h"

#include <memory>
#include <string>

class CPageGuard;
class CSkinHtmlCtrl;

// The child window of the main window that shows the position module: the
// tracking application in its skin browser view. Its page guard gives it the
// browser control's error page, trying again and loading bar.
class CMonitorWnd : public CUIWnd
{
public:
    CMonitorWnd();
    ~CMonitorWnd() override;

    void InitSkinWndID() override;
    // Opens the tracking application at strUrl; does nothing without a browser.
    void Navigate2(const std::string& strUrl);
    // Whether the view shows the error page for a tracking page that failed.
    bool HasFailed() const;
    // Empties the tracking view for the next user (see IWebView::Blank);
    // nothing failed before is tried again.
    void Blank();
    // The pauses before each try of a failed page and the time a load may make
    // no progress (CPageGuard::SetRetryTimes); tests shorten them.
    void SetRetryTimes(int nFirstPauseMs, int nMaxPauseMs, int nNoProgressMs);

    CSkinHtmlCtrl* m_pHtmlMonitor = nullptr;

protected:
    static const MessageMap* GetThisMessageMap();
    const MessageMap* GetMessageMap() const override;
    int OnCreate(CREATESTRUCT* lpCreateStruct);

private:
    std::unique_ptr<CPageGuard> m_pGuard;  // made with the control's view
};
