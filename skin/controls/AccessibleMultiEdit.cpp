/*
 * Maps the accessible text interface onto a QPlainTextEdit, with offsets counted as document
 * positions. CursorAt turns offsets into a text cursor for selecting, moving, measuring, scrolling
 * and replacing, while reading cuts the plain text instead. The two counts agree because a
 * paragraph break takes one position in the document and one newline in the string. The only
 * selection is index 0.
 */
#include "skin/controls/AccessibleMultiEdit.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

CAccessibleMultiEdit::CAccessibleMultiEdit(QPlainTextEdit* pEdit) : CAccessibleTextField(pEdit) {}

QPlainTextEdit* CAccessibleMultiEdit::Edit() const
{
    return static_cast<QPlainTextEdit*>(widget());
}

QTextCursor CAccessibleMultiEdit::CursorAt(int nStart, int nEnd) const
{
    // QTextCursor ignores a position outside the document, so both ends are clamped: in a text of
    // 10 characters, 8 to 20 becomes 8 to 10.
    const int nCount = characterCount();
    QTextCursor cursor(Edit()->document());
    cursor.setPosition(std::clamp(nStart, 0, nCount));
    // KeepAnchor leaves the anchor at nStart, which selects the stretch between. Equal offsets
    // select nothing, and a reversed pair puts the cursor before the anchor.
    cursor.setPosition(std::clamp(nEnd, 0, nCount), QTextCursor::KeepAnchor);
    return cursor;
}

QString CAccessibleMultiEdit::text(QAccessible::Text t) const
{
    return t == QAccessible::Value ? Edit()->toPlainText() : QAccessibleWidget::text(t);
}

void CAccessibleMultiEdit::setText(QAccessible::Text t, const QString& text)
{
    if (t == QAccessible::Value)
        Edit()->setPlainText(text);
    else
        QAccessibleWidget::setText(t, text);
}

QAccessible::State CAccessibleMultiEdit::state() const
{
    QAccessible::State s = CAccessibleTextField::state();
    s.multiLine = true;
    return s;
}

bool CAccessibleMultiEdit::IsReadOnly() const
{
    return Edit()->isReadOnly();
}

void CAccessibleMultiEdit::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    const QTextCursor cursor = Edit()->textCursor();
    if (selectionIndex != 0 || !cursor.hasSelection())
        return;
    *startOffset = cursor.selectionStart();
    *endOffset = cursor.selectionEnd();
}

int CAccessibleMultiEdit::selectionCount() const
{
    return Edit()->textCursor().hasSelection() ? 1 : 0;
}

void CAccessibleMultiEdit::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void CAccessibleMultiEdit::removeSelection(int selectionIndex)
{
    if (selectionIndex != 0)
        return;
    // textCursor() returns a copy, so the cleared selection takes effect only once the copy is set
    // back.
    QTextCursor cursor = Edit()->textCursor();
    cursor.clearSelection();
    Edit()->setTextCursor(cursor);
}

void CAccessibleMultiEdit::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        Edit()->setTextCursor(CursorAt(startOffset, endOffset));
}

int CAccessibleMultiEdit::cursorPosition() const
{
    return Edit()->textCursor().position();
}

void CAccessibleMultiEdit::setCursorPosition(int position)
{
    Edit()->setTextCursor(CursorAt(position, position));
}

QString CAccessibleMultiEdit::text(int startOffset, int endOffset) const
{
    // A reversed range reads as empty here, although CursorAt would select it backwards.
    if (startOffset > endOffset)
        return {};
    return Edit()->toPlainText().mid(startOffset, endOffset - startOffset);
}

// Also the last position a cursor can take, which CursorAt uses as its upper limit; an empty
// document gives 0.
int CAccessibleMultiEdit::characterCount() const
{
    // The document counts the paragraph separator that ends it.
    return std::max(0, Edit()->document()->characterCount() - 1);
}

QRect CAccessibleMultiEdit::characterRect(int offset) const
{
    const QString ch = text(offset, offset + 1);
    if (ch.isEmpty())
        return {};
    // cursorRect answers in viewport coordinates, so the mapping to the screen goes through the
    // viewport and not the edit, whose frame and margins would shift it. offsetAtPoint makes the
    // same trip backwards.
    const QRect cursor = Edit()->cursorRect(CursorAt(offset, offset));
    const QRect r(cursor.x(), cursor.y(), QFontMetrics(Edit()->font()).horizontalAdvance(ch), cursor.height());
    return QRect(Edit()->viewport()->mapToGlobal(r.topLeft()), r.size());
}

int CAccessibleMultiEdit::offsetAtPoint(const QPoint& point) const
{
    return Edit()->cursorForPosition(Edit()->viewport()->mapFromGlobal(point)).position();
}

void CAccessibleMultiEdit::scrollToSubstring(int startIndex, int endIndex)
{
    // Shows the end first, then the start, so as much of the text as fits shows.
    const QTextCursor keep = Edit()->textCursor();
    Edit()->setTextCursor(CursorAt(endIndex, endIndex));
    Edit()->ensureCursorVisible();
    Edit()->setTextCursor(CursorAt(startIndex, startIndex));
    Edit()->ensureCursorVisible();
    // The two moves above dropped the user's cursor and selection; the saved copy brings both
    // back.
    Edit()->setTextCursor(keep);
}

void CAccessibleMultiEdit::replaceText(int startOffset, int endOffset, const QString& text)
{
    // Inserting through a text cursor bypasses the edit's read-only flag, so it is tested first.
    if (Edit()->isReadOnly())
        return;
    // insertText removes what the cursor selects before inserting. An empty range therefore only
    // inserts, and an empty text only deletes, which is how the base class's insertText and
    // deleteText use it.
    CursorAt(startOffset, endOffset).insertText(text);
}
