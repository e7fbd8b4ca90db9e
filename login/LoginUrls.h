#pragma once

#include "app/LoginFields.h"

#include <optional>
#include <string>

// The login form post's address: the server's base address (ServerBaseUrl,
// app/ServerEntry.h) and the login page path, joined without anything between
// them. Empty for an entry ParseServerEntry refuses, so that the form is posted
// nowhere rather than to a server the entry hides or to another path.
std::string ComposeLoginUrl(const CLoginFields& login);

// The value of the form's "type" field: -1 for an ordinary user (0), otherwise
// the user type itself (1 for an administrator).
int LoginTypeValue(int nUserType);

// The login form body "userName=<name>&userPass=<password>&type=<type>", with the
// name and password form-encoded so that the body always holds exactly three
// fields whatever the user typed.
std::string ComposeLoginBody(const CLoginFields& login, int nUserType);

// The same body with name and password in the servers' code page (see
// platform/CodePage.h; kSystemCodePage for the system's narrow encoding).
// Nothing when either holds a character that code page cannot represent: the
// post must then fail rather than send other characters.
std::optional<std::string> ComposeLoginBodyInCodePage(const CLoginFields& login, int nUserType, int nCodePage);
