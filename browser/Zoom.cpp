/*
 * Finds the neighbouring step of a zoom factor by searching a sorted table from the end that makes
 * the first match the nearest one.
 */
#include "browser/Zoom.h"

#include <array>

namespace {
constexpr std::array kSteps{0.25, 0.33, 0.5, 0.67, 0.75, 0.8, 0.9, 1.0, 1.1, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0, 4.0, 5.0};
// Factors read back from the engine are not exact.
constexpr double kSlack = 0.001;
}  // namespace

double NextZoomFactor(double fFactor, int nDirection)
{
    // An engine value of 1.0999 counts as 1.1 within the slack, so it goes up to 1.25.
    if (nDirection > 0) {
        for (double fStep : kSteps)
            if (fStep > fFactor + kSlack)
                return fStep;
        return kSteps.back();
    }
    if (nDirection < 0) {
        for (auto it = kSteps.rbegin(); it != kSteps.rend(); ++it)
            if (*it < fFactor - kSlack)
                return *it;
        return kSteps.front();
    }
    return fFactor;
}
