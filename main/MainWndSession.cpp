// The main window's answer to a lost session: the server has dropped the
// session behind a module page (the browser control reports a 401 or 403, or
// the server's login page in its place). With the password remembered the
// window logs in again by itself, otherwise it asks for a login with the
// server's words; then it goes back to the module the user was on. Only one
// such login follows a loss: a new session refused too leaves the server's
// own page until the user opens a module again.

#include "main/MainWnd.h"

#include "app/Modules.h"
#include "app/Settings.h"
#include "app/SupportLog.h"
#include "login/LoginPost.h"
#include "login/LoginReply.h"
#include "login/LoginUrls.h"
#include "login/LoginWnd.h"
#include "main/SessionLoss.h"
#include "skin/controls/SkinButton.h"

#include <QTimer>

#include <utility>

void CMainWnd::WatchSessionLoss()
{
    // The browser control tells a lost session by the page's status, or by
    // the server's login page (given after each login) in the module's place.
    m_wndBrowser.SetSessionLostHandler(
        [this](const std::string& strUrl, const std::string& strServerText) { OnSessionLost(strUrl, strServerText); });
}

std::string CMainWnd::LoginPageUrl() const
{
    // The login page's path is the login window's, read from Setting.ini; the
    // server is the session's.
    CLoginFields login;
    CSessionRecord settings;
    ReadSettings(SettingsFilePath(), login, settings);
    login.m_strServerAddr = m_strServer;
    return ComposeLoginUrl(login);
}

void CMainWnd::OnSessionLost(const std::string& strUrl, const std::string& strServerText)
{
    // The report comes from within the engine's signal: the login post and the
    // login window run their own event loops, so they wait for the window's.
    m_strLostUrl = strUrl;
    m_strLostText = strServerText;
    if (m_bSessionLossQueued || !GetSafeHwnd())
        return;
    m_bSessionLossQueued = true;
    QTimer::singleShot(0, GetSafeHwnd(), [this] { ReactToSessionLoss(); });
}

void CMainWnd::ReactToSessionLoss()
{
    m_bSessionLossQueued = false;
    const std::string strLostUrl = std::exchange(m_strLostUrl, std::string());
    const std::string strNotice = SessionLossNotice(std::exchange(m_strLostText, std::string()));

    // Setting.ini is read as a login window reads it, for the remembered
    // login. The login page the server sent in a module's place is not the
    // page to load again.
    CLoginFields remembered;
    CSessionRecord next = *this;
    ReadSettings(SettingsFilePath(), remembered, next);
    const std::string strReload = PageToReload(strLostUrl, LoginPageUrl(), m_strUrl);

    const ESessionLossStep step = DecideSessionLoss(m_bCreated && !m_bLoginRunning, m_bLoggedInSinceLoss,
                                                    RememberedLoginFits(remembered, next.m_nUserType, *this));
    const char* pszStep = step == ESessionLossStep::Ignore ? "ignored, no login is behind it"
                          : step == ESessionLossStep::ShowServerPage
                              ? "the new session is refused too, the server's page stays"
                          : step == ESessionLossStep::LogInAgain ? "logging in again with the remembered password"
                                                                 : "asking for a login";
    SupportLog("session lost at " + LoggableUrl(strLostUrl) + ": " + pszStep);
    if (step == ESessionLossStep::LogInAgain)
        LogInAgainByItself(remembered, std::move(next), strNotice, strReload);
    else if (step == ESessionLossStep::AskForLogin)
        AskForLoginAfterLoss(strNotice, strReload);
}

void CMainWnd::LogInAgainByItself(const CLoginFields& remembered, CSessionRecord next, const std::string& strNotice,
                                  const std::string& strReload)
{
    const UINT nWasOn = CheckedModule();
    m_bLoginRunning = true;
    std::string strLibraryProblem;
    const std::optional<std::string> reply =
        PostLoginForm(remembered, next, GetSafeHwnd(), m_pBtnClose, &strLibraryProblem);
    const CLoginOutcome outcome =
        ApplyLoginReplyData(reply.has_value(), reply.value_or(std::string()), remembered, next);
    m_bLoginRunning = false;
    if (!strLibraryProblem.empty()) {
        // Nothing could be sent: the login window says why.
        AskForLoginAfterLoss(kNetworkUnusableText, strReload);
        return;
    }
    if (reply)
        SupportLog(outcome.m_bAccepted ? "login accepted" : "login refused by the server");
    if (!outcome.m_bAccepted) {
        // The remembered login no longer works (or the server cannot be
        // reached): the user logs in, told why.
        AskForLoginAfterLoss(outcome.m_strError.empty() ? strNotice : outcome.m_strError, strReload);
        return;
    }
    static_cast<CSessionRecord&>(*this) = std::move(next);
    GoBackAfterLogin(nWasOn, strReload);
}

void CMainWnd::AskForLoginAfterLoss(const std::string& strNotice, const std::string& strReload)
{
    const CSessionRecord before = *this;
    const UINT nWasOn = CheckedModule();
    int nResult = 0;
    m_bLoginRunning = true;
    {
        CLoginWnd login(*this, strNotice);
        nResult = login.RunModal();
        if (nResult == 1)
            m_wndBrowser.SetLoginPageUrl(ComposeLoginUrl(login));
    }
    m_bLoginRunning = false;
    if (!IsWindow())
        return;
    if (nResult != 1) {
        // Given up: the window stays with the server's page and what the
        // session record held (the login window read Setting.ini into it).
        static_cast<CSessionRecord&>(*this) = before;
        return;
    }
    if (!SameUser(before, *this)) {
        // Someone else logged in: nothing of the user before is kept, as at a
        // logout, and the new user starts at their first module.
        m_bMonitorNavigated = false;
        m_bMenuLaidOut = false;
        BlankContent();
        LayOutForNewLogin();
        m_bLoggedInSinceLoss = true;
        return;
    }
    GoBackAfterLogin(nWasOn, strReload);
}

void CMainWnd::GoBackAfterLogin(UINT nWasOn, const std::string& strReload)
{
    const UINT nOpen = ModuleAfterLogin(nWasOn, m_nUserType, m_jsonRole);
    // The row follows the new reply's permissions; the layout itself opens
    // nothing. An administrator's row is fixed.
    if (m_nUserType == 0) {
        m_bMenuLaidOut = true;
        HideModuleMenu();
        LayOutMenuByRole();
    }
    CheckModule(ModuleButton(nOpen));
    if (nOpen == 0) {
        // The new reply permits no module: nothing of the old one stays shown.
        BlankContent();
    } else if (nOpen != nWasOn) {
        SendMessage(WM_COMMAND, MAKEWPARAM(nOpen, BN_CLICKED));
    } else if (nOpen != IDC_RAD_MENU_WEIZHI) {
        // The tracking application keeps its own login; a page module's page
        // is loaded again in the new session.
        m_wndBrowser.Navigate2(strReload);
    }
    SupportLog(nOpen == 0 ? std::string("after the new login: no module permitted")
                          : "after the new login: " + std::string(nOpen == nWasOn ? "back to" : "now on") + " module "
                                + std::to_string(nOpen));
    m_bLoggedInSinceLoss = true;
}

UINT CMainWnd::CheckedModule() const
{
    for (std::size_t i = 0; i < m_modules.size(); ++i)
        if (m_modules[i] && m_modules[i]->isChecked())
            return ModuleInAdminSlot(static_cast<int>(i)).nButtonID;
    return 0;
}
