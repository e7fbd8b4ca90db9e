#pragma once

#include <string>

// Where Setting.ini lives. A copy run from a folder keeps it beside the
// executable. An installed copy's directory is not writable by its users, and
// an operator who marks the file read-only means that users must not change
// it: in both cases each user has a file of their own in their configuration
// directory, made on first use as a copy of the one beside the executable (the
// operator's [URL] section comes along); later reads and writes use the user's
// file.

// The file to use, given the executable's directory, the user's configuration
// directory for the program and whether the executable's directory can be
// written. The file beside the executable is used when the directory can be
// written and the file is missing or may be written (IsFileWritable).
// When the user's file is chosen, creates the user's directory and, when the
// file is missing there, the copy; when the copy cannot be made the user's
// path is still returned (a later write creates the file there).
std::string ResolveSettingsFile(const std::string& strExeDir, const std::string& strUserDir, bool bExeDirWritable);

// Whether a file can be created in the directory: tried, not guessed from
// permission bits (an administrator, a read-only medium and access-control
// lists all decide differently).
bool IsDirectoryWritable(const std::string& strDir);

// Whether an existing file may be changed: it is not marked read-only (no write
// permission for anyone on Linux, the read-only attribute on Windows; the mark
// binds the administrator too, as Windows' attribute does) and it opens for
// writing (tried, for owners and access-control lists).
bool IsFileWritable(const std::string& strFile);

// The user's configuration directory for the program.
std::string UserSettingsDirectory();
