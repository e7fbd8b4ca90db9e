// The window's side of its controls: clicks, window buttons, radio groups and
// the background that shows through controls.

#include "skin/controls/SkinButton.h"
#include "skin/drawing/RadioGroup.h"
#include "skin/windows/UIWnd.h"
#include "skin/windows/UIWndHost.h"
#include "skin/windows/WindowlessCtrl.h"

#include <QPainter>
#include <QWidget>

// Windowless controls have a null pWidget in their layout record; qobject_cast turns that, and any
// widget that is no skin button, into null, so both are skipped.
void CUIWnd::SetMaximizeBoxChecks(bool bChecked)
{
    for (const CLayoutRecord& rec : m_layout) {
        auto* pButton = qobject_cast<CSkinButton*>(rec.pWidget);
        if (pButton && pButton->Kind() == CSkinButton::EKind::Check
            && pButton->m_nCheckBoxType == CSkinButton::CT_MAXIMIZEBOX)
            pButton->setChecked(bChecked);
    }
}

// Runs the window's built-in action for the button first, then sends WM_COMMAND so the message map
// can call the class's handler. An identifier that belongs to no skin button skips straight to the
// command.
void CUIWnd::OnControlClicked(UINT nID)
{
    auto* pButton = qobject_cast<CSkinButton*>(GetDlgItem(nID));
    if (pButton) {
        switch (pButton->Kind()) {
        case CSkinButton::EKind::PushButton:
            if (pButton->m_nButtonType == CSkinButton::BT_MINIMIZEBOX) {
                SendMessage(WM_SYSCOMMAND, SC_MINIMIZE);
            } else if (pButton->m_nButtonType == CSkinButton::BT_CLOSEBOX) {
                if (!IsRunningModal()) {
                    // Closing is the whole of it: no command handler sees the click.
                    SendMessage(WM_SYSCOMMAND, SC_CLOSE);
                    return;
                }
                // This only stores the code and asks the loop to exit, so the window still exists
                // when the command below is sent. A handler that ends the run again before the
                // loop returns replaces this code.
                EndModalWithCode(static_cast<int>(nID));
            }
            break;
        case CSkinButton::EKind::Check:
            if (pButton->m_nCheckBoxType == CSkinButton::CT_MAXIMIZEBOX) {
                if (IsZoomed())
                    SendMessage(WM_SYSCOMMAND, SC_RESTORE);
                else if (!IsIconic())
                    SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE);
                // The click toggled the box; where the window's state did not
                // change (a minimised window) the box goes back to it.
                SetMaximizeBoxChecks(IsZoomed());
            }
            break;
        case CSkinButton::EKind::Radio: {
            // Built with one item per layout record, windowless ones included, so an index into
            // items is also an index into m_layout.
            std::vector<RadioGroupItem> items;
            // The size serves as "not found": without a record for the button, no other radio is
            // cleared.
            std::size_t nSelf = m_layout.size();
            for (std::size_t i = 0; i < m_layout.size(); ++i) {
                items.push_back({m_layout[i].bRadio, m_layout[i].bIsGroup});
                if (m_layout[i].pWidget == pButton)
                    nSelf = i;
            }
            if (nSelf < m_layout.size())
                for (std::size_t i : RadioGroupMembers(items, nSelf))
                    if (i != nSelf)
                        if (auto* pOther = qobject_cast<CSkinButton*>(m_layout[i].pWidget))
                            pOther->setChecked(false);
            break;
        }
        }
    }
    // The identifier goes in the low word and the notification code in the high word, the pair
    // that MapCommand entries are declared with.
    SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), 0);
}

bool CUIWnd::ClickDefaultButton()
{
    for (const CLayoutRecord& rec : m_layout) {
        auto* pButton = qobject_cast<CSkinButton*>(rec.pWidget);
        if (pButton && pButton->m_bDefault && pButton->isEnabled() && pButton->isVisible()) {
            // The click can run a handler that destroys the window, and OnDestroy clears m_layout,
            // so the loop must not go on after it.
            pButton->click();
            return true;
        }
    }
    return false;
}

void CUIWnd::DrawBackgroundUnder(QPainter& painter, const QWidget* pCtrl) const
{
    if (!m_pHost || !pCtrl)
        return;
    const QPoint origin = pCtrl->mapTo(static_cast<const QWidget*>(m_pHost), QPoint(0, 0));
    painter.save();
    // Set before the translation because the rectangle is in the control's coordinates;
    // intersecting keeps any clip the caller already had.
    painter.setClipRect(QRect(QPoint(0, 0), pCtrl->size()), Qt::IntersectClip);
    // For a control at (40, 10) the shift is (-40, -10), so window pixel (40, 10) lands on the
    // control's own (0, 0).
    painter.translate(-origin);
    PaintBackground(painter, m_pHost->size());
    painter.restore();
}

void CUIWnd::Paint(QPainter& painter) const
{
    const QRect client = GetClientRect();
    PaintBackground(painter, client.size());
    // Without a displayed background the window shows only its background colour.
    if (m_look.imgDisplayed.isNull() || client.isEmpty())
        return;
    // Later controls in skin order are drawn over earlier ones.
    for (const CWindowlessCtrl* pCtrl : m_windowless)
        if (pCtrl->IsShown())
            pCtrl->Draw(painter);
}

CWndHit CUIWnd::HitTest(QPoint pt) const
{
    if (!m_pHost)
        return {};
    const QSize client = m_pHost->size();
    const BorderZone eZone = BorderZoneAt(client, pt);
    // Maximised, minimised and child windows cannot be resized by the border.
    const bool bArmed = m_bResizingBorder && m_pHost->isWindow() && !IsZoomed() && !IsIconic();
    if (eZone != BorderZone::None && bArmed)
        return {CWndHit::EPart::Border, eZone};
    // The zones are kept out of the band even where the border is not armed.
    if (eZone == BorderZone::None && m_nTitleBarHeight != 0 && (m_nTitleBarHeight < 0 || pt.y() < m_nTitleBarHeight))
        return {CWndHit::EPart::TitleBand, BorderZone::None};
    // With a title-bar height of 30, y = 29 is still in the band and y = 30 ends up here, as does
    // a border zone that is not armed.
    return {};
}
