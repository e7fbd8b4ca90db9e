#pragma once

#include <optional>
#include <string>

// Per-user protection of small secrets (the remembered password): authenticated
// encryption under a random key that only the user can read. The key lies in
// the user's data directory, in a folder of the application that only its owner
// may enter (0700), in a file that only its owner may read (0600). Another
// user's or a damaged protected text never unprotects to anything.
//
// The protected text is "enc1:" followed by the base64 of nonce and ciphertext,
// so it cannot be taken for a plain password.

// Protects plain; nothing when no key could be read or made.
std::optional<std::string> ProtectText(const std::string& strPlain);

// The plain text of a protected text; nothing when the text is not protected,
// is damaged, or was protected under another key.
std::optional<std::string> UnprotectText(const std::string& strProtected);

// Whether the text carries the protected form's mark.
bool IsProtectedText(const std::string& strText);

// The directory that holds the key; by default the application's folder in the
// user's data directory. Tests point it elsewhere; an empty path restores the
// default.
std::string ProtectionKeyDirectory();
void SetProtectionKeyDirectory(const std::string& strDirectory);
