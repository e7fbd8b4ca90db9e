/*
 * Turns bytes into Base64 text and back, three bytes to four characters, through a 24-bit group
 * held in an unsigned. Empty input gives an empty string both ways, which in decoding is a success
 * and not a refusal.
 */
#include "platform/Base64.h"

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The character's place in kAlphabet, or -1, also for "=", so padding anywhere but the end makes
// the decoder refuse.
int sextetOf(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

}  // namespace

std::string Base64Encode(std::string_view bytes)
{
    std::string strText;
    strText.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t nHere = bytes.size() - i < 3 ? bytes.size() - i : 3;
        unsigned nGroup = 0;
        // Missing bytes count as zero: the single byte 0x4D makes the group 0x4D0000, whose first
        // two sextets are 19 and 16, giving "TQ==".
        for (std::size_t k = 0; k < 3; ++k)
            nGroup = (nGroup << 8) | (k < nHere ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        for (std::size_t k = 0; k < 4; ++k)
            strText += k <= nHere ? kAlphabet[(nGroup >> (18 - 6 * k)) & 0x3F] : '=';
    }
    return strText;
}

std::optional<std::string> Base64Decode(std::string_view text)
{
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::string strBytes;
    strBytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool bLast = i + 4 == text.size();
        std::size_t nPad = 0;
        // Padding is looked for in the last group only. "TQ==" has nPad 2 and yields one byte;
        // "TR==" leaves 0x1000 in the low 16 bits and is refused below.
        if (bLast)
            nPad = text[i + 3] != '=' ? 0 : text[i + 2] != '=' ? 1 : 2;
        unsigned nGroup = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const int nSextet = k < 4 - nPad ? sextetOf(text[i + k]) : 0;
            if (nSextet < 0)
                return std::nullopt;
            nGroup = (nGroup << 6) | static_cast<unsigned>(nSextet);
        }
        // Bits that the padding leaves over must be zero, so that each byte
        // string has exactly one text.
        if ((nPad == 1 && (nGroup & 0xFF) != 0) || (nPad == 2 && (nGroup & 0xFFFF) != 0))
            return std::nullopt;
        for (std::size_t k = 0; k < 3 - nPad; ++k)
            strBytes += static_cast<char>((nGroup >> (16 - 8 * k)) & 0xFF);
    }
    return strBytes;
}
