/*
 * Presents a skin combo box from the live widget: its window text is the value, and the menu
 * action toggles the drop-down list. State and action list test the same style, so a simple combo
 * box is neither expandable nor offered the action. Label relations are added to those of the base
 * class.
 */
#include "skin/controls/AccessibleComboBox.h"

#include "skin/controls/AccessibleNames.h"
#include "skin/controls/SkinComboBox.h"

CAccessibleComboBox::CAccessibleComboBox(CSkinComboBox* pCombo) : QAccessibleWidget(pCombo, QAccessible::ComboBox) {}

CSkinComboBox* CAccessibleComboBox::Combo() const
{
    return static_cast<CSkinComboBox*>(widget());
}

QAccessible::State CAccessibleComboBox::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    const CSkinComboBox* pCombo = Combo();
    s.editable = pCombo->Edit() != nullptr;
    // A simple combo box's list is always there: nothing to expand.
    if (pCombo->Style() != CSkinComboBox::CBS_SIMPLE) {
        s.expandable = true;
        s.expanded = pCombo->GetDroppedState();
        // Exactly one of expanded and collapsed is set whenever expandable is.
        s.collapsed = !s.expanded;
    }
    return s;
}

QString CAccessibleComboBox::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return Combo()->GetWindowText();
    return QAccessibleWidget::text(t);
}

QStringList CAccessibleComboBox::actionNames() const
{
    QStringList names;
    if (widget()->isEnabled() && Combo()->Style() != CSkinComboBox::CBS_SIMPLE)
        names << showMenuAction();
    return names + QAccessibleWidget::actionNames();
}

void CAccessibleComboBox::doAction(const QString& action)
{
    // The action is used up here even when the combo box is disabled, so the base class is not
    // asked about it.
    if (action == showMenuAction()) {
        if (widget()->isEnabled())
            Combo()->ShowDropDown(!Combo()->GetDroppedState());
        return;
    }
    QAccessibleWidget::doAction(action);
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
CAccessibleComboBox::relations(QAccessible::Relation match) const
{
    return QAccessibleWidget::relations(match) + FieldLabelRelations(widget(), match);
}
