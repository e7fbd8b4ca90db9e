/*
 * Paints a label in layers, from the window's background through the state's image and foreground
 * to the caption, and reports clicks to the window as WM_COMMAND. SetText() also carries a new
 * text over to the accessible names of the fields it labels.
 */
#include "skin/controls/SkinStatic.h"

#include "skin/controls/AccessibleNames.h"
#include "skin/windows/UIWnd.h"

#include <QAccessible>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

CSkinStatic::CSkinStatic(CUIWnd* pWnd, QWidget* pParent, UINT nID) : QWidget(pParent), m_pWnd(pWnd), m_nID(nID)
{
    setProperty("UIWND_CTRLID", nID);
    setAttribute(Qt::WA_NoSystemBackground);
    m_look.textAlign = Qt::AlignLeft | Qt::AlignVCenter;
    m_look.eFgHorizontal = ForegroundAlignHorizontal::Left;
}

void CSkinStatic::SetText(const QString& text)
{
    if (text == m_text)
        return;
    // The old text is needed below to tell which fields still carry it as their name.
    const QString old = m_text;
    m_text = text;
    update();
    for (const QPointer<QWidget>& pField : m_labelled)
        if (pField && pField->accessibleName() == old)
            SetControlAccessibleName(pField, m_text);
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void CSkinStatic::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        // A disabled label lets clicks through to its window, so the title band
        // under the window's caption still drags the window; enabled, it takes
        // them and reports them.
        setAttribute(Qt::WA_TransparentForMouseEvents, !isEnabled());
        update();
    }
    QWidget::changeEvent(event);
}

void CSkinStatic::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const ControlState eState = CurrentState();
    const QImage& bk = m_look.Bk(eState);
    // WA_NoSystemBackground stops Qt from filling the widget, so whatever the image leaves
    // see-through must be painted from the window first.
    if ((bk.isNull() || bk.hasAlphaChannel()) && m_pWnd)
        m_pWnd->DrawBackgroundUnder(painter, this);
    // A static draws its image around its resizing point whatever its mode.
    if (!bk.isNull())
        DrawImageAroundPoint(painter, rect(), bk, m_look.ptResizing, 1, 1);
    const QImage& fg = m_look.Fg(eState);
    if (!fg.isNull())
        DrawForeground(
            painter, PlaceForeground(rect(), m_look.fgMargin, fg.size(), m_look.eFgHorizontal, m_look.eFgVertical), fg);
    DrawCaption(painter, rect() - m_look.textMargin, m_text, m_look.Font(eState), m_look.Color(eState),
                m_look.textAlign, m_look.bMultiline, m_look.bEndEllipsis, m_look.bPathEllipsis,
                m_look.Escapement(eState));
}

void CSkinStatic::mouseReleaseEvent(QMouseEvent* event)
{
    // Letting go outside the label is no click. The control's number travels in the low word of
    // the parameter, with a notification code of 0 in the high word.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_pWnd)
        m_pWnd->SendMessage(WM_COMMAND, MAKEWPARAM(m_nID, 0), 0);
    QWidget::mouseReleaseEvent(event);
}
