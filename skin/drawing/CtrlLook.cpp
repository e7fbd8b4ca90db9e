#include "skin/drawing/CtrlLook.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>
#include <QTextLayout>

#include <algorithm>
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

void DrawCaption(QPainter& painter, const QRect& area, const QString& text, const QFont& font, const QColor& color,
                 Qt::Alignment align, bool bMultiline, bool bEndEllipsis, bool bPathEllipsis)
{
    if (text.isEmpty() || area.isEmpty())
        return;
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    painter.setClipRect(area, Qt::IntersectClip);
    if (bMultiline) {
        if (bPathEllipsis || bEndEllipsis)
            painter.drawText(area, int(align) | Qt::TextWordWrap, FitWrappedCaption(text, font, area, bPathEllipsis));
        else
            painter.drawText(area, int(align) | Qt::TextWordWrap, text);
    } else {
        QString shown = text;
        if (bPathEllipsis || bEndEllipsis) {
            const QFontMetrics fm(font);
            shown = fm.elidedText(text, bPathEllipsis ? Qt::ElideMiddle : Qt::ElideRight, area.width());
        }
        painter.drawText(area, int(align) | Qt::TextSingleLine, shown);
    }
    painter.restore();
}
