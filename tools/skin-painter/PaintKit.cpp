/*
 * Common ground for the painters: canvases in one pixel format, the text font, SVG rendering,
 * strip joining and colour arithmetic. Problems with the font or an SVG are thrown as
 * std::runtime_error rather than painted over.
 */
#include "PaintKit.h"

#include <QFontInfo>
#include <QPainter>
#include <QSvgRenderer>

#include <stdexcept>

namespace {
const char* const kUiFamily = "Noto Sans CJK SC";
}

QImage newCanvas(int nWidth, int nHeight)
{
    QImage image(nWidth, nHeight, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so without this the untouched pixels would be
    // garbage.
    image.fill(Qt::transparent);
    return image;
}

QImage newCanvas(const QImage& backdrop)
{
    // When the format already matches, the result shares its pixels with the backdrop until it is
    // drawn on. QImage detaches at that point, so the caller's image stays as it was.
    return backdrop.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QFont uiFont(int nPixelSize, QFont::Weight weight)
{
    QFont font(QString::fromLatin1(kUiFamily));
    font.setPixelSize(nPixelSize);
    font.setWeight(weight);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

void requireUiFont()
{
    // QFontInfo tells which font was really matched, while QFont::family would only repeat the
    // name asked for.
    const QFontInfo info(uiFont(12));
    if (info.family() != QString::fromLatin1(kUiFamily))
        throw std::runtime_error(std::string("font \"") + kUiFamily + "\" is not installed (got \""
                                 + info.family().toStdString() + "\")");
}

QImage renderSvg(const QString& strPath, int nWidth, int nHeight)
{
    QSvgRenderer renderer(strPath);
    if (!renderer.isValid())
        throw std::runtime_error("cannot read SVG " + strPath.toStdString());
    QImage image = newCanvas(nWidth, nHeight);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The drawing is scaled to fill the whole rectangle, so a source of other proportions is
    // stretched.
    renderer.render(&painter, QRectF(0, 0, nWidth, nHeight));
    return image;
}

// Widths add up and the tallest part sets the height: four 172x19 images make a 688x19 strip.
// Parts are aligned at the top, with transparency below a shorter one.
QImage joinStrip(const QList<QImage>& parts)
{
    int width = 0;
    int height = 0;
    for (const QImage& part : parts) {
        width += part.width();
        height = std::max(height, part.height());
    }
    QImage strip = newCanvas(width, height);
    QPainter painter(&strip);
    int x = 0;
    for (const QImage& part : parts) {
        painter.drawImage(x, 0, part);
        x += part.width();
    }
    return strip;
}

QColor mixColors(const QColor& a, const QColor& b, double t)
{
    // A t of 0 gives a and 1 gives b; a channel going from 0.2 to 0.6 is 0.3 at t = 0.25. Callers
    // keep t between 0 and 1.
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t),
                            static_cast<float>(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}
