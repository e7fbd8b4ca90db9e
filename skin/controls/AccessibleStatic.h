#pragma once

#include <QAccessibleWidget>

class CSkinStatic;

// A skin static text as assistive technology sees it: static text named by
// what it shows.
class CAccessibleStatic : public QAccessibleWidget
{
public:
    explicit CAccessibleStatic(CSkinStatic* pStatic);

    QString text(QAccessible::Text t) const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override;
};
