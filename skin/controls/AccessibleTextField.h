#pragma once

#include <QAccessibleWidget>

// What a skin text field (one-line or multi-line) shows assistive technology
// whatever its widget: editable text, read-only while its widget is, labelled
// by the static it took its name from (FieldLabelRelations), with the text
// interface's boundary search over its text and no attributes. The kinds add
// how their widget holds its text, cursor and selection.
class CAccessibleTextField : public QAccessibleWidget,
                             public QAccessibleTextInterface,
                             public QAccessibleEditableTextInterface
{
public:
    explicit CAccessibleTextField(QWidget* pField);

    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override;

    // QAccessibleTextInterface
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;

protected:
    virtual bool IsReadOnly() const = 0;
    // A field whose text is not given out (a password): no boundaries either.
    virtual bool Hidden() const { return false; }

private:
    // The offset the boundary search starts from: the cursor stands for -2.
    int SearchOffset(int offset) const { return offset == -2 ? cursorPosition() : offset; }
};
