#pragma once

#include <string_view>

// The marks that open a protected text, one per kind of protection. Both
// builds know both marks, so a settings file carried from one system to the
// other is recognised as protected there (and unreadable), never taken for a
// plain password.
inline constexpr std::string_view kSodiumMark = "enc1:";     // libsodium under a per-user key file (Linux)
inline constexpr std::string_view kWindowsMark = "dpapi1:";  // the Windows per-user data protection
