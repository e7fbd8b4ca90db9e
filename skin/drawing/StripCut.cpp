/*
 * Divides a horizontal strip of state images into equally wide parts.
 */
#include "skin/drawing/StripCut.h"

QRect StripPartRect(QSize stripSize, int nParts, int nIndex)
{
    if (nParts < 1)
        return {};
    // 64-bit product: a strip may be as wide as the screen times eight parts.
    const auto nLeft = static_cast<int>(static_cast<long long>(stripSize.width()) * nIndex / nParts);
    // For width 11 and 3 parts the lefts are 0, 3 and 7, each 3 wide, so columns 6 and 10 go
    // unused.
    return QRect(nLeft, 0, stripSize.width() / nParts, stripSize.height());
}

std::vector<QImage> CutStrip(const QImage& strip, int nParts)
{
    std::vector<QImage> parts;
    if (nParts < 1)
        return parts;
    parts.reserve(static_cast<std::size_t>(nParts));
    for (int i = 0; i < nParts; ++i) {
        const QRect part = StripPartRect(strip.size(), nParts, i);
        // A strip narrower than nParts gives zero-wide parts, kept as null images so indexes still
        // match states.
        parts.push_back(strip.isNull() || part.isEmpty() ? QImage() : strip.copy(part));
    }
    return parts;
}
