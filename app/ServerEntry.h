#pragma once

#include <optional>
#include <string>

// A server entry as the login window takes it and Setting.ini keeps it: a host
// with an optional port, optionally led by "http://" or "https://" in any case
// ("10.0.0.5:8080", "https://ops.example.com:8443", "[::1]:8480"). An entry
// without a scheme is served over HTTP.
struct CServerEntry
{
    bool m_bHttps = false;
    // As typed: a name (UTF-8 for an international one), an IPv4 address, or an
    // IPv6 address in its brackets ("[::1]").
    std::string m_strHost;
    std::string m_strPort;  // the port's digits as typed; empty when the entry names none
};

// The one rule by which every address on the operator's server is made from an
// entry. Spaces and tabs around the entry are dropped. Nothing for an entry
// that is more or less than a host with an optional ":port" after its scheme:
// user information ('@'), a path ('/' or '\\'), a query or a fragment, blanks,
// control characters or other characters no host may hold, an empty host, a
// port that is not 1-65535 in digits, an IPv6 address without brackets, or
// brackets around anything but an IPv6 address. Addresses made from such an
// entry would not all reach the host the user sees in it: the login post would
// go to one server and the module pages to another, or nowhere.
std::optional<CServerEntry> ParseServerEntry(const std::string& strEntry);

// The address every page of the server is joined to: "http://" or "https://",
// the host and the ":port" as typed ("https://h:8443" for " HTTPS://h:8443",
// "http://h" for both "h" and "http://h"); empty for an entry ParseServerEntry
// refuses.
std::string ServerBaseUrl(const std::string& strEntry);
