#include "skin/drawing/Layout.h"

#include <algorithm>
#include <utility>

// The vertical modes share the horizontal modes' numbers, mode for mode, so one
// axis function serves both.
static_assert(int(VerticalLayoutMode::Top) == int(HorizontalLayoutMode::Left));
static_assert(int(VerticalLayoutMode::Bottom) == int(HorizontalLayoutMode::Right));
static_assert(int(VerticalLayoutMode::Center) == int(HorizontalLayoutMode::Center));
static_assert(int(VerticalLayoutMode::Fill) == int(HorizontalLayoutMode::Fill));
static_assert(int(VerticalLayoutMode::Free) == int(HorizontalLayoutMode::Free));
static_assert(int(VerticalLayoutMode::BottomEvenZoomOut) == int(HorizontalLayoutMode::RightEvenZoomOut));

namespace {

// The new near and far edges along one axis, the mode given as its number.
std::pair<int, int> layoutAxis(int nMode, int nNear, int nFar, int nPoint, int nLayoutSize, int nClientSize,
                               int nSkinSize, int nMarginNear, int nMarginFar)
{
    const int nExtent = nFar - nNear;
    const int nGrowth = nLayoutSize - nSkinSize;
    switch (static_cast<HorizontalLayoutMode>(nMode)) {
    case HorizontalLayoutMode::Left: return {nNear + nMarginNear, nFar + nMarginNear};
    case HorizontalLayoutMode::Right: {
        const int nNewFar = nFar + nGrowth - nMarginFar;
        return {nNewFar - nExtent, nNewFar};
    }
    case HorizontalLayoutMode::Center: {
        const int nNewNear = nMarginNear + (nLayoutSize - nMarginFar - nMarginNear - nExtent) / 2;
        return {nNewNear, nNewNear + nExtent};
    }
    case HorizontalLayoutMode::Fill: return {nNear + nMarginNear, nFar + nGrowth - nMarginFar};
    case HorizontalLayoutMode::Free: return {nNear, nFar};
    case HorizontalLayoutMode::RightEvenZoomOut: {
        const int nNewFar = nFar + (nClientSize - nSkinSize);
        return {nNewFar - nExtent, nNewFar};
    }
    default:
        // Default; an edge strictly beyond the layout point follows the far edge
        // of the window, so a control wholly beyond it moves, one that spans it
        // stretches and one before it stays.
        return {nPoint < nNear ? nNear + nGrowth : nNear, nPoint < nFar ? nFar + nGrowth : nFar};
    }
}

}  // namespace

std::optional<QRect> LayoutControl(const LayoutItem& item, const LayoutFrame& frame, std::optional<int> nKeptHeight)
{
    if (item.eHorizontal == HorizontalLayoutMode::Free && item.eVertical == VerticalLayoutMode::Free)
        return std::nullopt;

    const QRect& r = item.skinRect;
    const QMargins& m = item.parentLayoutMargin;
    const int nLayoutWidth = std::max(frame.clientSize.width(), frame.minimumSize.width());
    const int nLayoutHeight = std::max(frame.clientSize.height(), frame.minimumSize.height());

    const auto [nLeft, nRight] =
        layoutAxis(static_cast<int>(item.eHorizontal), r.left(), r.left() + r.width(), frame.layoutPoint.x(),
                   nLayoutWidth, frame.clientSize.width(), frame.skinSize.width(), m.left(), m.right());
    auto [nTop, nBottom] =
        layoutAxis(static_cast<int>(item.eVertical), r.top(), r.top() + r.height(), frame.layoutPoint.y(),
                   nLayoutHeight, frame.clientSize.height(), frame.skinSize.height(), m.top(), m.bottom());
    if (nKeptHeight)
        nBottom = nTop + *nKeptHeight;
    return QRect(nLeft, nTop, nRight - nLeft, nBottom - nTop);
}
