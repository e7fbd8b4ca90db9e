/*
 * Presents a skin window as one list of children: first the widgets Qt itself finds, then the
 * windowless controls. WindowlessChild makes the interface of such a control on first request and
 * keeps its registered id by position. child and NotifyWindowlessShown get their interfaces there,
 * while indexOfChild searches the ids kept so far.
 */
#include "skin/controls/AccessibleWindow.h"

#include "skin/controls/AccessibleWindowless.h"
#include "skin/windows/UIWndHost.h"

#include <algorithm>

CAccessibleWindow::CAccessibleWindow(CUIWndHost* pHost) : QAccessibleWidget(pHost, QAccessible::Window) {}

// Registering handed the interfaces to Qt's accessibility cache, so they are deleted there by id.
// A 0 marks a position nobody asked for.
CAccessibleWindow::~CAccessibleWindow()
{
    for (QAccessible::Id id : m_windowlessIds)
        if (id)
            QAccessible::deleteAccessibleInterface(id);
}

CUIWndHost* CAccessibleWindow::Host() const
{
    return static_cast<CUIWndHost*>(widget());
}

std::size_t CAccessibleWindow::WindowlessCount() const
{
    const CUIWnd* pWnd = Host()->Owner();
    return pWnd ? pWnd->WindowlessCtrls().size() : 0;
}

QAccessible::Role CAccessibleWindow::role() const
{
    if (!Host()->isWindow())
        return QAccessible::Pane;
    const CUIWnd* pWnd = Host()->Owner();
    return pWnd && pWnd->IsRunningModal() ? QAccessible::Dialog : QAccessible::Window;
}

QString CAccessibleWindow::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return widget()->accessibleName().isEmpty() ? widget()->windowTitle() : widget()->accessibleName();
    return QAccessibleWidget::text(t);
}

int CAccessibleWindow::childCount() const
{
    return QAccessibleWidget::childCount() + static_cast<int>(WindowlessCount());
}

QAccessibleInterface* CAccessibleWindow::child(int index) const
{
    // Windowless controls are numbered after the widgets: with 3 widgets, index 4 is windowless
    // control 1.
    const int nWidgets = QAccessibleWidget::childCount();
    if (index < nWidgets)
        return QAccessibleWidget::child(index);
    return WindowlessChild(static_cast<std::size_t>(index - nWidgets));
}

int CAccessibleWindow::indexOfChild(const QAccessibleInterface* pChild) const
{
    // The id list grows only on request and may be shorter than the window's list, so the search
    // stops at the shorter of the two. An interface not made yet cannot be pChild.
    const std::size_t nCount = std::min(WindowlessCount(), m_windowlessIds.size());
    for (std::size_t i = 0; i < nCount; ++i)
        if (m_windowlessIds[i] && QAccessible::accessibleInterface(m_windowlessIds[i]) == pChild)
            return QAccessibleWidget::childCount() + static_cast<int>(i);
    return QAccessibleWidget::indexOfChild(pChild);
}

QAccessibleInterface* CAccessibleWindow::WindowlessChild(std::size_t nIndex) const
{
    if (nIndex >= WindowlessCount())
        return nullptr;
    if (m_windowlessIds.size() <= nIndex)
        m_windowlessIds.resize(nIndex + 1, 0);
    if (!m_windowlessIds[nIndex])
        m_windowlessIds[nIndex] = QAccessible::registerAccessibleInterface(new CAccessibleWindowless(Host(), nIndex));
    return QAccessible::accessibleInterface(m_windowlessIds[nIndex]);
}

void NotifyWindowlessShown(QWidget* pHost, const CWindowlessCtrl* pCtrl, bool bShown)
{
    auto* pWndHost = qobject_cast<CUIWndHost*>(pHost);
    // With no assistive technology active, this returns before any interface is created.
    if (!QAccessible::isActive() || !pWndHost || !pWndHost->Owner())
        return;
    auto* pWindow = dynamic_cast<CAccessibleWindow*>(QAccessible::queryAccessibleInterface(pWndHost));
    const std::vector<CWindowlessCtrl*>& ctrls = pWndHost->Owner()->WindowlessCtrls();
    const auto it = std::find(ctrls.begin(), ctrls.end(), pCtrl);
    if (!pWindow || it == ctrls.end())
        return;
    QAccessibleInterface* pChild = pWindow->WindowlessChild(static_cast<std::size_t>(it - ctrls.begin()));
    // In a state change event a set bit means that this state changed, not that it is now on, so
    // invisible is set for showing and hiding alike.
    QAccessible::State changed;
    changed.invisible = true;
    QAccessibleStateChangeEvent stateEvent(pChild, changed);
    QAccessible::updateAccessibility(&stateEvent);
    QAccessibleEvent showEvent(pChild, bShown ? QAccessible::ObjectShow : QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&showEvent);
}
