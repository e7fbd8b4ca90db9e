#include "skin/controls/SkinButton.h"

#include "skin/windows/UIWnd.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

CSkinButton::CSkinButton(CUIWnd* pWnd, QWidget* pParent, UINT nID, EKind eKind)
    : QAbstractButton(pParent), m_pWnd(pWnd), m_nID(nID), m_eKind(eKind)
{
    setProperty("UIWND_CTRLID", nID);
    setMouseTracking(true);
    setAttribute(Qt::WA_NoSystemBackground);
    setCheckable(eKind != EKind::PushButton);
    // Radio groups follow the skin's IsGroup flags, which the window applies.
    setAutoExclusive(false);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_pWnd)
            m_pWnd->OnControlClicked(m_nID);
    });
}

ControlState CSkinButton::CurrentState() const
{
    return m_state.State(isEnabled(), isCheckable() && isChecked());
}

void CSkinButton::Changed(bool bChanged)
{
    if (bChanged)
        update();
}

void CSkinButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const ControlState eState = CurrentState();
    const QImage& bk = m_look.Bk(eState);
    if (bk.isNull() || bk.hasAlphaChannel()) {
        if (m_pWnd)
            m_pWnd->DrawBackgroundUnder(painter, this);
    }
    if (!bk.isNull()) {
        // A stretched image fills the button; every other mode draws around the
        // resizing point with a one-pixel repeat.
        const auto eMode =
            m_look.eBkMode == BkImageResizeMode::Stretch ? BkImageResizeMode::Stretch : BkImageResizeMode::NineGrid;
        DrawBackground(painter, rect(), bk, eMode, m_look.ptResizing, 1, 1);
    }
    const QImage& fg = m_look.Fg(eState);
    if (!fg.isNull())
        DrawForeground(
            painter, PlaceForeground(rect(), m_look.fgMargin, fg.size(), m_look.eFgHorizontal, m_look.eFgVertical), fg);
    DrawCaption(painter, rect() - m_look.textMargin, text(), m_look.Font(eState), m_look.Color(eState),
                m_look.textAlign, m_look.bMultiline, m_eKind == EKind::PushButton && m_look.bEndEllipsis, false,
                m_look.Escapement(eState));
    if (m_bTabStop && hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void CSkinButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Changed(m_state.Press());
    QAbstractButton::mousePressEvent(event);
}

void CSkinButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_state.Release(rect().contains(event->position().toPoint()));
        update();
    }
    QAbstractButton::mouseReleaseEvent(event);
}

void CSkinButton::mouseMoveEvent(QMouseEvent* event)
{
    Changed(m_state.Move(rect().contains(event->position().toPoint())));
    QAbstractButton::mouseMoveEvent(event);
}

void CSkinButton::enterEvent(QEnterEvent* event)
{
    // Entering while pressed on it is coming back inside.
    Changed(m_state.Move(true));
    QAbstractButton::enterEvent(event);
}

void CSkinButton::leaveEvent(QEvent* event)
{
    Changed(m_state.Leave());
    QAbstractButton::leaveEvent(event);
}

void CSkinButton::showEvent(QShowEvent* event)
{
    QAbstractButton::showEvent(event);
    FollowPointer();
}

void CSkinButton::moveEvent(QMoveEvent* event)
{
    QAbstractButton::moveEvent(event);
    if (isVisible())
        FollowPointer();
}

void CSkinButton::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    if (isVisible())
        FollowPointer();
}

void CSkinButton::changeEvent(QEvent* event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange && isVisible())
        FollowPointer();
}

void CSkinButton::FollowPointer()
{
    // While a mouse button is held on something else (a border drag that
    // resizes the window), that has the mouse, and no other button is over.
    // Only a window the pointer is in can have it over one of its buttons;
    // asking the window system where the pointer is costs a round trip, so
    // the others do not ask.
    const bool bHeldElsewhere = QGuiApplication::mouseButtons() != Qt::NoButton && !m_state.IsPressed();
    const bool bInside = !bHeldElsewhere && window()->underMouse() && rect().contains(mapFromGlobal(QCursor::pos()));
    Changed(bInside ? m_state.Move(true) : m_state.Leave());
}

void CSkinButton::focusOutEvent(QFocusEvent* event)
{
    Changed(m_state.FocusLost());
    QAbstractButton::focusOutEvent(event);
}

void CSkinButton::nextCheckState()
{
    // A click checks a radio button (its group is unchecked by the window) and
    // toggles a check box.
    if (m_eKind == EKind::Radio)
        setChecked(true);
    else
        QAbstractButton::nextCheckState();
}
