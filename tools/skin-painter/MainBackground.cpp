/*
 * Paints the main window's background from vertical gradients and one-pixel lines, and the module
 * separator on a column cut from that background. Nothing in the background varies from left to
 * right, so a piece cut at one x fits at any other.
 */
#include "MainBackground.h"

#include "PaintKit.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

QImage paintMainBackground(const CPalette& palette)
{
    using namespace MainLayout;
    const int width = 1000;
    // The 105 rows are 28 of title band, 75 of module row, one border row (103) and one content
    // row (104). Changing a height in MainLayout means changing this number too.
    QImage image = newCanvas(width, 105);
    QPainter painter(&image);

    QLinearGradient band(0, 0, 0, kTitleBandHeight);
    band.setColorAt(0, palette.Color("titleTop"));
    band.setColorAt(1, palette.Color("titleBottom"));
    painter.fillRect(0, 0, width, kTitleBandHeight, band);
    painter.fillRect(0, 0, width, 1, palette.Color("titleHighlight"));
    painter.fillRect(0, kTitleBandHeight - 1, width, 1, palette.Color("titleShadow"));

    QLinearGradient row(0, kModuleRowTop, 0, kModuleRowTop + kModuleRowHeight);
    row.setColorAt(0, palette.Color("moduleTop"));
    row.setColorAt(1, palette.Color("moduleBottom"));
    painter.fillRect(0, kModuleRowTop, width, kModuleRowHeight, row);

    painter.fillRect(0, kModuleRowTop + kModuleRowHeight, width, 1, palette.Color("moduleBorder"));
    painter.fillRect(0, kModuleRowTop + kModuleRowHeight + 1, width, 1, palette.Color("content"));
    return image;
}

QImage paintSeparator(const CPalette& palette, const QImage& mainBackground)
{
    using namespace MainLayout;
    const int fade = 18;
    const QColor line = palette.Color("separator");
    QImage image = newCanvas(mainBackground.copy(0, kModuleRowTop, 1, kModuleRowHeight));
    for (int y = 0; y < kModuleRowHeight; ++y) {
        const int edge = std::min(y, kModuleRowHeight - 1 - y);
        // Distance to the nearer end, scaled so that the line is full from 18 pixels inwards. Row
        // 0 gives t = 0.028 and, after the smoothing polynomial below, a weight of about 0.002;
        // rows 18 to 56 give 1.
        const double t = std::min(1.0, (edge + 0.5) / fade);
        const QColor under = image.pixelColor(0, y);
        image.setPixelColor(0, y, mixColors(under, line, t * t * (3 - 2 * t)));
    }
    return image;
}
