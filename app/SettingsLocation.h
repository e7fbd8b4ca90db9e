#pragma once

#include <string>

// Where Setting.ini lives. A copy run from a folder keeps it beside the
// executable. An installed copy's directory is not writable by its users, so
// there each user has a file of their own in their configuration directory,
// made on first use as a copy of the one beside the executable (the operator's
// [URL] section comes along); later reads and writes use the user's file.

// The file to use, given the executable's directory, the user's configuration
// directory for the program and whether the executable's directory can be
// written. Creates the user's directory and copy when they are needed and
// missing; when the copy cannot be made the user's path is still returned (a
// later write creates the file there).
std::string ResolveSettingsFile(const std::string& strExeDir, const std::string& strUserDir, bool bExeDirWritable);

// Whether a file can be created in the directory: tried, not guessed from
// permission bits (an administrator, a read-only medium and access-control
// lists all decide differently).
bool IsDirectoryWritable(const std::string& strDir);

// The user's configuration directory for the program.
std::string UserSettingsDirectory();
