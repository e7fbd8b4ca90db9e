/*
 * Finds the resize zone under a point and works out the window rectangle while that zone is
 * dragged. The zone from BorderZoneAt selects both the cursor and the edges DragBorder moves, and
 * IsInTitleBar consults it so that the border wins over the title bar. Nothing is remembered
 * between calls: the caller must keep the zone, press point and starting rectangle for the whole
 * drag.
 */
#include "skin/drawing/BorderZones.h"

#include "skin/drawing/SizeLimits.h"

#include <array>

namespace {

// Whether pt lies in left <= x < right, top <= y < bottom.
bool inZone(QPoint pt, int nLeft, int nTop, int nRight, int nBottom)
{
    return pt.x() >= nLeft && pt.x() < nRight && pt.y() >= nTop && pt.y() < nBottom;
}

}  // namespace

BorderZone BorderZoneAt(QSize client, QPoint pt)
{
    const int w = client.width();
    const int h = client.height();
    struct Zone
    {
        BorderZone eZone;
        int nLeft, nTop, nRight, nBottom;
    };
    // Neighbouring zones are one pixel apart. In a 200 x 100 client, Right covers y 5 to 82 and
    // the grip starts at y 84, so (199, 83) is None.
    const std::array<Zone, 8> zones{{
        {BorderZone::TopLeft, 0, 0, 4, 4},
        {BorderZone::Top, 5, 0, w - 5, 4},
        {BorderZone::TopRight, w - 4, 0, w, 4},
        {BorderZone::Right, w - 4, 5, w, h - 17},
        {BorderZone::BottomRight, w - 16, h - 16, w, h},
        {BorderZone::Bottom, 5, h - 4, w - 17, h},
        {BorderZone::BottomLeft, 0, h - 4, 4, h},
        {BorderZone::Left, 0, 5, 4, h - 5},
    }};
    // Zones overlap in a small client, and the first match wins. At 10 x 10 the grip covers every
    // pixel, yet (0, 0) is still TopLeft.
    for (const Zone& zone : zones) {
        if (inZone(pt, zone.nLeft, zone.nTop, zone.nRight, zone.nBottom))
            return zone.eZone;
    }
    return BorderZone::None;
}

Qt::CursorShape BorderZoneCursor(BorderZone eZone)
{
    switch (eZone) {
    case BorderZone::TopLeft:
    case BorderZone::BottomRight: return Qt::SizeFDiagCursor;
    case BorderZone::TopRight:
    case BorderZone::BottomLeft: return Qt::SizeBDiagCursor;
    case BorderZone::Top:
    case BorderZone::Bottom: return Qt::SizeVerCursor;
    case BorderZone::Left:
    case BorderZone::Right: return Qt::SizeHorCursor;
    case BorderZone::None: break;
    }
    return Qt::ArrowCursor;
}

QRect DragBorder(BorderZone eZone, QPoint press, QPoint current, const QRect& rectAtPress, QSize smallest,
                 QSize largest)
{
    // The offset is the total since the press and is applied to rectAtPress, so clamped steps do
    // not add up.
    const QPoint offset = current - press;
    int nLeft = rectAtPress.left();
    int nTop = rectAtPress.top();
    // These are exclusive edges; QRect::right() and bottom() would be one less.
    int nRight = rectAtPress.left() + rectAtPress.width();
    int nBottom = rectAtPress.top() + rectAtPress.height();

    const bool bLeft = eZone == BorderZone::TopLeft || eZone == BorderZone::Left || eZone == BorderZone::BottomLeft;
    const bool bRight = eZone == BorderZone::TopRight || eZone == BorderZone::Right || eZone == BorderZone::BottomRight;
    const bool bTop = eZone == BorderZone::TopLeft || eZone == BorderZone::Top || eZone == BorderZone::TopRight;
    const bool bBottom =
        eZone == BorderZone::BottomLeft || eZone == BorderZone::Bottom || eZone == BorderZone::BottomRight;

    if (bLeft)
        nLeft += offset.x();
    if (bRight)
        nRight += offset.x();
    if (bTop)
        nTop += offset.y();
    if (bBottom)
        nBottom += offset.y();
    // The size within the limits is reached by moving the held edge back; the
    // other edge stays where the press found it.
    const QSize size = ClampSize(QSize(nRight - nLeft, nBottom - nTop), smallest, largest);
    // With edges at 100 and 300 and a smallest width of 80, dragging the left edge by 150 gives
    // width 50, so the edge goes back from 250 to 220.
    if (bLeft)
        nLeft = nRight - size.width();
    if (bRight)
        nRight = nLeft + size.width();
    if (bTop)
        nTop = nBottom - size.height();
    if (bBottom)
        nBottom = nTop + size.height();
    return QRect(nLeft, nTop, nRight - nLeft, nBottom - nTop);
}

bool IsInTitleBar(QSize client, QPoint pt, int nTitleBarHeight, bool bMaximized, bool bMinimized)
{
    // The client test matters for a negative height, which sets no limit of its own on pt.
    if (nTitleBarHeight == 0 || bMaximized || bMinimized || !QRect(QPoint(0, 0), client).contains(pt))
        return false;
    if (BorderZoneAt(client, pt) != BorderZone::None)
        return false;
    return nTitleBarHeight < 0 || pt.y() < nTitleBarHeight;
}
