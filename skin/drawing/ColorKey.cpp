#include "skin/drawing/ColorKey.h"

#include <vector>

namespace {
// A 32-bit image whose pixels can be read as QRgb values.
QImage as32Bit(const QImage& image)
{
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied: return image;
    default:
        return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                             : QImage::Format_RGB32);
    }
}

// Clears the nCount pixels from p that equal key. Blocks of eight without a
// branch become vector compares and selects: this runs over every repainted
// pixel of a colour-keyed window, a whole screen at a full repaint.
void clearRun(QRgb* p, int nCount, QRgb key)
{
    int x = 0;
    for (; x + 8 <= nCount; x += 8)
        for (int i = 0; i < 8; ++i)
            p[x + i] = p[x + i] == key ? 0u : p[x + i];
    for (; x < nCount; ++x)
        if (p[x] == key)
            p[x] = 0;
}

// The runs [x0, x1) of one row whose pixels equal value.
void rowRuns(const QRgb* pLine, int nWidth, QRgb value, std::vector<std::pair<int, int>>& runs)
{
    runs.clear();
    int x = 0;
    while (x < nWidth) {
        if (pLine[x] != value) {
            ++x;
            continue;
        }
        const int x0 = x;
        while (x < nWidth && pLine[x] == value)
            ++x;
        runs.emplace_back(x0, x);
    }
}
}  // namespace

QRegion PixelRegionOfValue(const QImage& image, QRgb argb, QPoint ptOffset)
{
    if (image.isNull())
        return {};
    const QImage img = as32Bit(image);
    // RGB32 pixels read with their alpha byte set, so an opaque value matches.
    const bool bOpaqueFormat = img.format() == QImage::Format_RGB32;
    if (bOpaqueFormat && qAlpha(argb) != 255)
        return {};
    std::vector<QRect> rects;
    std::vector<std::pair<int, int>> band;  // the runs of the band being grown
    std::vector<std::pair<int, int>> runs;
    int nBandTop = 0;
    auto flush = [&](int nBandBottom) {
        for (const auto& [x0, x1] : band)
            rects.emplace_back(QPoint(x0, nBandTop) + ptOffset, QPoint(x1 - 1, nBandBottom - 1) + ptOffset);
        band.clear();
    };
    for (int y = 0; y < img.height(); ++y) {
        rowRuns(reinterpret_cast<const QRgb*>(img.constScanLine(y)), img.width(), argb, runs);
        if (runs == band)
            continue;
        flush(y);
        band = runs;
        nBandTop = y;
    }
    flush(img.height());
    // The rectangles are sorted by row, then by column, and rows of a band share
    // their top and bottom: the banded form a region is kept in.
    QRegion region;
    if (!rects.empty())
        region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

bool ClearColorKeyPixels(QImage& image, QRgb rgb, const QRegion& area)
{
    if (image.format() != QImage::Format_ARGB32_Premultiplied && image.format() != QImage::Format_ARGB32)
        return false;
    const QRgb key = rgb | 0xFF000000u;
    const QRect bounds = image.rect();
    for (const QRect& r : area) {
        const QRect part = r & bounds;
        for (int y = part.top(); y <= part.bottom(); ++y)
            clearRun(reinterpret_cast<QRgb*>(image.scanLine(y)) + part.left(), part.width(), key);
    }
    return true;
}
