/*
 * Blocks one window's input for as long as an object lives: the constructor sets the wait cursor
 * and installs an application-wide event filter, and the destructor undoes both. In between, the
 * filter swallows input events aimed at that window. Escape, a press on the close box or a close
 * event also runs the cancel callback.
 */
#include "login/BusyWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

CBusyWindow::CBusyWindow(QWidget* pWindow, QWidget* pCloseBox, std::function<void()> onCancel)
    : m_pWindow(pWindow), m_pCloseBox(pCloseBox), m_onCancel(std::move(onCancel))
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Installed last, so it sees the events before the window's own filters.
    qApp->installEventFilter(this);
}

CBusyWindow::~CBusyWindow()
{
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
}

bool CBusyWindow::eventFilter(QObject* pObject, QEvent* pEvent)
{
    auto* pWidget = qobject_cast<QWidget*>(pObject);
    if (!pWidget || !m_pWindow || pWidget->window() != m_pWindow)
        return false;
    switch (pEvent->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(pEvent)->key() == Qt::Key_Escape)
            m_onCancel();
        return true;
    case QEvent::MouseButtonPress:
        // isAncestorOf is false for the widget itself, hence the separate equality test.
        if (m_pCloseBox && (pWidget == m_pCloseBox || m_pCloseBox->isAncestorOf(pWidget)))
            m_onCancel();
        return true;
    case QEvent::Close:
        // A close event starts out accepted, so without ignore() Qt would still close the window.
        pEvent->ignore();
        m_onCancel();
        return true;
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease: return true;
    default: return false;
    }
}
