/*
 * Paints the eight state images of a module icon as a round shaded plate with a symbol on it. The
 * plate is first blended into the backdrop, then the pixels it does not touch are replaced by the
 * transparent key colour. A separate coverage mask, drawn with the same circle, decides which
 * pixels those are.
 */
#include "MenuIcons.h"

#include "PaintKit.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

constexpr int kSize = 45;
constexpr double kPlateRadius = 21.0;
constexpr int kSymbolSize = 25;
// Foreground pixels of this colour are not drawn by the kit.
const QRgb kTransparentKey = qRgb(255, 0, 255);

// Strip order: the four unchecked states, then the four checked ones.
const char* const kPlateColors[] = {
    "iconNormal",  "iconHot",        "iconPressed",        "iconDisabled",
    "iconChecked", "iconCheckedHot", "iconCheckedPressed", "iconCheckedDisabled",
};

QImage plateCoverage()
{
    QImage mask = newCanvas(kSize, kSize);
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // Must stay the same ellipse, with the same antialiasing, as in paintIcon. A larger one here
    // would leave a ring of backdrop around the plate, a smaller one would cut into its soft edge.
    painter.drawEllipse(QPointF(kSize / 2.0, kSize / 2.0), kPlateRadius, kPlateRadius);
    return mask;
}

// The backdrop has to be at least kSize square, since the loop below writes every pixel of that
// square.
QImage paintIcon(const QImage& backdrop, const QImage& coverage, const QImage& symbol, const QColor& plate,
                 const QColor& sheen)
{
    QImage image = newCanvas(backdrop);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient fill(0, kSize / 2.0 - kPlateRadius, 0, kSize / 2.0 + kPlateRadius);
        fill.setColorAt(0, mixColors(plate, sheen, 0.18));
        fill.setColorAt(0.55, plate);
        fill.setColorAt(1, plate.darker(106));
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(QPointF(kSize / 2.0, kSize / 2.0), kPlateRadius, kPlateRadius);
        // (45 - 25) / 2 = 10, so the symbol has equal margins on all sides.
        const int offset = (kSize - kSymbolSize) / 2;
        painter.drawImage(offset, offset, symbol);
    }
    // Done after the painter has ended, as it writes pixels directly. Only zero coverage becomes
    // the key; a partly covered edge pixel keeps its blend with the backdrop.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (qAlpha(coverage.pixel(x, y)) == 0)
                image.setPixel(x, y, kTransparentKey);
    return image;
}

}  // namespace

QImage paintMenuIconStrip(const CPalette& palette, const QImage& backdrop, const QString& strSymbolSvg)
{
    // Mask and symbol do not depend on the state, so they are rendered once and shared by all
    // eight images.
    const QImage coverage = plateCoverage();
    const QImage symbol = renderSvg(strSymbolSvg, kSymbolSize, kSymbolSize);
    const QColor sheen = palette.Color("iconSheen");
    QList<QImage> parts;
    for (const char* name : kPlateColors)
        parts << paintIcon(backdrop, coverage, symbol, palette.Color(QString::fromLatin1(name)), sheen);
    return joinStrip(parts);
}
