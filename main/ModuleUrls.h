#pragma once

#include <optional>
#include <string>

// Every address here is made from the server entry by ParseServerEntry's rule
// (app/ServerEntry.h), the one the login post follows, so the pages go to the
// server the user logged in to. An entry that rule refuses gives no address:
// an empty string, or nothing.

// A module page's address: the server's base address (ServerBaseUrl, so over
// HTTPS for an entry led by "https://") + path, joined as they are.
std::string ComposeModuleUrl(const std::string& strServer, const std::string& strPath);

// The host part of a server entry: without its scheme and without a ":port"
// suffix; an IPv6 literal keeps its brackets ("https://[::1]:8443" gives "[::1]").
std::string ServerHost(const std::string& strEntry);

// The tracking application's auto-login address on port 89 of the server's
// host, with the user name and password form-encoded and a number that only
// makes the address differ between loads. The tracking application is a
// service of its own, on plain HTTP at port 89, whatever the scheme and port of
// the server entry.
std::string ComposePositionUrl(const std::string& strServer, const std::string& strUserName,
                               const std::string& strPassword, int nRandom);

// The same address with user name and password in the servers' code page
// (platform/CodePage.h); nothing when either holds a character that code page
// cannot represent, or when the entry is refused.
std::optional<std::string> ComposePositionUrlInCodePage(const std::string& strServer, const std::string& strUserName,
                                                        const std::string& strPassword, int nRandom, int nCodePage);
