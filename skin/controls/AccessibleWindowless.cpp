/*
 * Describes one windowless control by looking it up again through the window on each call to Ctrl,
 * so no pointer to the control is kept. rect, role and state each handle the lookup finding
 * nothing.
 */
#include "skin/controls/AccessibleWindowless.h"

#include "skin/controls/SkinPicture.h"
#include "skin/windows/UIWndHost.h"
#include "skin/windows/WindowlessCtrl.h"

#include <QWindow>

CAccessibleWindowless::CAccessibleWindowless(CUIWndHost* pHost, std::size_t nIndex) : m_pHost(pHost), m_nIndex(nIndex)
{}

const CWindowlessCtrl* CAccessibleWindowless::Ctrl() const
{
    const CUIWnd* pWnd = m_pHost ? m_pHost->Owner() : nullptr;
    if (!pWnd || m_nIndex >= pWnd->WindowlessCtrls().size())
        return nullptr;
    return pWnd->WindowlessCtrls()[m_nIndex];
}

bool CAccessibleWindowless::isValid() const
{
    return Ctrl() != nullptr;
}

QWindow* CAccessibleWindowless::window() const
{
    return m_pHost ? m_pHost->window()->windowHandle() : nullptr;
}

QAccessibleInterface* CAccessibleWindowless::parent() const
{
    return m_pHost ? QAccessible::queryAccessibleInterface(m_pHost.data()) : nullptr;
}

QRect CAccessibleWindowless::rect() const
{
    const CWindowlessCtrl* pCtrl = Ctrl();
    if (!pCtrl)
        return {};
    // The control's rectangle is in the host's coordinates; only its corner is mapped to the
    // screen, the size stays.
    return QRect(m_pHost->mapToGlobal(pCtrl->GetRect().topLeft()), pCtrl->GetRect().size());
}

QAccessible::Role CAccessibleWindowless::role() const
{
    // Casting a null Ctrl gives null too, so a control that is gone reports Client.
    return dynamic_cast<const CSkinPicture*>(Ctrl()) ? QAccessible::Graphic : QAccessible::Client;
}

QAccessible::State CAccessibleWindowless::state() const
{
    QAccessible::State s;
    const CWindowlessCtrl* pCtrl = Ctrl();
    if (!pCtrl) {
        s.invalid = true;
        return s;
    }
    s.invisible = !pCtrl->IsShown() || !m_pHost->isVisible();
    s.disabled = !m_pHost->isEnabled();
    return s;
}
