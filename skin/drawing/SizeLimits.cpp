#include "skin/drawing/SizeLimits.h"

#include <algorithm>

QSize ClampSize(QSize size, QSize smallest, QSize largest)
{
    // Applying the smallest size first lets the largest one override it.
    return {std::min(std::max(size.width(), smallest.width()), largest.width()),
            std::min(std::max(size.height(), smallest.height()), largest.height())};
}
