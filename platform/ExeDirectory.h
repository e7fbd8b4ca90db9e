#pragma once

#include <string>

// The directory of the running executable, without a trailing separator.
// Setting.ini and error.htm lie there.
std::string GetExeDirectory();
