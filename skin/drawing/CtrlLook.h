#pragma once

#include "skin/drawing/ButtonState.h"
#include "skin/drawing/DrawImage.h"
#include "skin/drawing/ForegroundPlacement.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QMargins>
#include <QPoint>
#include <QRectF>

#include <array>

// Everything a skin control draws with, one entry per state in strip order
// (Normal, Highlight, Selected, Disabled, then the checked states). Filled once
// when the control is created; painting only reads it.
struct CCtrlLook
{
    std::array<QImage, 8> bk;  // background per state; null: none
    std::array<QImage, 8> fg;  // foreground per state, magenta already transparent
    std::array<QFont, 8> font;
    std::array<QColor, 8> color;
    std::array<int, 8> escapement{};  // the font's escapement per state, tenths of a degree

    BkImageResizeMode eBkMode = BkImageResizeMode::NineGrid;
    QPoint ptResizing{3, 3};

    ForegroundAlignHorizontal eFgHorizontal = ForegroundAlignHorizontal::Center;
    ForegroundAlignVertical eFgVertical = ForegroundAlignVertical::Center;
    QMargins fgMargin;

    QMargins textMargin;
    Qt::Alignment textAlign = Qt::AlignCenter;
    bool bMultiline = false;
    bool bEndEllipsis = false;
    bool bPathEllipsis = false;

    const QImage& Bk(ControlState e) const { return bk[static_cast<int>(e)]; }
    const QImage& Fg(ControlState e) const { return fg[static_cast<int>(e)]; }
    const QFont& Font(ControlState e) const { return font[static_cast<int>(e)]; }
    const QColor& Color(ControlState e) const { return color[static_cast<int>(e)]; }
    int Escapement(ControlState e) const { return escapement[static_cast<int>(e)]; }
};

// Wrapped text too long for area: the lines that fit, the last of them running
// on to the end of the text shortened to the width with an ellipsis at its end
// (or in its middle with bPathEllipsis), joined by line breaks. Text that fits
// comes back unchanged.
QString FitWrappedCaption(const QString& text, const QFont& font, const QRect& area, bool bPathEllipsis);

// The box a caption with the escapement nEscapement (tenths of a degree,
// counter-clockwise) is laid out in, centred on the origin before it is turned
// and moved to area's centre: its width is the longest line through the
// centre of area in the base line's direction, its height the longest one
// across it. Unturned, it is area's size.
QRectF TurnedCaptionBox(const QRect& area, int nEscapement);

// Draws a caption with a transparent background into area: one line unless
// bMultiline (then words wrap), aligned by align, shortened at its end or in
// its middle when it does not fit and the look asks for it. A non-zero
// nEscapement turns the text about area's centre: it is laid out and aligned
// in TurnedCaptionBox, along its own base line, and clipped to area.
void DrawCaption(QPainter& painter, const QRect& area, const QString& text, const QFont& font, const QColor& color,
                 Qt::Alignment align, bool bMultiline, bool bEndEllipsis, bool bPathEllipsis, int nEscapement = 0);
