#include "skin/drawing/CtrlLook.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRectF>
#include <QStringList>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The text wrapped at word boundaries (or anywhere in a word longer than the
// width) into lines of at most nWidth pixels, as the drawing with word wrap
// breaks it; each line keeps its start offset into the text.
std::vector<int> wrappedLineStarts(const QString& text, const QFont& font, int nWidth)
{
    std::vector<int> starts;
    QString laidOut = text;
    laidOut.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(laidOut, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(nWidth);
        starts.push_back(line.textStart());
    }
    layout.endLayout();
    return starts;
}

}  // namespace

QString FitWrappedCaption(const QString& text, const QFont& font, const QRect& area, bool bPathEllipsis)
{
    const QFontMetrics fm(font);
    const std::vector<int> starts = wrappedLineStarts(text, font, area.width());
    const int nFit = std::max(1, area.height() / std::max(1, fm.lineSpacing()));
    if (static_cast<int>(starts.size()) <= nFit)
        return text;
    QStringList lines;
    for (int i = 0; i + 1 < nFit; ++i)
        lines << text.mid(starts[i], starts[i + 1] - starts[i]).trimmed();
    const QString rest = text.mid(starts[nFit - 1]).simplified();
    lines << fm.elidedText(rest, bPathEllipsis ? Qt::ElideMiddle : Qt::ElideRight, area.width());
    return lines.join(u'\n');
}

QRectF TurnedCaptionBox(const QRect& area, int nEscapement)
{
    const double dWidth = area.width();
    const double dHeight = area.height();
    const double dRadians = qDegreesToRadians((nEscapement % 3600) / 10.0);
    const double dCos = std::fabs(std::cos(dRadians));
    const double dSin = std::fabs(std::sin(dRadians));
    // A line through the centre in direction (cos, sin) leaves the area at
    // whichever edge it reaches first.
    constexpr double kAlong = 1e-9;
    auto chord = [&](double dAlongX, double dAlongY) {
        const double dByWidth = dAlongX > kAlong ? dWidth / dAlongX : HUGE_VAL;
        const double dByHeight = dAlongY > kAlong ? dHeight / dAlongY : HUGE_VAL;
        return std::min(dByWidth, dByHeight);
    };
    const double dBoxWidth = chord(dCos, dSin);
    const double dBoxHeight = chord(dSin, dCos);
    return QRectF(-dBoxWidth / 2, -dBoxHeight / 2, dBoxWidth, dBoxHeight);
}

void DrawCaption(QPainter& painter, const QRect& area, const QString& text, const QFont& font, const QColor& color,
                 Qt::Alignment align, bool bMultiline, bool bEndEllipsis, bool bPathEllipsis, int nEscapement)
{
    if (text.isEmpty() || area.isEmpty())
        return;
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    painter.setClipRect(area, Qt::IntersectClip);
    QRect box = area;
    if (nEscapement % 3600 != 0) {
        // Turned text is laid out along its base line in a box of its own and
        // turned about the area's centre; the clip above stays with the area.
        painter.translate(QRectF(area).center());
        painter.rotate(-(nEscapement % 3600) / 10.0);
        box = TurnedCaptionBox(area, nEscapement).toAlignedRect();
    }
    if (bMultiline) {
        if (bPathEllipsis || bEndEllipsis)
            painter.drawText(box, int(align) | Qt::TextWordWrap, FitWrappedCaption(text, font, box, bPathEllipsis));
        else
            painter.drawText(box, int(align) | Qt::TextWordWrap, text);
    } else {
        QString shown = text;
        if (bPathEllipsis || bEndEllipsis) {
            const QFontMetrics fm(font);
            shown = fm.elidedText(text, bPathEllipsis ? Qt::ElideMiddle : Qt::ElideRight, box.width());
        }
        painter.drawText(box, int(align) | Qt::TextSingleLine, shown);
    }
    painter.restore();
}
