/*
 * Draws one text clipped to its area, either word-wrapped or on a single line that may be
 * shortened with an ellipsis; the painter's state is restored afterwards.
 */
#include "skin/CtrlLook.h"

#include <QFontMetrics>
#include <QPainter>

void DrawCaption(QPainter& painter, const QRect& area, const QString& text, const QFont& font, const QColor& color,
                 Qt::Alignment align, bool bMultiline, bool bEndEllipsis, bool bPathEllipsis)
{
    if (text.isEmpty() || area.isEmpty())
        return;
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    // Intersecting keeps a clip the caller has already set.
    painter.setClipRect(area, Qt::IntersectClip);
    if (bMultiline) {
        painter.drawText(area, int(align) | Qt::TextWordWrap, text);
    } else {
        QString shown = text;
        if (bPathEllipsis || bEndEllipsis) {
            const QFontMetrics fm(font);
            // The middle ellipsis wins when both kinds are requested.
            shown = fm.elidedText(text, bPathEllipsis ? Qt::ElideMiddle : Qt::ElideRight, area.width());
        }
        painter.drawText(area, int(align) | Qt::TextSingleLine, shown);
    }
    painter.restore();
}
