#include "skin/drawing/RadioGroup.h"

std::vector<int> RadioGroups(const std::vector<RadioGroupItem>& controls)
{
    std::vector<int> groups(controls.size(), -1);
    int nGroup = 0;
    bool bAnyRadioYet = false;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (!controls[i].bRadio)
            continue;
        // The first radio opens group 0 whether or not it starts a group; later
        // group starts open the next number.
        if (controls[i].bIsGroup && bAnyRadioYet)
            ++nGroup;
        bAnyRadioYet = true;
        groups[i] = nGroup;
    }
    return groups;
}

std::vector<std::size_t> RadioGroupMembers(const std::vector<RadioGroupItem>& controls, std::size_t nIndex)
{
    std::vector<std::size_t> members;
    const std::vector<int> groups = RadioGroups(controls);
    if (nIndex >= groups.size() || groups[nIndex] < 0)
        return members;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (groups[i] == groups[nIndex])
            members.push_back(i);
    }
    return members;
}
