#pragma once

#include "app/SessionRecord.h"
#include "skin/UIWnd.h"

// The application's top-level window, built from the skin window IDW_MAIN. It
// carries the session record for the whole run.
class CMainWnd : public CUIWnd, public CSessionRecord
{
public:
    CMainWnd();
    ~CMainWnd() override;

    void InitSkinWndID() override;

    bool m_bCreated = false;
    bool m_bMonitorNavigated = false;
    bool m_bMenuLaidOut = false;

protected:
    static const MessageMap* GetThisMessageMap();
    const MessageMap* GetMessageMap() const override;

    int OnCreate(CREATESTRUCT* lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    void OnDestroy();
};
