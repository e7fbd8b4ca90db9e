/*
 * Paints the login window's field, check box and button images, one strip per control. Each strip
 * function runs over the states in kStates, has one image painted for each, and hands the list to
 * joinStrip. A state image starts as a copy of the backdrop, so whatever the rounded shape leaves
 * uncovered still shows the window behind it. Colours come from the palette by a base name plus a
 * state suffix, and a missing name ends the painting with an exception.
 */
#include "LoginControls.h"

#include "PaintKit.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

enum class EState { Normal, Highlight, Selected, Disabled };
// The order here is the order of the images in each strip, so changing it moves the states for
// whoever cuts the strip up.
constexpr EState kStates[] = {EState::Normal, EState::Highlight, EState::Selected, EState::Disabled};

// Palette names of one state: "field" + "Fill" + "Hot" and so on.
QString stateSuffix(EState state)
{
    switch (state) {
    case EState::Normal: return {};
    case EState::Highlight: return QStringLiteral("Hot");
    case EState::Selected: return QStringLiteral("Pressed");
    case EState::Disabled: return QStringLiteral("Disabled");
    }
    return {};
}

// Each base name passed in needs an entry for every state it is used with: "fieldFill" takes
// fieldFill, fieldFillHot, fieldFillPressed and fieldFillDisabled. CPalette::Color throws if one
// is absent.
QColor stateColor(const CPalette& palette, const char* base, EState state)
{
    return palette.Color(QString::fromLatin1(base) + stateSuffix(state));
}

// A rounded box with a one-pixel border whose lines fall on whole pixels.
void drawBox(QPainter& painter, const QRect& rect, double radius, const QBrush& fill, const QColor& border)
{
    QPainterPath path;
    // A one-pixel pen reaches half a pixel to either side of its path. For a 172-pixel width the
    // path runs from 0.5 to 171.5, so the border fills columns 0 and 171 exactly instead of
    // smearing over two columns.
    path.addRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.fillPath(path, fill);
    painter.strokePath(path, QPen(border, 1));
}

QImage paintField(const CPalette& palette, const QImage& backdrop, bool bDropArrow, EState state)
{
    QImage image = newCanvas(backdrop);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawBox(painter, image.rect(), 2.5, stateColor(palette, "fieldFill", state),
            stateColor(palette, "fieldBorder", state));
    if (!bDropArrow)
        return image;

    const int buttonWidth = 20;
    // Leaves the border free on the top, right and bottom. In a 172x19 field the button covers
    // columns 152 to 170 and rows 1 to 17, while the border keeps column 171.
    const QRect button(image.width() - buttonWidth, 1, buttonWidth - 1, image.height() - 2);
    // Only these two states get a plate behind the arrow, so the palette needs arrowPlateHot and
    // arrowPlatePressed but no plate colour for the other two.
    if (state == EState::Highlight || state == EState::Selected) {
        QPainterPath path;
        path.addRoundedRect(QRectF(button).adjusted(0, 0, 0, 0), 2, 2);
        painter.fillPath(path, stateColor(palette, "arrowPlate", state));
    }
    // The divider stands just left of the button and stops short of the border: column 151, rows 4
    // to 14 in a 172x19 field. Its colour is the same in every state.
    painter.fillRect(QRectF(button.left() - 1, 4, 1, image.height() - 8), palette.Color("fieldDivider"));

    // QRect::center gives a whole pixel, here 161 for columns 152 to 170. Adding 0.5 reaches the
    // middle of that pixel, so the chevron's two arms come out symmetrical.
    const QPointF centre(button.center().x() + 0.5, image.height() / 2.0);
    QPainterPath chevron;
    chevron.moveTo(centre + QPointF(-3.5, -1.75));
    chevron.lineTo(centre + QPointF(0, 1.75));
    chevron.lineTo(centre + QPointF(3.5, -1.75));
    QPen pen(state == EState::Disabled ? palette.Color("arrowDisabled") : palette.Color("arrow"), 1.5);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.strokePath(chevron, pen);
    return image;
}

QImage paintCheck(const CPalette& palette, const QImage& backdrop, EState state, bool bChecked)
{
    QImage image = newCanvas(backdrop);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Centred in a 20x18 image, with 3 pixels left and right and 2 above and below; that margin
    // keeps the backdrop.
    const QRect box(3, 2, 14, 14);
    drawBox(painter, box, 2.5, stateColor(palette, "checkFill", state), stateColor(palette, "checkBorder", state));
    if (bChecked) {
        QPainterPath tick;
        // The tick is placed relative to the box and moves with it: from 6.2,9.2 down to 9,12 and
        // up to 14,6.
        tick.moveTo(box.left() + 3.2, box.top() + 7.2);
        tick.lineTo(box.left() + 6.0, box.top() + 10.0);
        tick.lineTo(box.left() + 11.0, box.top() + 4.0);
        QPen pen(state == EState::Disabled ? palette.Color("tickDisabled") : palette.Color("tick"), 1.9);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.strokePath(tick, pen);
    }
    return image;
}

QImage paintButton(const CPalette& palette, const QImage& backdrop, const QString& strLabel, bool bPrimary,
                   EState state)
{
    QImage image = newCanvas(backdrop);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const char* top = bPrimary ? "primaryTop" : "secondaryTop";
    const char* bottom = bPrimary ? "primaryBottom" : "secondaryBottom";
    // The gradient spans the image from top to bottom, so it has to follow the height if the
    // button's size changes.
    QLinearGradient fill(0, 0, 0, image.height());
    fill.setColorAt(0, stateColor(palette, top, state));
    fill.setColorAt(1, stateColor(palette, bottom, state));
    drawBox(painter, image.rect(), 4, fill, stateColor(palette, "buttonBorder", state));

    // Letter spacing puts space after the last character too; the shift by half
    // of it keeps the label centred.
    const double spacing = 4;
    QFont font = uiFont(13);
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    painter.setFont(font);
    painter.setPen(stateColor(palette, "buttonText", state));
    // The label normally sits one pixel above centre. In the Selected state the shift cancels
    // that, so the text drops by a pixel as if pushed in.
    const int pressedShift = state == EState::Selected ? 1 : 0;
    painter.drawText(QRectF(spacing / 2, pressedShift - 1, image.width(), image.height()), Qt::AlignCenter, strLabel);
    return image;
}

}  // namespace

QImage paintFieldStrip(const CPalette& palette, const QImage& backdrop, bool bDropArrow)
{
    QList<QImage> parts;
    for (EState state : kStates)
        parts << paintField(palette, backdrop, bDropArrow, state);
    return joinStrip(parts);
}

QImage paintCheckStrip(const CPalette& palette, const QImage& backdrop)
{
    QList<QImage> parts;
    // Unchecked images come first: with 20-pixel images the checked ones start at x = 80, and
    // checked Highlight is at x = 100.
    for (bool checked : {false, true})
        for (EState state : kStates)
            parts << paintCheck(palette, backdrop, state, checked);
    return joinStrip(parts);
}

QImage paintButtonStrip(const CPalette& palette, const QImage& backdrop, const QString& strLabel, bool bPrimary)
{
    QList<QImage> parts;
    for (EState state : kStates)
        parts << paintButton(palette, backdrop, strLabel, bPrimary, state);
    return joinStrip(parts);
}
