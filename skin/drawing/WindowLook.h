#pragma once

#include "skin/drawing/DrawImage.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QSize>

#include <array>
#include <string>

// What a window takes from its Window element of the skin, resolved: images
// loaded, colours looked up. The defaults are those of a window whose
// identifier names no Window element.
struct CWindowLook
{
    std::string strIdName;          // the window's identifier name
    QSize sizeSkin{480, 320};       // Rect size: initial, smallest and skin size
    QImage imgDisplayed;            // BackgroundHide, else BackgroundNormal
    std::array<QImage, 4> stateBk;  // Normal, Highlight, Selected, Disabled as loaded
    BkImageResizeMode eBkMode = BkImageResizeMode::NineGrid;
    QPoint ptResizing{3, 3};
    int nRepeatX = 1;
    int nRepeatY = 1;
    QPoint ptLayout{3, 3};  // ResizingPoint, or WindowResizingPoint when the window says so
    QColor clrBackground;   // invalid: the platform's button-face colour
    QColor clrMask{255, 0, 255};
    int nTitleBarHeight = 0;
    bool bResizing = false;
    bool bResizingBorder = false;
    bool bLayered = true;
    bool bAlpha = false;
    int nAlpha = 255;
    bool bUseMaskColor = false;
    bool bTopmost = false;
    bool bToolWindow = false;
    bool bAppWindow = true;  // its own task-bar entry while visible
    bool bNoActivate = false;
    bool bAcceptFiles = false;
};

// How a window's transparency properties apply. A layered window is keyed by
// the mask colour when it uses it (its mask-coloured pixels, the background's
// and the controls', are painted fully transparent into a translucent window)
// and has the constant opacity Alpha when IsAlpha; with neither it is opaque.
// A window that is not layered has a shape instead: the mask colour's pixels
// are cut out, and Alpha is not applied. Both kinds lose those pixels from
// their shape.
struct CTransparencyPlan
{
    bool bColorKey = false;  // mask-coloured pixels painted fully transparent
    bool bShape = false;     // mask-coloured pixels cut out of the window's shape
    double dOpacity = 1.0;   // the window's constant opacity
};

CTransparencyPlan TransparencyPlan(const CWindowLook& look);
