/*
 * Stores a windowless control's show state and asks the host widget, when there is one, to repaint
 * the control's rectangle.
 */
#include "skin/windows/WindowlessCtrl.h"

#include "skin/controls/AccessibleWindow.h"
#include "skin/windows/UIWnd.h"

#include <QWidget>

CWindowlessCtrl::CWindowlessCtrl(CUIWnd* pParent, UINT nID, const QRect& rect)
    : m_pParent(pParent), m_nID(nID), m_rect(rect)
{}

int CWindowlessCtrl::ShowWindowlessCtrl(int nState)
{
    // Read before the store: going from SW_SHOW to SW_SHOWNORMAL repaints but announces nothing.
    const bool bWasShown = IsShown();
    m_nShowState = nState;
    if (QWidget* pHost = m_pParent ? m_pParent->GetSafeHwnd() : nullptr) {
        pHost->update(m_rect);
        if (bWasShown != IsShown())
            NotifyWindowlessShown(pHost, this, IsShown());
    }
    return 0;
}
