#include "skin/windows/UIWndHost.h"

#include "skin/drawing/BorderZones.h"
#include "skin/windows/UIWnd.h"
#include "skin/windows/WindowlessCtrl.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWindow>

CUIWndHost::CUIWndHost(CUIWnd* pWnd, QWidget* pParent, Qt::WindowFlags flags) : QWidget(pParent, flags), m_pWnd(pWnd)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The window's paint covers its whole client area (background image or
    // colour), so Qt need not fill it with the palette's colour first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves without a button held must arrive, for the border zones' cursors,
    // also over the controls (the application's events, filtered below).
    setMouseTracking(true);
    qApp->installEventFilter(this);
}

CUIWndHost::~CUIWndHost()
{
    qApp->removeEventFilter(this);
    if (m_bOverrideCursor)
        QGuiApplication::restoreOverrideCursor();
    // Reached without DestroyWindow when Qt deletes a child window with its
    // parent: the window still gets its WM_DESTROY while its controls exist.
    if (CUIWnd* pWnd = m_pWnd) {
        m_pWnd = nullptr;
        pWnd->SendMessage(WM_DESTROY);
        pWnd->OnHostDestroyed();
    }
}

static UINT SizeKind(const QWidget* w)
{
    if (w->isMinimized())
        return SIZE_MINIMIZED;
    if (w->isMaximized())
        return SIZE_MAXIMIZED;
    return SIZE_RESTORED;
}

void CUIWndHost::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!m_pWnd)
        return;
    // The kit lays the controls out before the window's own size handler runs.
    m_pWnd->OnHostResized(SizeKind(this), event->size());
    m_pWnd->SendMessage(WM_SIZE, SizeKind(this), MAKELPARAM(event->size().width(), event->size().height()));
}

void CUIWndHost::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !m_pWnd)
        return;
    // Every way of maximising and restoring ends here, the window manager's and
    // the program's alike, so the check boxes show the real state. A window
    // minimised from maximised stays maximised underneath.
    m_pWnd->SetMaximizeBoxChecks(isMaximized());
    // Qt reports minimising as a state change without a resize.
    if (isMinimized())
        m_pWnd->SendMessage(WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(width(), height()));
}

void CUIWndHost::closeEvent(QCloseEvent* event)
{
    // The window decides through its WM_CLOSE handling whether and how it goes.
    event->ignore();
    if (m_pWnd)
        m_pWnd->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
}

void CUIWndHost::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && m_pWnd && m_pWnd->IsRunningModal()) {
        m_pWnd->EndModalWithCode(IDCANCEL);
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_pWnd && m_pWnd->ClickDefaultButton())
        return;
    QWidget::keyPressEvent(event);
}

void CUIWndHost::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_pWnd) {
        painter.fillRect(rect(), palette().color(QPalette::Button));
        return;
    }
    m_pWnd->Paint(painter);
}

CWndHit CUIWndHost::HitAt(QPoint pt) const
{
    return m_pWnd ? m_pWnd->HitTest(pt) : CWndHit{};
}

bool CUIWndHost::BorderPress(const QMouseEvent& event, QPoint pt)
{
    const CWndHit hit = HitAt(pt);
    if (event.button() != Qt::LeftButton || hit.ePart != CWndHit::EPart::Border)
        return false;
    m_nDragZone = static_cast<int>(hit.eZone);
    m_ptPress = event.globalPosition().toPoint();
    m_rectAtPress = geometry();
    return true;
}

bool CUIWndHost::BorderMove(const QMouseEvent& event, QPoint pt)
{
    if (m_nDragZone != 0 && !(event.buttons() & Qt::LeftButton)) {
        // The release went elsewhere: the drag is over.
        EndBorderDrag(false);
    }
    if (m_nDragZone != 0) {
        const QRect rect = DragBorder(static_cast<BorderZone>(m_nDragZone), m_ptPress, event.globalPosition().toPoint(),
                                      m_rectAtPress, minimumSize());
        setGeometry(rect);
        repaint();
        return true;
    }
    if (event.buttons() == Qt::NoButton)
        ShowZoneCursor(HitAt(pt).eZone, pt);
    return false;
}

