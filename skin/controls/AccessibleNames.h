#pragma once

#include <QAccessible>
#include <QList>
#include <QPair>
#include <QString>

#include <vector>

class QWidget;
struct CLayoutRecord;

// Names a control for assistive technology, overriding what the kit would
// call it; a combo box's text field takes the same name. Windows whose labels
// are drawn in their background (no static text beside the field) name their
// fields with it.
void SetControlAccessibleName(QWidget* pCtrl, const QString& name);

// Gives every edit and combo box of a window that has no name yet the text of
// its label (FindFieldLabel over the controls' skin rectangles; hidden
// controls and windowless ones take no part). The static keeps the field, so
// a later change of its text renames the field too.
void NameFieldsByLabels(const std::vector<CLayoutRecord>& layout);

// The label relations of a control as the kit's interfaces report them: a
// field named by its label is labelled by that static (QAccessible::Label),
// and the static labels each such field (QAccessible::Labelled). The relation
// holds while the field's name is the static's text, so a field named
// otherwise (SetControlAccessibleName) has none.
QList<QPair<QAccessibleInterface*, QAccessible::Relation>> FieldLabelRelations(const QWidget* pCtrl,
                                                                               QAccessible::Relation match);
