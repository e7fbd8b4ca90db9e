#pragma once

#include "DemoAccounts.h"
#include "DemoSite.h"
#include "FaultFile.h"
#include "SessionTable.h"

#include <httplib.h>

// The operator's web system: the login page, which answers the client's form
// post with the JSON login reply and opens a session, and one page per module,
// shown only to a browser that carries a session cookie.
class COperatorSite
{
public:
    // Module pages answer the faults' status while it asks for one.
    COperatorSite(const CDemoAccounts& accounts, const CDemoSite& site, CSessionTable& sessions, CFaultFile& faults);

    void Register(httplib::Server& server);

private:
    void Login(const httplib::Request& request, httplib::Response& response);
    void ModulePage(const httplib::Request& request, httplib::Response& response);

    const CDemoAccounts& m_accounts;
    const CDemoSite& m_site;
    CSessionTable& m_sessions;
    CFaultFile& m_faults;
};
