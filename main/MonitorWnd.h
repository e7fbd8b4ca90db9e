#pragma once

#include "skin/windows/UIWnd.h"

class CSkinHtmlCtrl;

// The child window of the main window that shows the position module: the
// tracking application in its skin browser view.
class CMonitorWnd : public CUIWnd
{
public:
    CMonitorWnd();
    ~CMonitorWnd() override;

    void InitSkinWndID() override;
    // Empties the tracking view for the next user (see IWebView::Blank).
    void Blank();

    CSkinHtmlCtrl* m_pHtmlMonitor = nullptr;

protected:
    static const MessageMap* GetThisMessageMap();
    const MessageMap* GetMessageMap() const override;
    int OnCreate(CREATESTRUCT* lpCreateStruct);
};
