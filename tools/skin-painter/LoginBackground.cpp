/*
 * Paints the login window's background as one image: first the panel with its glow and waves, then
 * the title, then the field labels, each over what is already there. The three steps share one
 * QPainter, so pen, font and render hints carry over from one to the next, and each step sets the
 * pen and font it needs. Label positions derive from the rectangles in LoginLayout, so they follow
 * the fields when these move.
 */
#include "LoginBackground.h"

#include "PaintKit.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace {

// The wave heights, the glow and the title's line are fixed pixel values chosen within this size,
// and do not scale with it.
constexpr int kWidth = 626;
constexpr int kHeight = 440;
constexpr int kLabelGap = 10;  // between a label and its field

// The area under a gentle wave y = base + amplitude * sin(2 pi x / length + phase).
QPainterPath waveArea(double base, double amplitude, double length, double phase)
{
    // The outline runs from the bottom left corner up to the wave, along it and down at the right
    // edge. Since y grows downwards, a larger base lies lower. With base 384, amplitude 9 and
    // phase 0.9 the wave starts at about y = 391. Steps of 2 end exactly on the even width of 626.
    QPainterPath path;
    path.moveTo(0, kHeight);
    for (int x = 0; x <= kWidth; x += 2)
        path.lineTo(x, base + amplitude * std::sin(2 * std::numbers::pi * x / length + phase));
    path.lineTo(kWidth, kHeight);
    path.closeSubpath();
    return path;
}

void paintPanel(QPainter& painter, const CPalette& palette)
{
    QLinearGradient panel(0, 0, 0, kHeight);
    panel.setColorAt(0, palette.Color("panelTop"));
    panel.setColorAt(1, palette.Color("panelBottom"));
    painter.fillRect(0, 0, kWidth, kHeight, panel);

    // The glow fades to nothing 420 pixels from its centre; beyond that the last stop continues,
    // so filling the whole area leaves the rest of the panel as it was.
    QRadialGradient glow(kWidth / 2.0, 40, 420);
    glow.setColorAt(0, palette.Color("panelGlow"));
    glow.setColorAt(1, withAlpha(palette.Color("panelGlow"), 0));
    painter.fillRect(0, 0, kWidth, kHeight, glow);

    painter.setRenderHint(QPainter::Antialiasing);
    // The back wave goes first, so that the lower front wave covers part of it.
    painter.fillPath(waveArea(384, 9, 560, 0.9), palette.Color("waveBack"));
    painter.fillPath(waveArea(402, 11, 760, 3.6), palette.Color("waveFront"));
    // Smoothing is for the curves only; the one-pixel border drawn next has to stay sharp.
    painter.setRenderHint(QPainter::Antialiasing, false);

    painter.setPen(palette.Color("panelBorder"));
    // A one-pixel outline reaches one pixel beyond the given width and height, so without the
    // subtraction the right and bottom edges would fall outside the image.
    painter.drawRect(0, 0, kWidth - 1, kHeight - 1);
}

void paintTitle(QPainter& painter, const CPalette& palette)
{
    const QString title = QString::fromUtf8("建筑垃圾运输车辆运营管理系统");
    const QFont font = uiFont(24, QFont::Bold);
    const int logoSize = 32;
    const int gap = 10;
    const int textWidth = QFontMetrics(font).horizontalAdvance(title);
    // Logo, gap and text are centred as one block. A text 400 pixels wide makes a block of 442,
    // which starts at 92, with the text at 134.
    const int left = (kWidth - (logoSize + gap + textWidth)) / 2;
    const int centreY = 52;

    painter.drawImage(left, centreY - logoSize / 2,
                      renderSvg(QStringLiteral(":/painter/icons/logo.svg"), logoSize, logoSize));
    painter.setFont(font);
    painter.setPen(palette.Color("titleText"));
    painter.drawText(QRect(left + logoSize + gap, centreY - 20, textWidth + 4, 40), Qt::AlignLeft | Qt::AlignVCenter,
                     title);

    QFont subtitleFont = uiFont(11);
    subtitleFont.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    painter.setFont(subtitleFont);
    painter.setPen(palette.Color("subtitleText"));
    painter.drawText(QRect(0, centreY + 20, kWidth, 18), Qt::AlignHCenter | Qt::AlignVCenter,
                     QStringLiteral("CONSTRUCTION WASTE HAULAGE OPERATIONS MANAGEMENT"));
}

void paintLabels(QPainter& painter, const CPalette& palette)
{
    using namespace LoginLayout;
    painter.setFont(uiFont(13));
    painter.setPen(palette.Color("labelText"));
    const struct
    {
        QRect field;
        const char* text;
    } labels[] = {
        {kUserType, "用户类型"},
        {kServer, "服务器地址"},
        {kUser, "用户名"},
        {kPassword, "密码"},
    };
    for (const auto& label : labels) {
        // Each area ends 10 pixels before its field, so right-aligned labels of different lengths
        // finish on one line. Adding 6 pixels above and below gives the text room and keeps it
        // centred on the field.
        const QRect area(0, label.field.top() - 6, label.field.left() - kLabelGap, label.field.height() + 12);
        painter.drawText(area, Qt::AlignRight | Qt::AlignVCenter, QString::fromUtf8(label.text));
    }
    // QRect::right() is the last pixel inside the box, so 1 is added before the gap of 4. A box at
    // 100 with width 16 puts the text at 120.
    const QRect remember(kRemember.right() + 1 + 4, kRemember.top() - 6, 120, kRemember.height() + 12);
    painter.drawText(remember, Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8("记住密码"));
}

}  // namespace

QImage paintLoginBackground(const CPalette& palette)
{
    QImage image = newCanvas(kWidth, kHeight);
    QPainter painter(&image);
    paintPanel(painter, palette);
    // Set again because paintPanel leaves antialiasing switched off.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintTitle(painter, palette);
    paintLabels(painter, palette);
    return image;
}
