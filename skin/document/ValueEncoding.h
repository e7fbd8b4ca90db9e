#pragma once

#include "skin/document/SkinValues.h"

#include <optional>
#include <string>
#include <string_view>

// How the attribute texts of a skin document become values. Every function
// returns nothing where the text holds no usable value, and the caller then
// keeps the property's default.
//
// Numbers are read as the C library's conversions read them: leading white
// space and a sign are accepted, digits are taken up to the first character
// that is not one ("12px" is 12, "0700" is 700), and a value beyond 32 bits
// stops at the largest or smallest 32-bit number. A text that does not begin
// with a number gives nothing.

// "false" or "0", in any case, is false; any other text, "no" and "" included,
// is true.
bool ParseBool(std::string_view text);

// A signed decimal number.
std::optional<int> ParseInt(std::string_view text);

// A signed decimal number, or 0 when the text does not begin with one, as the C
// library's decimal conversion gives it.
int ParseIntOrZero(std::string_view text);

// A number of a rectangle: hexadecimal after a leading "0x", decimal otherwise.
std::optional<int> ParseRectNumber(std::string_view text);

// Two rectangle numbers separated by a comma ("1000,650"). Nothing when either
// is not a number.
std::optional<std::pair<int, int>> ParseNumberPair(std::string_view text);

// A colour 0x00BBGGRR: "#" and hexadecimal digits, "0x" and hexadecimal
// digits, or an unsigned decimal number ("#000080FF", "0x000080FF" and
// "33023" are the same orange). Nothing for a negative or a value beyond 32 bits.
std::optional<COLORREF> ParseColor(std::string_view text);

// A byte field of a logical font: a decimal number from 0 to 255.
std::optional<std::uint8_t> ParseByte(std::string_view text);

// A face name cut to the 31 characters the font record holds.
std::string CutFaceName(std::string_view text);

// Whether two texts are equal when ASCII letters are compared without regard
// to case, as the skin compares boolean and choice names.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
