#include "skin/UIWndHost.h"

#include "skin/UIWnd.h"
#include "skin/WindowlessCtrl.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QResizeEvent>

CUIWndHost::CUIWndHost(CUIWnd* pWnd, QWidget* pParent, Qt::WindowFlags flags)
    : QWidget(pParent, flags), m_pWnd(pWnd)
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
    if (m_pWnd)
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
    QWidget::keyPressEvent(event);
}

void CUIWndHost::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    if (!m_pWnd)
        return;
    for (const CWindowlessCtrl* pCtrl : m_pWnd->m_windowless)
        if (pCtrl->IsShown())
            pCtrl->Draw(painter);
}
