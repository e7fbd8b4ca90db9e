/*
 * Maps the accessible text interface onto a QLineEdit, with offsets counted as positions in its
 * text. A line edit has at most one selection, which is index 0; other indexes are ignored.
 * Hidden() guards reading: in any echo mode but Normal a range of text comes back empty, and so do
 * character rectangles, while cursor, selection and length are still reported.
 */
#include "skin/controls/AccessibleEdit.h"

#include <QFontMetrics>
#include <QLineEdit>

CAccessibleEdit::CAccessibleEdit(QLineEdit* pEdit) : CAccessibleTextField(pEdit) {}

QLineEdit* CAccessibleEdit::Edit() const
{
    return static_cast<QLineEdit*>(widget());
}

bool CAccessibleEdit::Hidden() const
{
    return Edit()->echoMode() != QLineEdit::Normal;
}

QString CAccessibleEdit::text(QAccessible::Text t) const
{
    if (t != QAccessible::Value)
        return QAccessibleWidget::text(t);
    // NoEcho gives an empty value; the other hidden modes give a star per character, so "abc"
    // reads "***".
    if (Edit()->echoMode() == QLineEdit::NoEcho)
        return {};
    return Hidden() ? QString(Edit()->text().size(), QLatin1Char('*')) : Edit()->text();
}

void CAccessibleEdit::setText(QAccessible::Text t, const QString& text)
{
    if (t == QAccessible::Value)
        Edit()->setText(text);
    else
        QAccessibleWidget::setText(t, text);
}

QAccessible::State CAccessibleEdit::state() const
{
    QAccessible::State s = CAccessibleTextField::state();
    s.passwordEdit = Hidden();
    return s;
}

bool CAccessibleEdit::IsReadOnly() const
{
    return Edit()->isReadOnly();
}

void CAccessibleEdit::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !Edit()->hasSelectedText())
        return;
    *startOffset = Edit()->selectionStart();
    *endOffset = Edit()->selectionEnd();
}

int CAccessibleEdit::selectionCount() const
{
    return Edit()->hasSelectedText() ? 1 : 0;
}

void CAccessibleEdit::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void CAccessibleEdit::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        Edit()->deselect();
}

void CAccessibleEdit::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // QLineEdit wants a length, not an end: offsets 2 and 5 select 3 characters from position 2.
    if (selectionIndex == 0)
        Edit()->setSelection(startOffset, endOffset - startOffset);
}

int CAccessibleEdit::cursorPosition() const
{
    return Edit()->cursorPosition();
}

void CAccessibleEdit::setCursorPosition(int position)
{
    Edit()->setCursorPosition(position);
}

QString CAccessibleEdit::text(int startOffset, int endOffset) const
{
    // Without the order check, offsets 5 and 4 would pass length -1 to mid(), which means
    // everything up to the end.
    if (Hidden() || startOffset > endOffset)
        return {};
    return Edit()->text().mid(startOffset, endOffset - startOffset);
}

int CAccessibleEdit::characterCount() const
{
    return static_cast<int>(Edit()->text().size());
}

QRect CAccessibleEdit::characterRect(int offset) const
{
    // Reading through text() makes a hidden field, or an offset past the end, give a null
    // rectangle.
    const QString ch = text(offset, offset + 1);
    if (ch.isEmpty())
        return {};
    // The field reports where its cursor is, scrolled and aligned; a character
    // lies as far from it as the text between them is wide.
    const QString all = Edit()->text();
    const QFontMetrics fm(Edit()->font());
    const QRect cursor = Edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // With characters 6 pixels wide and the cursor at x 30 after 4 of them, offset 1 lies at 30 +
    // 6 - 24 = 12.
    const int x =
        cursor.x() + fm.horizontalAdvance(all.left(offset)) - fm.horizontalAdvance(all.left(cursorPosition()));
    const QRect r(x, cursor.y(), fm.horizontalAdvance(ch), cursor.height());
    return QRect(Edit()->mapToGlobal(r.topLeft()), r.size());
}

int CAccessibleEdit::offsetAtPoint(const QPoint& point) const
{
    return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
}

void CAccessibleEdit::scrollToSubstring(int startIndex, int endIndex)
{
    // Moving the cursor is what scrolls the field; the start comes last so that it is the end left
    // in view.
    Edit()->setCursorPosition(endIndex);
    Edit()->setCursorPosition(startIndex);
}

void CAccessibleEdit::replaceText(int startOffset, int endOffset, const QString& text)
{
    // setText also changes a read-only field, so the flag has to be tested here.
    if (Edit()->isReadOnly())
        return;
    Edit()->setText(Edit()->text().replace(startOffset, endOffset - startOffset, text));
}
