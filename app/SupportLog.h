#pragma once

#include <string>

// A small log for support: what the client did when something went wrong, kept
// in the user's state directory (Tarvik_client/client.log). When the file
// passes kSupportLogMaxBytes it becomes client.log.1 (and that one
// client.log.2), so at most three files of that size exist. Lines are
// "YYYY-MM-DDTHH:MM:SS.mmm text". Nothing secret is written: callers pass
// addresses through LoggableUrl, and never a password or a form body.
// Writing never fails the caller: a log that cannot be written is skipped.
// Any thread may write; lines are written one at a time.

inline constexpr long long kSupportLogMaxBytes = 256 * 1024;

void SupportLog(const std::string& strText);

// The address without its query and fragment, and without any user name and
// password in it: the tracking address carries credentials in its query.
std::string LoggableUrl(const std::string& strUrl);

// The log's directory; tests point it at one of their own, an empty path
// restores the user's state directory.
std::string SupportLogDirectory();
void SetSupportLogDirectoryOverride(const std::string& strDir);
