#pragma once

#include <QAccessibleWidget>

class CSkinComboBox;

// A skin combo box as assistive technology sees it: a combo box named by its
// label (NameFieldsByLabels) whose value is its current text, expanded while
// its drop-down list is open. Its text field, when it has one, is its child.
class CAccessibleComboBox : public QAccessibleWidget
{
public:
    explicit CAccessibleComboBox(CSkinComboBox* pCombo);

    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override;
    QStringList actionNames() const override;
    void doAction(const QString& action) override;

private:
    CSkinComboBox* Combo() const;
};
