#pragma once

#include <optional>
#include <string>

// Per-user protection of small secrets (the remembered password). Another
// user's or a damaged protected text never unprotects to anything.
//
// Linux: authenticated encryption (libsodium) under a random key that only the
// user can read. The key lies in the user's data directory, in a folder of the
// application that only its owner may enter (0700), in a file that only its
// owner may read (0600). The protected text is "enc1:" followed by the base64
// of nonce and ciphertext.
//
// Windows: the system's per-user data protection (CryptProtectData, no user
// interface, with the application's name as extra entropy). The protected text
// is "dpapi1:" followed by the base64 of the system's blob.
//
// Either mark makes a text protected on both systems, so that it is never taken
// for a plain password; a text of the other system's mark does not unprotect.

// Protects plain; nothing when no key could be read or made.
std::optional<std::string> ProtectText(const std::string& strPlain);

// The plain text of a protected text; nothing when the text is not protected,
// is damaged, or was protected under another key.
std::optional<std::string> UnprotectText(const std::string& strProtected);

// Whether the text carries either protected form's mark.
bool IsProtectedText(const std::string& strText);

// The password a stored value stands for: a protected text gives its plain text,
// or nothing at all (empty) when it does not unprotect here (damaged, another
// user's, or protected on the other system); any other value is a plain password.
std::string RememberedPassword(const std::string& strStored);

// The directory that holds the key (Linux); by default the application's folder
// in the user's data directory. Tests point it elsewhere; an empty path restores
// the default. On Windows the system keeps the key: the directory is only
// remembered and is empty by default.
std::string ProtectionKeyDirectory();
void SetProtectionKeyDirectory(const std::string& strDirectory);
