#pragma once

#include <string>

// Encodes a form value by the application/x-www-form-urlencoded rules, byte by
// byte: ASCII letters, digits and "*", "-", ".", "_" stay as they are, a space
// becomes "+", and every other byte becomes "%" with two upper-case hexadecimal
// digits. Multi-byte characters are thus encoded as the bytes of their narrow
// encoding.
std::string FormEncode(const std::string& strValue);