void CUIWndHost::ShowZoneCursor(BorderZone eZone, QPoint pt)
{
    // Over the window's own area the window's cursor shows the zone; over a
    // control that reaches into the border (the browser view of the main
    // window) the zone's cursor is put over every other.
    const Qt::CursorShape eShape = BorderZoneCursor(eZone);
    if (eZone == BorderZone::None)
        unsetCursor();
    else
        setCursor(eShape);
    if (eZone == BorderZone::None || !childAt(pt)) {
        if (m_bOverrideCursor) {
            QGuiApplication::restoreOverrideCursor();
            m_bOverrideCursor = false;
        }
        return;
    }
    if (m_bOverrideCursor) {
        QGuiApplication::changeOverrideCursor(eShape);
    } else {
        QGuiApplication::setOverrideCursor(eShape);
        m_bOverrideCursor = true;
    }
}

void CUIWndHost::mousePressEvent(QMouseEvent* event)
{
    if (!m_pWnd || event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const QPoint pt = event->position().toPoint();
    if (BorderPress(*event, pt))
        return;
    if (isWindow() && HitAt(pt).ePart == CWndHit::EPart::TitleBand && !isMaximized() && !isMinimized()) {
        // The platform's own move, so window managers snap and constrain it.
        if (windowHandle())
            windowHandle()->startSystemMove();
        return;
    }
    QWidget::mousePressEvent(event);
}

void CUIWndHost::mouseMoveEvent(QMouseEvent* event)
{
    if (!BorderMove(*event, event->position().toPoint()))
        QWidget::mouseMoveEvent(event);
}

void CUIWndHost::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_nDragZone != 0 && event->button() == Qt::LeftButton) {
        EndBorderDrag(false);
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void CUIWndHost::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click on the drag band toggles maximised and restored, for windows
    // that have a maximise check box.
    if (m_pWnd && event->button() == Qt::LeftButton && m_pWnd->HasMaximizeBox()
        && HitAt(event->position().toPoint()).ePart == CWndHit::EPart::TitleBand && !isMinimized()) {
        m_pWnd->SendMessage(WM_SYSCOMMAND, isMaximized() ? SC_RESTORE : SC_MAXIMIZE);
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void CUIWndHost::EndBorderDrag(bool bRestore)
{
    if (m_nDragZone == 0)
        return;
    m_nDragZone = 0;
    if (bRestore)
        setGeometry(m_rectAtPress);
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
}

bool CUIWndHost::event(QEvent* event)
{
    // Losing the mouse ends a border drag: the window deactivated or hidden.
    if (event->type() == QEvent::WindowDeactivate || event->type() == QEvent::Hide)
        EndBorderDrag(false);
    return QWidget::event(event);
}

bool CUIWndHost::eventFilter(QObject* pWatched, QEvent* event)
{
    if (m_nDragZone != 0 && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        EndBorderDrag(true);
        return true;
    }
    // The resizing border lies over the controls: mouse events of a control of
    // this window inside a border zone (or during a drag) are the border's.
    const QEvent::Type eType = event->type();
    if (eType != QEvent::MouseMove && eType != QEvent::MouseButtonPress && eType != QEvent::MouseButtonRelease)
        return false;
    auto* pWidget = qobject_cast<QWidget*>(pWatched);
    if (!pWidget || pWidget == this || pWidget->window() != this || !m_pWnd)
        return false;
    const auto* pMouse = static_cast<QMouseEvent*>(event);
    const QPoint pt = mapFromGlobal(pMouse->globalPosition().toPoint());
    switch (eType) {
    case QEvent::MouseButtonPress: return BorderPress(*pMouse, pt);
    case QEvent::MouseMove: return BorderMove(*pMouse, pt);
    default:
        if (m_nDragZone != 0 && pMouse->button() == Qt::LeftButton) {
            EndBorderDrag(false);
            return true;
        }
        return false;
    }
}

void CUIWndHost::leaveEvent(QEvent* event)
{
    if (m_nDragZone == 0)
        ShowZoneCursor(BorderZone::None, QPoint());
    QWidget::leaveEvent(event);
}
