/*
 * Keeps two flags, over and pressed, that mouse and focus events update through std::exchange, so
 * each call can compare old and new values; State derives the drawing state from them.
 */
#include "skin/drawing/ButtonState.h"

#include <utility>

bool CButtonState::Press()
{
    return !std::exchange(m_bPressed, true);
}

bool CButtonState::Release(bool bInside)
{
    // The exchange must stand first: a release outside would otherwise skip it and leave the
    // button pressed.
    return std::exchange(m_bPressed, false) && bInside;
}

bool CButtonState::FocusLost()
{
    return std::exchange(m_bPressed, false);
}

bool CButtonState::Move(bool bInside)
{
    const bool bOver = m_bPressed ? bInside : true;
    return std::exchange(m_bOver, bOver) != bOver;
}

bool CButtonState::Leave()
{
    return std::exchange(m_bOver, false);
}

ControlState CButtonState::State(bool bEnabled, bool bChecked) const
{
    ControlState eState = ControlState::Normal;
    if (!bEnabled)
        eState = ControlState::Disabled;
    else if (m_bPressed)
        eState = m_bOver ? ControlState::Selected : ControlState::Highlight;
    else if (m_bOver)
        eState = ControlState::Highlight;
    // Checked states follow the four unchecked ones in the same order.
    if (bChecked)
        eState = static_cast<ControlState>(static_cast<int>(eState) + 4);
    return eState;
}
