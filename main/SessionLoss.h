#pragma once

#include "app/LoginFields.h"
#include "app/SessionRecord.h"
#include "skin/windows/WinDefs.h"

#include <json/value.h>

#include <string>

// What the main window does when the server has dropped the session behind a
// module page (the page answered 401 or 403, or the server sent its login page
// instead), worked out without a window.

enum class ESessionLossStep {
    Ignore,          // no login of ours is behind the page: nothing to do
    ShowServerPage,  // a login after a lost session was made already: the server's page stays
    LogInAgain,      // the remembered password logs in again by itself
    AskForLogin,     // the login window, showing what the server said
};

// bLoggedIn: the main window's login succeeded and no login runs now.
// bLoggedInSinceLoss: a login after a lost session was made and the user has
// opened no module since, so the page the new session loaded is refused too.
// bRememberedFits: RememberedLoginFits.
ESessionLossStep DecideSessionLoss(bool bLoggedIn, bool bLoggedInSinceLoss, bool bRememberedFits);

// Whether the login remembered in Setting.ini (as ReadSettings reads it, with
// the user type it read) can log the session's user in again: a remembered,
// non-empty password, and the same server entry, user type and name as the
// session's.
bool RememberedLoginFits(const CLoginFields& remembered, int nRememberedType, const CSessionRecord& session);

// Whether the new login is the same user on the same server, so the window
// may go on where it was; anyone else starts afresh, as after a logout.
bool SameUser(const CSessionRecord& before, const CSessionRecord& after);

// The page to load again after the new login: the page that was lost, unless
// what was lost is the login page itself (the server sent it instead of the
// module's page), then the module's page strModuleUrl. Addresses are compared
// without their query and fragment.
std::string PageToReload(const std::string& strLostUrl, const std::string& strLoginUrl,
                         const std::string& strModuleUrl);

// The module to show after the new login: nWasOn (a module button, 0 for none)
// when the new reply still permits it, otherwise the first module it permits:
// for an ordinary user the first permitted of its role (PlanMenuByRole), for
// an administrator the first of the fixed row. 0 when there is none.
UINT ModuleAfterLogin(UINT nWasOn, int nUserType, const Json::Value& role);

// What the login window shows of the server's page: its text, blanks around
// it dropped; a fixed text when the page says nothing.
std::string SessionLossNotice(const std::string& strServerText);
