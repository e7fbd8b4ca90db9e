#pragma once

#include <string>

// The user's directory for a program's state that is kept between runs but is
// neither configuration nor data (logs): $XDG_STATE_HOME, else ~/.local/state,
// on Linux; %LOCALAPPDATA% on Windows. UTF-8; empty when none can be found.
std::string UserStateDirectory();
