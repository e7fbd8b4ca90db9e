#pragma once

#include "skin/document/ControlState.h"

// A button's mouse state: whether the mouse is over it and whether the left
// button was pressed on it and is still held. The button feeds its mouse and
// focus events in and repaints when a call reports a change.
class CButtonState
{
public:
    // The left button went down on the button. The caller then asks to be told
    // when the mouse leaves. Only moves set the over flag, a press does not.
    // Returns whether a flag changed.
    bool Press();
    // The left button went up at a point inside or outside the button's client
    // area. Clears the pressed flag and returns whether this release is a click:
    // only a release inside after a press on the button is. The button repaints
    // after every release.
    bool Release(bool bInside);
    // The button lost the keyboard focus: a press in progress is dropped.
    // Returns whether a flag changed.
    bool FocusLost();
    // The mouse moved. While pressed, over becomes whether the point is inside
    // the client area; otherwise the move itself means the mouse is over the
    // button. Returns whether a flag changed.
    bool Move(bool bInside);
    // The mouse left the button. Returns whether a flag changed.
    bool Leave();

    bool IsOver() const { return m_bOver; }
    bool IsPressed() const { return m_bPressed; }

    // The state to draw: Disabled when disabled; while pressed Selected with the
    // mouse over the button and Highlight with it outside; else Highlight when
    // over, Normal otherwise; for a checked check or radio button the checked
    // counterpart.
    ControlState State(bool bEnabled, bool bChecked) const;

private:
    bool m_bOver = false;
    bool m_bPressed = false;
};
