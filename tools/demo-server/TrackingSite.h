#pragma once

#include "DemoAccounts.h"
#include "FaultFile.h"

#include <httplib.h>

// The GPS tracking application: its automatic login page takes the tracking
// credentials from the query ("uName", "uPass") and shows the demo trucks'
// positions on a small drawn map.
class CTrackingSite
{
public:
    static constexpr const char* kLoginPath = "/trakora/trakweb/jsp/AutomaticLogin.jsp";

    // The page answers the faults' status while it asks for one.
    CTrackingSite(const CDemoAccounts& accounts, CFaultFile& faults);

    void Register(httplib::Server& server);

private:
    void AutomaticLogin(const httplib::Request& request, httplib::Response& response);

    const CDemoAccounts& m_accounts;
    CFaultFile& m_faults;
};
