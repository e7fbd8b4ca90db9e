/*
 * Chooses the state an edit field shows and paints the matching background image.
 */
#include "skin/controls/EditBackground.h"

#include "skin/drawing/DrawImage.h"
#include "skin/windows/UIWnd.h"

#include <QPainter>
#include <QPalette>
#include <QWidget>

ControlState EditState(bool bEnabled, bool bReadOnly, bool bFocus, bool bOver)
{
    // Tested before focus and mouse, so a read-only field that has the focus still shows Disabled.
    if (!bEnabled || bReadOnly)
        return ControlState::Disabled;
    if (bFocus)
        return ControlState::Selected;
    return bOver ? ControlState::Highlight : ControlState::Normal;
}

void PaintEditBackground(QPainter& painter, QWidget* pField, const QImage& lastBk, QPoint ptResizing, CUIWnd* pWnd)
{
    if (lastBk.isNull()) {
        painter.fillRect(pField->rect(), QPalette().color(QPalette::Base));
        return;
    }
    // The window's background must go first, or it would cover the image.
    if (lastBk.hasAlphaChannel() && pWnd)
        pWnd->DrawBackgroundUnder(painter, pField);
    DrawImageAroundPoint(painter, pField->rect(), lastBk, ptResizing, 1, 1);
}
