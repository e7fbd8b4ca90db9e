#include "skin/drawing/WindowLook.h"

#include <algorithm>

CTransparencyPlan TransparencyPlan(const CWindowLook& look)
{
    CTransparencyPlan plan;
    // Either way the mask colour's pixels leave the window's shape: a
    // colour-keyed window lets the mouse through them too, and without a
    // compositor the shape is all that makes them transparent.
    plan.bShape = look.bUseMaskColor;
    if (look.bLayered) {
        plan.bColorKey = look.bUseMaskColor;
        if (look.bAlpha)
            plan.dOpacity = std::clamp(look.nAlpha, 0, 255) / 255.0;
    }
    return plan;
}
