#pragma once

#include <optional>
#include <span>
#include <string_view>

// The named choices a skin property can take. Each set is known by the skin
// tools' number for it (11 to 34); each name stands for a number.
struct CChoice
{
    int nValue;
    std::string_view name;
};

// Set numbers of the properties the kit reads.
inline constexpr int kChoiceBkImageResizeMode = 11;
inline constexpr int kChoiceLayoutHorizontal = 12;
inline constexpr int kChoiceLayoutVertical = 13;
inline constexpr int kChoiceTextAlignHorizontal = 14;
inline constexpr int kChoiceTextAlignVertical = 15;
inline constexpr int kChoiceForegroundHorizontal = 16;
inline constexpr int kChoiceForegroundVertical = 17;
inline constexpr int kChoiceButtonType = 18;
inline constexpr int kChoiceCheckBoxType = 19;
inline constexpr int kChoiceWindowType = 20;
inline constexpr int kChoiceComboStyle = 21;
inline constexpr int kChoiceAlphaFormat = 31;

// The names of a set in number order; empty for a number that is no set.
std::span<const CChoice> ChoiceSet(int nSet);

// The number a name stands for in a set, compared without regard to case;
// nothing when the set has no such name.
std::optional<int> MatchChoice(int nSet, std::string_view text);

// The name of a number in a set; empty when the set has no such number.
std::string_view ChoiceName(int nSet, int nValue);
