/*
 * Carries what the one-line and multi-line fields share: editable state, text interfaces, label
 * relations and boundary searches. Deleting and inserting both come down to replaceText, so a
 * field class supplies a single editing method. Each boundary search asks Hidden() first, so that
 * hidden text is not given out by word or line either.
 */
#include "skin/controls/AccessibleTextField.h"

#include "skin/controls/AccessibleNames.h"

CAccessibleTextField::CAccessibleTextField(QWidget* pField) : QAccessibleWidget(pField, QAccessible::EditableText) {}

QAccessible::State CAccessibleTextField::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = true;
    s.readOnly = IsReadOnly();
    s.selectableText = true;
    return s;
}

// Clients reach the text interfaces only through this cast. Each pointer must be converted to its
// interface before it becomes void*, because the base classes lie at different addresses within
// the object.
void* CAccessibleTextField::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
CAccessibleTextField::relations(QAccessible::Relation match) const
{
    return QAccessibleWidget::relations(match) + FieldLabelRelations(widget(), match);
}

// The boundaries come from the text interface's own search over text().
QString CAccessibleTextField::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                               int* endOffset) const
{
    // Offsets of -1 with an empty string mean that no stretch was found, as in Qt's own search.
    if (Hidden()) {
        *startOffset = *endOffset = -1;
        return {};
    }
    return QAccessibleTextInterface::textBeforeOffset(SearchOffset(offset), boundaryType, startOffset, endOffset);
}

QString CAccessibleTextField::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                              int* endOffset) const
{
    if (Hidden()) {
        *startOffset = *endOffset = -1;
        return {};
    }
    return QAccessibleTextInterface::textAfterOffset(SearchOffset(offset), boundaryType, startOffset, endOffset);
}

QString CAccessibleTextField::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                           int* endOffset) const
{
    if (Hidden()) {
        *startOffset = *endOffset = -1;
        return {};
    }
    return QAccessibleTextInterface::textAtOffset(SearchOffset(offset), boundaryType, startOffset, endOffset);
}

QString CAccessibleTextField::attributes(int offset, int* startOffset, int* endOffset) const
{
    // One font and colour for the whole text: no attributes.
    *startOffset = *endOffset = offset;
    return {};
}

void CAccessibleTextField::deleteText(int startOffset, int endOffset)
{
    // No read-only test is needed here, since replaceText in both field classes makes it.
    replaceText(startOffset, endOffset, {});
}

void CAccessibleTextField::insertText(int offset, const QString& text)
{
    // The range is empty, so nothing is removed: offset 4 gives 4 to 4, and the text goes in
    // before the character at 4.
    replaceText(offset, offset, text);
}
