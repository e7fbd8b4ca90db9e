#pragma once

#include <string>

// What the system reports as the running executable's directory, in UTF-8 with
// the system's separators and no trailing separator; empty when it cannot tell.
// One implementation per system (ExeDirectoryPosix.cpp, ExeDirectoryWin.cpp).
std::string SystemExeDirectory();
