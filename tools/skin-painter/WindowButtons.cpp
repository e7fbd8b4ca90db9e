/*
 * Paints the strips for the minimise, maximise and close buttons of a window. Each state image is
 * a copy of the backdrop, a rounded plate for the Highlight and Selected states, and the glyph on
 * top. The public functions choose the glyphs and the order of the states, and paintState does the
 * same work for all of them. Glyph positions are fixed numbers that suit a 20x20 backdrop.
 */
#include "WindowButtons.h"

#include "PaintKit.h"

#include <QPainter>
#include <QPainterPath>

namespace {

enum class EGlyph { Minimize, Close, Maximize, Restore };
enum class EState { Normal, Highlight, Selected, Disabled };
constexpr EState kStates[] = {EState::Normal, EState::Highlight, EState::Selected, EState::Disabled};

// Glyphs lie in the 10x10 box from 5,5; straight strokes are whole pixels wide
// so that they stay sharp.
void drawGlyph(QPainter& painter, EGlyph glyph, const QColor& color)
{
    // Paired with the restore at the end, so the pen and antialiasing set for the cross do not
    // leak out to the caller.
    painter.save();
    switch (glyph) {
    case EGlyph::Minimize: painter.fillRect(5, 10, 10, 1, color); break;
    case EGlyph::Maximize:
        // Two rows thick, to suggest the window's title bar; the other three sides are one pixel.
        painter.fillRect(5, 5, 10, 2, color);
        painter.fillRect(5, 14, 10, 1, color);
        painter.fillRect(5, 5, 1, 10, color);
        painter.fillRect(14, 5, 1, 10, color);
        break;
    case EGlyph::Restore:
        // The front window, then the parts of the one behind it that show.
        painter.fillRect(5, 8, 7, 2, color);
        painter.fillRect(5, 14, 7, 1, color);
        painter.fillRect(5, 8, 1, 7, color);
        painter.fillRect(11, 8, 1, 7, color);
        // The rear window's frame spans 8 to 14 across and 5 to 11 down. Its top and right sides
        // show in full; of the left side only rows 5 to 7 are drawn, and of the bottom only
        // columns 12 to 14, as the front window hides the rest.
        painter.fillRect(8, 5, 7, 1, color);
        painter.fillRect(14, 5, 1, 7, color);
        painter.fillRect(8, 5, 1, 3, color);
        painter.fillRect(12, 11, 3, 1, color);
        break;
    case EGlyph::Close: {
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(color, 1.4);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        // 5.5 and 14.5 are the centres of pixels 5 and 14, so the cross is symmetrical in the box.
        // Slanted lines need the antialiasing that the straight glyphs do without.
        painter.drawLine(QPointF(5.5, 5.5), QPointF(14.5, 14.5));
        painter.drawLine(QPointF(14.5, 5.5), QPointF(5.5, 14.5));
        break;
    }
    }
    painter.restore();
}

QImage paintState(const CPalette& palette, const QImage& backdrop, EGlyph glyph, EState state)
{
    QImage image = newCanvas(backdrop);
    QPainter painter(&image);
    const bool red = glyph == EGlyph::Close;
    // A default QColor is invalid. It stays so for Normal and Disabled, which therefore get no
    // plate and show the glyph directly on the backdrop.
    QColor plate;
    if (state == EState::Highlight)
        plate = palette.Color(red ? "closeHot" : "titleButtonHot");
    else if (state == EState::Selected)
        plate = palette.Color(red ? "closePressed" : "titleButtonPressed");
    if (plate.isValid()) {
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(0, 0, image.width(), image.height()), 3, 3);
        painter.fillPath(path, plate);
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
    const QColor white = palette.Color("glyph");
    // The disabled glyph is the same colour at 40 percent opacity, so the backdrop shines through
    // and no extra palette entry is needed.
    drawGlyph(painter, glyph, state == EState::Disabled ? withAlpha(white, 0.4) : white);
    return image;
}

}  // namespace

QImage paintWindowButtonStrip(const CPalette& palette, const QImage& backdrop, EWindowGlyph glyph)
{
    // EWindowGlyph offers just the two buttons that have four images; the maximise button needs
    // eight and has its own function below.
    const EGlyph shape = glyph == EWindowGlyph::Close ? EGlyph::Close : EGlyph::Minimize;
    QList<QImage> parts;
    for (EState state : kStates)
        parts << paintState(palette, backdrop, shape, state);
    return joinStrip(parts);
}

QImage paintMaximizeStrip(const CPalette& palette, const QImage& backdrop)
{
    QList<QImage> parts;
    // All four Maximize images precede the Restore ones, so with 20-pixel images Restore starts at
    // x = 80.
    for (EGlyph glyph : {EGlyph::Maximize, EGlyph::Restore})
        for (EState state : kStates)
            parts << paintState(palette, backdrop, glyph, state);
    return joinStrip(parts);
}
