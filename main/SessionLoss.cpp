/*
 * Works out, from plain values and without any state of its own, what follows a lost session.
 * DecideSessionLoss picks the step, taking the result of RememberedLoginFits as its last argument.
 * The other functions serve what comes after: SameUser compares the old session with the new one,
 * PageToReload and ModuleAfterLogin choose where to go on, and SessionLossNotice gives the text to
 * show.
 */
#include "main/SessionLoss.h"

#include "app/Modules.h"
#include "main/MenuLayout.h"

#include <QUrl>

#include <algorithm>

namespace {
// Shown when the server's page has no text of its own (an empty 401, say).
constexpr char kSessionLostText[] = "会话已失效，请重新登录";

QUrl withoutQuery(const std::string& strUrl)
{
    return QUrl(QString::fromStdString(strUrl)).adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment);
}

const CModule* moduleOfButton(UINT nButtonID)
{
    for (const CModule& module : kModules)
        if (module.nButtonID == nButtonID)
            return &module;
    return nullptr;
}
}  // namespace

ESessionLossStep DecideSessionLoss(bool bLoggedIn, bool bLoggedInSinceLoss, bool bRememberedFits)
{
    if (!bLoggedIn)
        return ESessionLossStep::Ignore;
    // Tested before the remembered password: if the new session is refused as well, logging in
    // again by itself could repeat without end.
    if (bLoggedInSinceLoss)
        return ESessionLossStep::ShowServerPage;
    return bRememberedFits ? ESessionLossStep::LogInAgain : ESessionLossStep::AskForLogin;
}

bool RememberedLoginFits(const CLoginFields& remembered, int nRememberedType, const CSessionRecord& session)
{
    // An ordinary user's session keeps the typed name in m_strLoginName, an
    // administrator's in m_strUserName (the reply's tracking name takes
    // m_strUserName for ordinary users).
    const std::string& strSessionUser = session.m_nUserType == 0 ? session.m_strLoginName : session.m_strUserName;
    return remembered.m_nSavePassword != 0 && !remembered.m_strPassword.empty()
           && remembered.m_strServerAddr == session.m_strServer && nRememberedType == session.m_nUserType
           && remembered.m_strUser == strSessionUser;
}

bool SameUser(const CSessionRecord& before, const CSessionRecord& after)
{
    const auto name = [](const CSessionRecord& s) { return s.m_nUserType == 0 ? s.m_strLoginName : s.m_strUserName; };
    return before.m_strServer == after.m_strServer && before.m_nUserType == after.m_nUserType
           && name(before) == name(after);
}

std::string PageToReload(const std::string& strLostUrl, const std::string& strLoginUrl, const std::string& strModuleUrl)
{
    if (strLostUrl.empty() || (!strLoginUrl.empty() && withoutQuery(strLostUrl) == withoutQuery(strLoginUrl)))
        return strModuleUrl;
    return strLostUrl;
}

UINT ModuleAfterLogin(UINT nWasOn, int nUserType, const Json::Value& role)
{
    if (nUserType != 0) {
        const CModule* pWasOn = moduleOfButton(nWasOn);
        // The role is not consulted for an administrator. A button that kModules does not hold
        // gives null here and falls back to the first slot.
        return pWasOn && pWasOn->bAdminUsable ? nWasOn : ModuleInAdminSlot(0).nButtonID;
    }
    const CMenuPlan plan = PlanMenuByRole(role, false);
    const bool bPermitted = std::any_of(plan.placements.begin(), plan.placements.end(),
                                        [nWasOn](const CMenuPlan::CPlacement& p) { return p.nButtonID == nWasOn; });
    return nWasOn != 0 && bPermitted ? nWasOn : plan.nOpenButtonID;
}

std::string SessionLossNotice(const std::string& strServerText)
{
    const std::size_t nFirst = strServerText.find_first_not_of(" \t\r\n\f\v");
    if (nFirst == std::string::npos)
        return kSessionLostText;
    // At least one non-blank exists here, so the second search succeeds: in "  ab " the first is 2
    // and the last 3, giving length 2.
    return strServerText.substr(nFirst, strServerText.find_last_not_of(" \t\r\n\f\v") - nFirst + 1);
}
