#pragma once

#include "DemoAccounts.h"

#include <httplib.h>

// The GPS tracking application: its automatic login page takes the tracking
// credentials from the query ("uName", "uPass") and shows the demo trucks'
// positions on a small drawn map.
class CTrackingSite
{
public:
    static constexpr const char* kLoginPath = "/trakora/trakweb/jsp/AutomaticLogin.jsp";

    explicit CTrackingSite(const CDemoAccounts& accounts);

    void Register(httplib::Server& server);

private:
    void AutomaticLogin(const httplib::Request& request, httplib::Response& response) const;

    const CDemoAccounts& m_accounts;
};
