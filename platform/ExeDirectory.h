#pragma once

#include <string>

// The directory of the running executable, without a trailing separator, in
// UTF-8 like every path in the program (on Windows from the system's wide-character
// path, so long paths and any characters are kept). Setting.ini and error.htm
// lie there.
std::string GetExeDirectory();

// Tests that run several clients' worth of settings side by side point this at
// a directory of their own; an empty path restores the executable's.
void SetExeDirectoryOverride(const std::string& strDir);
