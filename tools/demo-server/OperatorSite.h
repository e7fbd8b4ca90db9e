#pragma once

#include "DemoAccounts.h"
#include "DemoSite.h"
#include "SessionTable.h"

#include <httplib.h>

// The operator's web system: the login page, which answers the client's form
// post with the JSON login reply and opens a session, and one page per module,
// shown only to a browser that carries a session cookie.
class COperatorSite
{
public:
    COperatorSite(const CDemoAccounts& accounts, const CDemoSite& site);

    void Register(httplib::Server& server);

private:
    void Login(const httplib::Request& request, httplib::Response& response);
    void ModulePage(const httplib::Request& request, httplib::Response& response) const;

    const CDemoAccounts& m_accounts;
    const CDemoSite& m_site;
    CSessionTable m_sessions;
};
