#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

// How a control's left and right edges follow a resize of its window. The
// numbers are those the skin document's LayoutMode Horizontal names stand for,
// so a value read from the skin converts with static_cast.
enum class HorizontalLayoutMode : int {
    Default = 0,           // moves or stretches with the right edge when right of the layout point
    Left = 1,              // stays, shifted by the left margin
    Right = 2,             // keeps its distance to the right edge, less the right margin
    Center = 3,            // centred between the margins
    Fill = 4,              // from the left margin to the right edge less the right margin
    Free = 5,              // stays at its skin place
    RightEvenZoomOut = 6,  // keeps its distance to the right edge of the actual client area
    KeepChildrenOrignAspectRatio = 7,
    KeepChildrenAspectRatio = 8,
};

// The same for the top and bottom edges (LayoutMode Vertical).
enum class VerticalLayoutMode : int {
    Default = 0,
    Top = 1,
    Bottom = 2,
    Center = 3,
    Fill = 4,
    Free = 5,
    BottomEvenZoomOut = 6,
    KeepChildrenOriginAspectRatio = 7,
    KeepChildrenAspectRatio = 8,
};

// What a window contributes to the layout of all its controls in one resize.
struct LayoutFrame
{
    QSize skinSize;      // W0 x H0: the size of the window's skin Rect
    QPoint layoutPoint;  // P: ResizingPoint, or WindowResizingPoint when the window says so
    QSize clientSize;    // cx x cy: the new client size
    QSize minimumSize;   // Wmin x Hmin: the size of the window's displayed background (0 x 0 without one)
};

// A control's layout settings from the skin.
struct LayoutItem
{
    QRect skinRect;  // R: the control's Rect, never the rectangle it has now
    HorizontalLayoutMode eHorizontal = HorizontalLayoutMode::Default;
    VerticalLayoutMode eVertical = VerticalLayoutMode::Default;
    QMargins parentLayoutMargin;
};

// The control's new rectangle for the window's new client size. The window is
// laid out as if it were at least minimumSize large, so a window narrower than
// its background keeps its controls where a background-wide window would have
// them ("Right Even Zoom Out" and "Bottom Even Zoom Out" alone follow the
// actual client size). Divisions truncate toward zero; right and bottom edges
// are exclusive, as QRect's width and height count them.
//
// nKeptHeight: for a combo box, its current height, which it keeps (new bottom =
// new top + nKeptHeight); std::nullopt for every other control.
//
// Returns no value when both modes are Free: the control is not placed at all
// and stays wherever it is. The two keep-aspect-ratio modes, and numbers outside
// the enums, are laid out as Default.
std::optional<QRect> LayoutControl(const LayoutItem& item, const LayoutFrame& frame,
                                   std::optional<int> nKeptHeight = std::nullopt);
