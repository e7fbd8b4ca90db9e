#pragma once

#include "app/LoginFields.h"
#include "app/SessionRecord.h"
#include "main/HtmlWndCtrl.h"
#include "main/MenuLayout.h"
#include "skin/windows/UIWnd.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class CMonitorWnd;
class CSkinButton;
class CSkinStatic;

// The application's top-level window, built from the skin window IDW_MAIN. It
// carries the session record for the whole run, runs the login while it is
// created, and shows the user's modules in its browser control or, for the
// position module, in its monitor window.
class CMainWnd : public CUIWnd, public CSessionRecord
{
public:
    CMainWnd();
    ~CMainWnd() override;

    void InitSkinWndID() override;
    // The login window comes first: the controls are made while it waits.
    bool DefersSkinControls() const override { return true; }

    // Module navigation.
    void OpenModulePage(const std::string& strPath);
    void OpenPositionModule();
    // Module menu layout.
    void HideModuleMenu();
    void LayOutMenuByRole();
    void LayOutAdministratorMenu();
    // The browser control's report that the server dropped the session behind
    // a module page (main/MainWndSession.cpp): logs in again or asks for a
    // login, then goes back to the module.
    void OnSessionLost(const std::string& strUrl, const std::string& strServerText);

    CHtmlWndCtrl m_wndBrowser;
    std::unique_ptr<CMonitorWnd> m_pMonitorWnd;
    bool m_bCreated = false;
    bool m_bMonitorNavigated = false;
    bool m_bMenuLaidOut = false;

protected:
    static const MessageMap* GetThisMessageMap();
    const MessageMap* GetMessageMap() const override;

    int OnCreate(CREATESTRUCT* lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    void OnDestroy();
    void OnLogout();

private:
    // Makes the controls (once) and finds those the window works with.
    void MakeControls();
    void FindControls();
    CSkinButton* ModuleButton(UINT nID) const;
    QRect ContentRect() const;
    void CreateBrowserControl();
    void ShowUserName();
    void BlankContent();
    void ShowSeparator(int nSeparator, bool bShow);
    void CheckModule(CSkinButton* pButton);
    // Puts the login's row into its slots, the separators after them, on the
    // window's present width (the kit's own layout on resize would put the
    // buttons back at their skin places).
    void PlaceModuleRow();
    // After a login at a logout, or by someone else after a lost session:
    // the new user's row and first module.
    void LayOutForNewLogin();

    // A lost session (main/MainWndSession.cpp).
    void WatchSessionLoss();
    std::string LoginPageUrl() const;
    void ReactToSessionLoss();
    void LogInAgainByItself(const CLoginFields& remembered, CSessionRecord next, const std::string& strNotice,
                            const std::string& strReload);
    void AskForLoginAfterLoss(const std::string& strNotice, const std::string& strReload);
    void GoBackAfterLogin(UINT nWasOn, const std::string& strReload);
    UINT CheckedModule() const;

    CSkinButton* m_pBtnMin = nullptr;
    CSkinButton* m_pChkMax = nullptr;
    CSkinButton* m_pBtnClose = nullptr;
    std::array<CSkinButton*, 11> m_modules{};  // by administrator slot
    QWidget* m_pHtmlInfo = nullptr;            // placeholder of the content area
    CSkinButton* m_pBtnLogout = nullptr;
    QSize m_sizeModule;                        // a module button's skin size
    std::vector<CMenuPlan::CPlacement> m_row;  // the login's row, in placing order

    // A lost session: what the browser control reported, waiting for the
    // event loop (the report comes from inside the engine's signal, where no
    // nested loop may run); whether a login runs now; and whether a login
    // after a lost session was made and the user has opened no module since,
    // so that a new session refused too leaves the server's page.
    std::string m_strLostUrl;
    std::string m_strLostText;
    bool m_bSessionLossQueued = false;
    bool m_bLoginRunning = false;
    bool m_bLoggedInSinceLoss = false;
};
