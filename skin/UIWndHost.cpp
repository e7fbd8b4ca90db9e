#include "skin/UIWndHost.h"

#include "skin/BorderZones.h"
#include "skin/UIWnd.h"
#include "skin/WindowlessCtrl.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWindow>

CUIWndHost::CUIWndHost(CUIWnd* pWnd, QWidget* pParent, Qt::WindowFlags flags) : QWidget(pParent, flags), m_pWnd(pWnd)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
}

CUIWndHost::~CUIWndHost()
{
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
    // Qt reports minimising as a state change without a resize.
    if (event->type() == QEvent::WindowStateChange && m_pWnd && isMinimized())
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
    // Without a displayed background the window shows its background colour.
    if (m_pWnd->m_imgCurrentBg.isNull()) {
        painter.fillRect(rect(), m_pWnd->m_clrBackground);
        return;
    }
    painter.drawImage(QPoint(0, 0), m_pWnd->m_imgCurrentBg);
    for (const CWindowlessCtrl* pCtrl : m_pWnd->m_windowless)
        if (pCtrl->IsShown())
            pCtrl->Draw(painter);
}

bool CUIWndHost::BorderArmed() const
{
    return m_pWnd && m_pWnd->m_bResizingBorder && !isMaximized() && !isMinimized() && isWindow();
}

void CUIWndHost::mousePressEvent(QMouseEvent* event)
{
    if (!m_pWnd || event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const QPoint pt = event->position().toPoint();
    if (BorderArmed()) {
        const BorderZone eZone = BorderZoneAt(size(), pt);
        if (eZone != BorderZone::None) {
            m_nDragZone = static_cast<int>(eZone);
            m_ptPress = event->globalPosition().toPoint();
            m_rectAtPress = geometry();
            return;
        }
    }
    if (isWindow() && IsInTitleBar(size(), pt, m_pWnd->m_nTitleBarHeight, isMaximized(), isMinimized())) {
        // The platform's own move, so window managers snap and constrain it.
        if (windowHandle())
            windowHandle()->startSystemMove();
        return;
    }
    QWidget::mousePressEvent(event);
}

void CUIWndHost::mouseMoveEvent(QMouseEvent* event)
{
    if (m_nDragZone != 0) {
        const QRect rect = DragBorder(static_cast<BorderZone>(m_nDragZone), m_ptPress,
                                      event->globalPosition().toPoint(), m_rectAtPress, minimumSize());
        setGeometry(rect);
        repaint();
        return;
    }
    if (BorderArmed() && event->buttons() == Qt::NoButton)
        setCursor(BorderZoneCursor(BorderZoneAt(size(), event->position().toPoint())));
    QWidget::mouseMoveEvent(event);
}

void CUIWndHost::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_nDragZone != 0 && event->button() == Qt::LeftButton) {
        m_nDragZone = 0;
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void CUIWndHost::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click on the drag band toggles maximised and restored, for windows
    // that have a maximise check box.
    if (m_pWnd && event->button() == Qt::LeftButton && m_pWnd->m_nTitleBarHeight != 0 && m_pWnd->HasMaximizeBox()
        && BorderZoneAt(size(), event->position().toPoint()) == BorderZone::None
        && (m_pWnd->m_nTitleBarHeight < 0 || event->position().y() < m_pWnd->m_nTitleBarHeight) && !isMinimized()) {
        m_pWnd->SendMessage(WM_SYSCOMMAND, isMaximized() ? SC_RESTORE : SC_MAXIMIZE);
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void CUIWndHost::leaveEvent(QEvent* event)
{
    if (m_nDragZone == 0)
        unsetCursor();
    QWidget::leaveEvent(event);
}
