/*
 * Answers accessibility queries about a skin button straight from the widget, with nothing cached,
 * so a change of caption or check state shows at the next query. The button's kind picks the role,
 * while its being checkable picks the reported state and the action offered. Both actions end in
 * the button's own click.
 */
#include "skin/controls/AccessibleButton.h"

#include "skin/controls/SkinButton.h"

namespace {

// The name of a captionless window button without a tool tip.
QString windowActionName(const CSkinButton& button)
{
    if (button.Kind() == CSkinButton::EKind::PushButton) {
        if (button.m_nButtonType == CSkinButton::BT_MINIMIZEBOX)
            return QStringLiteral("Minimize");
        if (button.m_nButtonType == CSkinButton::BT_CLOSEBOX)
            return QStringLiteral("Close");
    } else if (button.Kind() == CSkinButton::EKind::Check && button.m_nCheckBoxType == CSkinButton::CT_MAXIMIZEBOX) {
        return QStringLiteral("Maximize");
    }
    return {};
}

}  // namespace

CAccessibleButton::CAccessibleButton(CSkinButton* pButton) : QAccessibleWidget(pButton, QAccessible::Button) {}

CSkinButton* CAccessibleButton::Button() const
{
    // The constructor takes only a CSkinButton, so the widget can be cast without a check.
    return static_cast<CSkinButton*>(widget());
}

QAccessible::Role CAccessibleButton::role() const
{
    switch (Button()->Kind()) {
    case CSkinButton::EKind::Check: return QAccessible::CheckBox;
    case CSkinButton::EKind::Radio: return QAccessible::RadioButton;
    default: return QAccessible::Button;
    }
}

QAccessible::State CAccessibleButton::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    const CSkinButton* pButton = Button();
    s.checkable = pButton->isCheckable();
    s.checked = pButton->isCheckable() && pButton->isChecked();
    s.pressed = pButton->isDown();
    s.defaultButton = pButton->m_bDefault;
    return s;
}

QString CAccessibleButton::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name)
        return QAccessibleWidget::text(t);
    const CSkinButton* pButton = Button();
    // The first text that is not empty wins: with no accessible name, no caption and the tool tip
    // "Help", the name is "Help".
    for (const QString& name : {pButton->accessibleName(), pButton->text(), pButton->toolTip()})
        if (!name.isEmpty())
            return name;
    return windowActionName(*pButton);
}

QStringList CAccessibleButton::actionNames() const
{
    QStringList names;
    if (widget()->isEnabled())
        names << (Button()->isCheckable() ? toggleAction() : pressAction());
    return names + QAccessibleWidget::actionNames();
}

void CAccessibleButton::doAction(const QString& action)
{
    if (!widget()->isEnabled())
        return;
    // Either name is accepted, whichever one actionNames offered, because a click toggles a
    // checkable button and presses any other.
    if (action == pressAction() || action == toggleAction())
        Button()->click();
    else
        QAccessibleWidget::doAction(action);
}
