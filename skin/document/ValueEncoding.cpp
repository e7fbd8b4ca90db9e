/*
 * Reads attribute text into numbers, colours, truth values and face names. leadingMagnitude reads
 * bare digits in a given base, and parseSigned wraps it with white space, a sign and the clamp to
 * int. The integer readers build on parseSigned, while ParseColor calls leadingMagnitude directly,
 * so that a sign is refused and values above INT_MAX survive. The functions share no state.
 */
#include "skin/document/ValueEncoding.h"

#include <QString>

#include <cctype>
#include <climits>

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view skipSpace(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && isSpace(text[i]))
        ++i;
    return text.substr(i);
}

int digitValue(char c, int nBase)
{
    int n = -1;
    if (c >= '0' && c <= '9')
        n = c - '0';
    else if (c >= 'a' && c <= 'f')
        n = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        n = c - 'A' + 10;
    // Letters count as digits in either base until this test: 'a' is 10, which base 16 keeps and
    // base 10 turns into -1.
    return n < nBase ? n : -1;
}

// The digits at the start of text in base nBase, saturated at 2^40 so that any
// length of digits stays within range; nothing when text starts with no digit.
std::optional<long long> leadingMagnitude(std::string_view text, int nBase)
{
    constexpr long long kCap = 1LL << 40;
    long long n = 0;
    size_t i = 0;
    for (; i < text.size(); ++i) {
        const int d = digitValue(text[i], nBase);
        if (d < 0)
            break;
        // Testing before multiplying keeps the product below 2^44 in base 16. One step may
        // overshoot kCap, but either result is beyond 32 bits, so the callers' range checks still
        // see it as too large.
        n = n < kCap ? n * nBase + d : kCap;
    }
    if (i == 0)
        return std::nullopt;
    return n;
}

std::optional<int> parseSigned(std::string_view text, int nBase)
{
    text = skipSpace(text);
    bool bNegative = false;
    // Only one sign is taken, and digits must follow it directly: "+-5" and "- 5" give nothing.
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        bNegative = text[0] == '-';
        text.remove_prefix(1);
    }
    const auto magnitude = leadingMagnitude(text, nBase);
    if (!magnitude)
        return std::nullopt;
    const long long n = bNegative ? -*magnitude : *magnitude;
    if (n > INT_MAX)
        return INT_MAX;
    if (n < INT_MIN)
        return INT_MIN;
    return static_cast<int>(n);
}

bool startsWithHexPrefix(std::string_view text)
{
    return text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

}  // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    // std::tolower is undefined for negative values other than EOF, so bytes above 127 must pass
    // through unsigned char.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool ParseBool(std::string_view text)
{
    // White space is not skipped here, so " false" is true.
    return !(EqualsIgnoringCase(text, "false") || text == "0");
}

std::optional<int> ParseInt(std::string_view text)
{
    return parseSigned(text, 10);
}

int ParseIntOrZero(std::string_view text)
{
    return parseSigned(text, 10).value_or(0);
}

std::optional<int> ParseRectNumber(std::string_view text)
{
    text = skipSpace(text);
    // The prefix is looked for before any sign, so "-0x10" is read as decimal and stops at the x,
    // giving 0.
    if (startsWithHexPrefix(text))
        return parseSigned(text.substr(2), 16);
    return parseSigned(text, 10);
}

std::optional<std::pair<int, int>> ParseNumberPair(std::string_view text)
{
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    // The second part runs to the end of the text, so "1,2,3" gives 1 and 2.
    const auto first = ParseRectNumber(text.substr(0, comma));
    const auto second = ParseRectNumber(text.substr(comma + 1));
    if (!first || !second)
        return std::nullopt;
    return std::pair{*first, *second};
}

std::optional<COLORREF> ParseColor(std::string_view text)
{
    text = skipSpace(text);
    int nBase = 10;
    if (!text.empty() && text[0] == '#') {
        text.remove_prefix(1);
        nBase = 16;
    } else if (startsWithHexPrefix(text)) {
        text.remove_prefix(2);
        nBase = 16;
    }
    const auto magnitude = leadingMagnitude(text, nBase);
    if (!magnitude || *magnitude > 0xFFFFFFFFLL)
        return std::nullopt;
    return static_cast<COLORREF>(*magnitude);
}

std::optional<std::uint8_t> ParseByte(std::string_view text)
{
    const auto n = ParseInt(text);
    // Out-of-range numbers are refused, not clamped: 256 gives nothing.
    if (!n || *n < 0 || *n > 255)
        return std::nullopt;
    return static_cast<std::uint8_t>(*n);
}

std::string CutFaceName(std::string_view text)
{
    const QString face = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // Count characters, not UTF-16 units, so that a pair is never split.
    qsizetype nUnits = 0;
    // A high surrogate in last place counts as one unit, which keeps nUnits within the text.
    for (int nChars = 0; nUnits < face.size() && nChars < kMaxFaceNameChars; ++nChars)
        nUnits += face.at(nUnits).isHighSurrogate() && nUnits + 1 < face.size() ? 2 : 1;
    return face.left(nUnits).toStdString();
}
