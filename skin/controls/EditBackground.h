#pragma once

#include "skin/document/ControlState.h"

#include <QImage>
#include <QPoint>

class CUIWnd;
class QPainter;
class QWidget;

// What the one-line and the multi-line edit share: which state they show and
// how their background is drawn.

// A disabled or read-only field shows Disabled, a focused one Selected, one
// under the mouse Highlight, any other Normal.
ControlState EditState(bool bEnabled, bool bReadOnly, bool bFocus, bool bOver);

// The state's image over the whole field, with the window's background under
// it where the image is transparent; the platform's field colour before any
// image was taken.
void PaintEditBackground(QPainter& painter, QWidget* pField, const QImage& lastBk, QPoint ptResizing, CUIWnd* pWnd);
