#pragma once

#include "app/LoginFields.h"
#include "app/SessionRecord.h"

#include <string>

// Setting.ini: section "Setting" holds the login values of the last submit
// (read and written), section "URL" the page path of the login page and of
// every module (read only).

// The settings file's path: "Setting.ini" in the executable's directory when
// that directory can be written and the file there is not read-only, otherwise
// the user's own copy (SettingsLocation.h).
std::string SettingsFilePath();

// Reads both sections into the login window's fields and the session record.
// Missing file, section or key gives empty texts and 0. "UserPsw" in protected
// form is unprotected (empty when that fails, also for a value protected on the
// other system); any other value is taken as a plain password. "CodePage" goes
// to the session record. Values are read in the file's code page
// (SettingsCodePage.h) and kept as UTF-8.
void ReadSettings(const std::string& strIniPath, CLoginFields& login, CSessionRecord& session);

// Writes the login values to section "Setting" in the order Server, UserName,
// UserPsw, BaoCun, UserType, in the file's code page (a value it cannot hold is
// written empty and the call returns false); the password only in protected form and only when
// it is to be remembered (otherwise "UserPsw" stays, empty). Every other line
// of the file stays as it was; a missing file is created. Returns false when
// the file could not be read or replaced (it is then left as it was) or a
// value could not be stored as a single line; callers may ignore it.
bool WriteSettings(const std::string& strIniPath, const CLoginFields& login, const CSessionRecord& session);
