#pragma once

#include <cstddef>
#include <vector>

// What the grouping of radio buttons needs to know of each control of a
// window, in creation order.
struct RadioGroupItem
{
    bool bRadio = false;    // the control is a RADIO
    bool bIsGroup = false;  // its IsGroup property (read only for radios)
};

// The group of every control, by index: a radio with IsGroup starts a new group
// that runs through the following controls up to the next radio that starts
// one. Radios before the first start share a group of their own, so when no
// radio starts a group all radios of the window form one group. Groups are
// numbered from 0 in creation order; controls other than radios get -1.
std::vector<int> RadioGroups(const std::vector<RadioGroupItem>& controls);

// The indexes of the radios in the same group as control nIndex, nIndex
// included, in creation order: the radios a click on it unchecks are these
// less itself. Empty when nIndex is not a radio.
std::vector<std::size_t> RadioGroupMembers(const std::vector<RadioGroupItem>& controls, std::size_t nIndex);
