/*
 * Holds the tables that turn the names of skin property choices into numbers and back. ChoiceSet()
 * finds a table by its set number, and both lookups walk what it returns from the front. An
 * unknown set gives an empty span, so the lookups need no check of their own: MatchChoice() then
 * returns nothing and ChoiceName() an empty name.
 */
#include "skin/document/ChoiceSets.h"

#include "skin/document/ValueEncoding.h"

#include <array>

namespace {

// This set and set 21 start at 1, so 0 has no name in them. The names are what skin text is
// compared with, so a change of spelling changes which text matches.
constexpr CChoice kSet11[] = {{1, "9Grid"}, {2, "Stretch"}, {3, "Tile"}, {4, "Center"}};
constexpr CChoice kSet12[] = {{0, "Default"},
                              {1, "Left"},
                              {2, "Right"},
                              {3, "Center"},
                              {4, "Fill"},
                              {5, "Free"},
                              {6, "Right Even Zoom Out"},
                              {7, "Keep Children Orign Aspect Ratio"},
                              {8, "Keep Children Aspect Ratio"}};
constexpr CChoice kSet13[] = {{0, "Default"},
                              {1, "Top"},
                              {2, "Bottom"},
                              {3, "Center"},
                              {4, "Fill"},
                              {5, "Free"},
                              {6, "Bottom Even Zoom Out"},
                              {7, "Keep Children Origin Aspect Ratio"},
                              {8, "Keep Children Aspect Ratio"}};
constexpr CChoice kSet14[] = {{0, "Default"}, {1, "Left"}, {2, "Right"}, {3, "Center"}};
constexpr CChoice kSet15[] = {{0, "Default"}, {1, "Top"}, {2, "Bottom"}, {3, "Center"}};
// The same word can stand for different numbers: "Center" is 0 here and in set 17 but 3 in sets 14
// and 15. A number means something only together with its set.
constexpr CChoice kSet16[] = {{0, "Center"}, {1, "Left"}, {2, "Right"}, {3, "Stretch"}};
constexpr CChoice kSet17[] = {{0, "Center"}, {1, "Top"}, {2, "Bottom"}, {3, "Stretch"}};
constexpr CChoice kSet18[] = {{0, "Normal"}, {1, "MinimizeBox"}, {2, "CloseBox"}};
constexpr CChoice kSet19[] = {{0, "Normal"}, {1, "MaximizeBox"}};
constexpr CChoice kSet20[] = {
    {0, "Normal"}, {1, "MDI Frame"}, {2, "MDI Client"}, {3, "MDI Child Frame"}, {4, "MDI View"}};
constexpr CChoice kSet21[] = {{1, "Simple"}, {2, "DropDown"}, {3, "DropDown List"}};
// Sets 22 to 30 and 32 to 34 belong to control kinds the kit does not build;
// they are kept so that any skin's choices can be named.
constexpr CChoice kSet22[] = {{0, "Unattached"}, {1, "Left"}, {2, "Right"}};
constexpr CChoice kSet23[] = {{0, "Normal"}, {1, "Progress"}, {2, "Split Progress"}};
constexpr CChoice kSet24[] = {{0, "Icon"}, {1, "Small Icon"}, {2, "List"}, {3, "Report"}, {4, "Thumbnail"}};
constexpr CChoice kSet25[] = {{0, "Top"}, {1, "Left"}};
constexpr CChoice kSet26[] = {{0, "Unset"}, {1, "Ascending"}, {2, "Descending"}};
constexpr CChoice kSet27[] = {{0, "Short Date"}, {1, "Long Date"}, {2, "Time"}};
constexpr CChoice kSet28[] = {{0, "Image"}, {1, "Color"}};
constexpr CChoice kSet29[] = {{0, "Stretch"}, {1, "Tile"}, {2, "Clip"}};
constexpr CChoice kSet30[] = {{0, "Default"}, {1, "Specified"}};
constexpr CChoice kSet31[] = {{0, "None"}, {1, "AC_SRC_ALPHA"}};
constexpr CChoice kSet32[] = {{0, "Normal"}, {1, "Flat"}, {2, "None"}};
constexpr CChoice kSet33[] = {{0, "WestEast"}, {1, "NorthSouth"}};
constexpr CChoice kSet34[] = {{0, "PS_SOLID"},       {1, "PS_DASH"},       {2, "PS_DOT"},
                              {3, "PS_DASHDOT"},     {4, "PS_DASHDOTDOT"}, {5, "PS_NULL"},
                              {6, "PS_INSIDEFRAME"}, {7, "PS_USERSTYLE"},  {8, "PS_ALTERNATE"}};

constexpr int kFirstSet = 11;
// A table's place here is its set number less kFirstSet, so set 21 sits at index 10. The order
// must not change, and a new set belongs at the end with the array size raised; one put in the
// middle would shift every set after it.
constexpr std::array<std::span<const CChoice>, 24> kSets = {
    kSet11, kSet12, kSet13, kSet14, kSet15, kSet16, kSet17, kSet18, kSet19, kSet20, kSet21, kSet22,
    kSet23, kSet24, kSet25, kSet26, kSet27, kSet28, kSet29, kSet30, kSet31, kSet32, kSet33, kSet34,
};

}  // namespace

std::span<const CChoice> ChoiceSet(int nSet)
{
    // The index is signed so that numbers below the first set are caught too: 10 gives -1 and 35
    // gives 24, both outside 0 to 23.
    const int nIndex = nSet - kFirstSet;
    if (nIndex < 0 || nIndex >= static_cast<int>(kSets.size()))
        return {};
    return kSets[nIndex];
}

std::optional<int> MatchChoice(int nSet, std::string_view text)
{
    // MatchChoice(16, "stretch") walks past 0, 1 and 2 and returns 3. Since 0 is a real choice in
    // many sets, a missing name is reported as nullopt rather than as a number.
    for (const CChoice& choice : ChoiceSet(nSet))
        if (EqualsIgnoringCase(choice.name, text))
            return choice.nValue;
    return std::nullopt;
}

std::string_view ChoiceName(int nSet, int nValue)
{
    // The name returned views a string literal, so it stays valid for the whole run of the
    // program.
    for (const CChoice& choice : ChoiceSet(nSet))
        if (choice.nValue == nValue)
            return choice.name;
    return {};
}
