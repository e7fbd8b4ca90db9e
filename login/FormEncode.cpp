/*
 * Builds the encoded text in one pass, escaping byte by byte.
 */
#include "login/FormEncode.h"

namespace {

bool isKeptAsIs(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' || c == '-'
           || c == '.' || c == '_';
}

}  // namespace

std::string FormEncode(const std::string& strValue)
{
    static const char hexDigits[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(strValue.size() * 3);
    for (char ch : strValue) {
        // A plain char may be negative, which would make the shift below index outside the digit
        // table.
        const auto c = static_cast<unsigned char>(ch);
        if (isKeptAsIs(c)) {
            encoded += ch;
        } else if (c == ' ') {
            encoded += '+';
        } else {
            encoded += '%';
            // High half first: byte 0xE9 gives digits 14 and 9, so "%E9".
            encoded += hexDigits[c >> 4];
            encoded += hexDigits[c & 0x0F];
        }
    }
    return encoded;
}
