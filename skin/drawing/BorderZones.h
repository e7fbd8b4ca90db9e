#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <Qt>

// The zones of a resizable window's client area in which a left-button press
// starts moving an edge or a corner.
enum class BorderZone {
    None,
    TopLeft,
    Top,
    TopRight,
    Right,
    BottomRight,
    Bottom,
    BottomLeft,
    Left,
};

// The zone under pt in a client area of the given size. The border is 4 pixels
// thick, with a 16 x 16 grip at the bottom-right; the zones are tested in the
// order of the enum (top-left first) and their right and bottom limits are
// exclusive. Whether the border is armed and the window not maximised is the
// caller's test: the title-bar test needs the zones even when it is not.
BorderZone BorderZoneAt(QSize client, QPoint pt);

// The cursor a zone shows while no button is held; the arrow outside the zones.
Qt::CursorShape BorderZoneCursor(BorderZone eZone);

// The window rectangle while a border drag is in progress: the zone's edges
// moved by the offset of current from press (both on the screen), the opposite
// edges kept from rectAtPress. A moving edge stops where the width or height
// would leave the window's size limits (ClampSize: at least smallest, at most
// largest, largest winning), so an edge the mouse does not hold never moves
// (Qt's own clamp of a window's size keeps the top-left corner and would move
// the right or bottom edge instead).
QRect DragBorder(BorderZone eZone, QPoint press, QPoint current, const QRect& rectAtPress, QSize smallest,
                 QSize largest);

// Whether a left-button press at pt (in the client area) starts dragging the window by its title
// bar: nTitleBarHeight 0 never; negative anywhere; positive when pt lies less
// than that many pixels from the top. Never in a border zone, nor while the
// window is maximised or minimised.
bool IsInTitleBar(QSize client, QPoint pt, int nTitleBarHeight, bool bMaximized, bool bMinimized);
