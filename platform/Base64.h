#pragma once

#include <optional>
#include <string>
#include <string_view>

// Base64 with the standard alphabet and "=" padding (RFC 4648).
std::string Base64Encode(std::string_view bytes);

// Decodes only the canonical form that Base64Encode writes: a multiple of four
// characters of the alphabet, padding only at the end, unused bits zero, no
// blanks or line breaks. Anything else gives nothing.
std::optional<std::string> Base64Decode(std::string_view text);
