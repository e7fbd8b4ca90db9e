#pragma once

#include <string>

// A server entry as the login window takes it and Setting.ini keeps it: a host
// with an optional port ("10.0.0.5:8080"), optionally led by "http://" or
// "https://" (in any case). An entry without a scheme is served over HTTP.
struct CServerEntry
{
    bool m_bHttps = false;
    std::string m_strAuthority;  // what follows the scheme, as typed: host, optionally ":port"
};

CServerEntry SplitServerEntry(const std::string& strEntry);

// The address every page of the server is joined to: "http://" or "https://"
// followed by the entry's authority ("https://h:8443" for "HTTPS://h:8443",
// "http://h" for both "h" and "http://h").
std::string ServerBaseUrl(const std::string& strEntry);
