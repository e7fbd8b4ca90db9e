#pragma once

#include "skin/controls/AccessibleTextField.h"

class QLineEdit;

// A one-line skin field as assistive technology sees it: editable text whose
// value and text interface are its text, labelled by the static it took its
// name from (FieldLabelRelations). A password field gives only the length of
// its text: its value is as many stars, its text interface reads empty.
class CAccessibleEdit : public CAccessibleTextField
{
public:
    explicit CAccessibleEdit(QLineEdit* pEdit);

    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QAccessible::State state() const override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;

    // QAccessibleEditableTextInterface
    void replaceText(int startOffset, int endOffset, const QString& text) override;

protected:
    bool IsReadOnly() const override;
    bool Hidden() const override;  // a password field: its text is not given out

private:
    QLineEdit* Edit() const;
};
