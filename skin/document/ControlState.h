#pragma once

// The states a control is drawn in, in the order of a strip image's parts, so
// that a state's number is its part index. Buttons other than check and radio
// buttons use the first four.
enum class ControlState : int {
    Normal = 0,
    Highlight = 1,
    Selected = 2,
    Disabled = 3,
    CheckedNormal = 4,
    CheckedHighlight = 5,
    CheckedSelected = 6,
    CheckedDisabled = 7,
};
