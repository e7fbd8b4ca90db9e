#pragma once

#include "skin/windows/WinDefs.h"

#include <QRect>

class CUIWnd;
class QPainter;

// A control without a window of its own, drawn by the window that holds it.
class CWindowlessCtrl
{
public:
    CWindowlessCtrl(CUIWnd* pParent, UINT nID, const QRect& rect);
    virtual ~CWindowlessCtrl() = default;

    // Stores the show state (SW_SHOW shows, SW_HIDE hides; drawn only while it is
    // not 0), repaints the control's rectangle on the window and returns 0.
    int ShowWindowlessCtrl(int nState);
    bool IsShown() const { return m_nShowState != 0; }

    UINT GetID() const { return m_nID; }
    const QRect& GetRect() const { return m_rect; }
    void SetRect(const QRect& rect) { m_rect = rect; }

    virtual void Draw(QPainter& painter) const = 0;

private:
    CUIWnd* m_pParent;
    UINT m_nID;
    QRect m_rect;
    int m_nShowState = SW_SHOW;
};
