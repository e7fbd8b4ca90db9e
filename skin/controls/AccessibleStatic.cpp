/*
 * Names a static by the text it shows unless the widget was given an accessible name, which then
 * wins through the base class, and adds the fields it labels to its relations.
 */
#include "skin/controls/AccessibleStatic.h"

#include "skin/controls/AccessibleNames.h"
#include "skin/controls/SkinStatic.h"

CAccessibleStatic::CAccessibleStatic(CSkinStatic* pStatic) : QAccessibleWidget(pStatic, QAccessible::StaticText) {}

QString CAccessibleStatic::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name || !widget()->accessibleName().isEmpty())
        return QAccessibleWidget::text(t);
    return static_cast<const CSkinStatic*>(widget())->Text();
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
CAccessibleStatic::relations(QAccessible::Relation match) const
{
    return QAccessibleWidget::relations(match) + FieldLabelRelations(widget(), match);
}
