#pragma once

#include <optional>
#include <string>

// A module page's address: "http://" + server + path, joined as they are.
std::string ComposeModuleUrl(const std::string& strServer, const std::string& strPath);

// The host part of a server address: without a ":port" suffix; an IPv6
// literal keeps its brackets ("[::1]:8080" gives "[::1]").
std::string ServerHost(const std::string& strServer);

// The tracking application's auto-login address on port 89 of the server's
// host, with the user name and password form-encoded and a number that only
// makes the address differ between loads.
std::string ComposePositionUrl(const std::string& strServer, const std::string& strUserName,
                               const std::string& strPassword, int nRandom);

// The same address with user name and password in the servers' code page
// (platform/CodePage.h); nothing when either holds a character that code page
// cannot represent.
std::optional<std::string> ComposePositionUrlInCodePage(const std::string& strServer, const std::string& strUserName,
                                                        const std::string& strPassword, int nRandom, int nCodePage);
