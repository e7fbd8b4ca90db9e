#pragma once

#include "skin/windows/WinDefs.h"

#include <json/value.h>

#include <vector>

// What laying out an ordinary user's module row does, worked out without a
// window: which button goes to which slot, which separators are shown, and
// which module is opened.
struct CMenuPlan
{
    struct CPlacement
    {
        UINT nButtonID;
        int nSlot;
        bool operator==(const CPlacement&) const = default;
    };
    std::vector<CPlacement> placements;  // in role order; a button placed twice ends in its later slot
    std::vector<int> separators;         // separator numbers (1 to 11) shown, in order, repeats included
    UINT nOpenButtonID = 0;              // the module to open and check; 0 for none
};

// The button of a menu number, or 0 when the number names no module.
UINT ModuleButtonOf(int nMenuNo);

// The row for a role array: every element with "menustate" 1 and a known
// "menuno" takes the next slot; after every element the separator of the
// current slot count is shown when that count is 1 to 11; the first permitted
// module is opened unless bMenuLaidOut. Members are converted to integers as
// JsonCpp converts them; a role that is not an array, elements that are not
// objects, and members that do not convert (strings, arrays, objects, numbers
// beyond 32 bits) are skipped.
CMenuPlan PlanMenuByRole(const Json::Value& role, bool bMenuLaidOut);

// The top of every button slot: under the 28-pixel title band.
inline constexpr int kMenuTop = 28;

// The left edge of slot n for buttons w pixels wide: n x (w + 1).
inline int SlotLeft(int nSlot, int nButtonWidth)
{
    return nSlot * (nButtonWidth + 1);
}

// The width of the row's buttons: their skin width nButtonWidth, narrowed
// where nSlots slots and the separator after the last would reach nRightEdge
// (the left edge of the user's name and the logout link, which end the row on
// a window narrower than the background), so that the whole row stays clear
// of them. At least 1.
int RowButtonWidth(int nButtonWidth, int nSlots, int nRightEdge);
