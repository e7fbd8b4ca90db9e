#include "skin/drawing/RadioGroup.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Controls written as letters: r a radio, g a radio with IsGroup, c any other
// control.
std::vector<RadioGroupItem> controlsOf(const std::string& strKinds)
{
    std::vector<RadioGroupItem> controls;
    for (char ch : strKinds)
        controls.push_back({ch != 'c', ch == 'g'});
    return controls;
}

struct GroupCase
{
    std::string strKinds;
    std::vector<int> expected;
};

class RadioGroupsTest : public ::testing::TestWithParam<GroupCase>
{};

TEST_P(RadioGroupsTest, AssignsEachRadioItsGroup)
{
    EXPECT_EQ(RadioGroups(controlsOf(GetParam().strKinds)), GetParam().expected) << GetParam().strKinds;
}

INSTANTIATE_TEST_SUITE_P(Windows, RadioGroupsTest,
                         ::testing::Values(
                             // No group starts: every radio of the window in one group, whatever lies
                             // between them (the main window's eleven module radios and separators).
                             GroupCase{"crrcrcr", {-1, 0, 0, -1, 0, -1, 0}}, GroupCase{"grrgrr", {0, 0, 0, 1, 1, 1}},
                             // A group runs past other controls up to the next group start.
                             GroupCase{"grcrcgr", {0, 0, -1, 0, -1, 1, 1}},
                             // Radios before the first group start form a group of their own.
                             GroupCase{"rrgrgc", {0, 0, 1, 1, 2, -1}}, GroupCase{"ccc", {-1, -1, -1}},
                             GroupCase{"", {}}));

TEST(RadioGroupMembers, ListsTheRadiosOfTheClickedRadiosGroup)
{
    const std::vector<RadioGroupItem> controls = controlsOf("grcrgrr");
    EXPECT_EQ(RadioGroupMembers(controls, 3), (std::vector<std::size_t>{0, 1, 3}));
    EXPECT_EQ(RadioGroupMembers(controls, 5), (std::vector<std::size_t>{4, 5, 6}));
    EXPECT_TRUE(RadioGroupMembers(controls, 2).empty());
    EXPECT_TRUE(RadioGroupMembers(controls, 99).empty());
}

}  // namespace
