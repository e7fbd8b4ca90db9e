/*
 * Puts a skin's look and input rules on a plain-text edit. Key presses and input-method commits
 * take the same path: the old text and caret are remembered, the filter may refuse or convert the
 * input, the edit is made, and KeepWithinHeight() restores the old text if the new one no longer
 * fits. Pasted text is filtered in insertFromMimeData() on its way in. Changes of hover, focus,
 * enabled and read-only state end in Refresh(), which picks the image that event() later paints.
 */
#include "skin/controls/SkinMultiEdit.h"

#include "skin/controls/EditBackground.h"
#include "skin/windows/UIWnd.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>

namespace {
// Whether a key press types its text into the field (rather than editing,
// moving the caret or being a shortcut). Control with Alt is AltGr on some
// systems, which types.
bool typesText(const QKeyEvent& key)
{
    const QString text = key.text();
    // Keypad and Shift are masked off first, so Shift with a letter still types. Control or Meta
    // alone does not, while Control with Alt passes because the pair equals neither value. The
    // isPrint() test below turns away keys whose text is a control character, such as Backspace.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    return !text.isEmpty() && modifiers != Qt::ControlModifier && modifiers != Qt::MetaModifier
           && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}
}  // namespace

CSkinMultiEdit::CSkinMultiEdit(CUIWnd* pWnd, QWidget* pParent, UINT nID, const CMultiEditOptions& options)
    : QPlainTextEdit(pParent), m_pWnd(pWnd), m_nID(nID), m_options(options)
{
    setProperty("UIWND_CTRLID", nID);
    setFrameStyle(QFrame::NoFrame);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    // TextFitsHeight() compares bare line heights with the viewport, so the document must add no
    // margin of its own; the text margins come from SetTextMarginRect().
    document()->setDocumentMargin(0);
    // The image behind the text is drawn by the control itself, around the
    // text area; the text area shows it through.
    viewport()->setAutoFillBackground(false);
    setLineWrapMode(options.bAutoHScroll ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(options.bHScroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(options.bVScroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // Tab moves the focus to the next control instead of entering a tab character.
    setTabChangesFocus(true);
    Refresh();
}

ControlState CSkinMultiEdit::CurrentState() const
{
    return EditState(isEnabled(), isReadOnly(), hasFocus(), m_bOver);
}

void CSkinMultiEdit::setText(const QString& text)
{
    setPlainText(text);
}

void CSkinMultiEdit::SetFontAndColor(const QFont& font, const QColor& color)
{
    setFont(font);
    QPalette pal = palette();
    pal.setColor(QPalette::Text, color);
    pal.setColor(QPalette::Disabled, QPalette::Text, color);
    // An opaque Base would cover the image that event() paints behind the text. Qt keeps separate
    // colours for disabled widgets, so that group is set as well.
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Disabled, QPalette::Base, Qt::transparent);
    setPalette(pal);
}

void CSkinMultiEdit::SetTextMarginRect(const QMargins& margins)
{
    setViewportMargins(margins);
}

bool CSkinMultiEdit::TextFitsHeight() const
{
    // Counts lines as laid out, so a paragraph wrapped over three lines counts three, and a block
    // without a layout yet counts one. With a line spacing of 15 and a viewport 50 high, three
    // lines (45) fit and four (60) do not.
    int nLines = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        nLines += block.layout() && block.layout()->lineCount() > 0 ? block.layout()->lineCount() : 1;
    return nLines * fontMetrics().lineSpacing() <= viewport()->height();
}

void CSkinMultiEdit::Refresh()
{
    const QImage& bk = m_look.Bk(CurrentState());
    if (!bk.isNull())
        m_lastBk = bk;
    update();
    viewport()->update();
}

bool CSkinMultiEdit::event(QEvent* event)
{
    // The control's own paint (the area around the text and behind it): the
    // state's image over the whole control, or the platform's field colour
    // before any image was drawn.
    if (event->type() == QEvent::Paint) {
        // In a scroll area, paintEvent() draws on the viewport, so the painting of the control
        // itself has to be caught here. Returning true keeps the base class from painting it too.
        QPainter painter(this);
        PaintEditBackground(painter, this, m_lastBk, m_look.ptResizing, m_pWnd);
        return true;
    }
    return QPlainTextEdit::event(event);
}

void CSkinMultiEdit::KeepWithinHeight(const QString& before, int nCursorBefore)
{
    // The comparison with the old text matters when the field was already too full, for example
    // after setText(): a key that only moves the caret then changes nothing and must not reset the
    // text or beep.
    if (m_options.bAutoVScroll || TextFitsHeight() || toPlainText() == before)
        return;
    setPlainText(before);
    QTextCursor cursor = textCursor();
    // setPlainText() leaves the caret at the start, so it is put back where it was before the
    // edit, held within the length of the restored text.
    cursor.setPosition(std::min(nCursorBefore, static_cast<int>(before.size())));
    setTextCursor(cursor);
    verticalScrollBar()->setValue(0);
    QApplication::beep();
}

void CSkinMultiEdit::keyPressEvent(QKeyEvent* event)
{
    const bool bReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Control+Enter is let through even without bWantReturn and starts a new line further down. An
    // ignored key event goes on to the parent widget.
    if (bReturn && !m_options.bWantReturn && !(event->modifiers() & Qt::ControlModifier)) {
        // The window's default button takes Enter.
        event->ignore();
        return;
    }
    const bool bTypes = m_filter.IsActive() && typesText(*event);
    if (bTypes && !m_filter.Accepts(event->text())) {
        // An accepted event stops here, so a refused character does not travel on to the parent
        // widget.
        event->accept();
        return;
    }
    const QString before = toPlainText();
    const int nCursor = textCursor().position();
    if (bReturn && event->modifiers() & Qt::ControlModifier) {
        insertPlainText(QStringLiteral("\n"));
    } else if (bTypes && m_filter.Convert(event->text()) != event->text()) {
        // The text of a key event cannot be changed in place, so a copy carries the converted text
        // and keeps the key, modifiers and native codes.
        QKeyEvent converted(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                            event->nativeVirtualKey(), event->nativeModifiers(), m_filter.Convert(event->text()),
                            event->isAutoRepeat(), event->count());
        QPlainTextEdit::keyPressEvent(&converted);
    } else {
        QPlainTextEdit::keyPressEvent(event);
    }
    KeepWithinHeight(before, nCursor);
}

void CSkinMultiEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const QString before = toPlainText();
    const int nCursor = textCursor().position();
    const QString commit = event->commitString();
    // While the user is still composing, the commit string is empty and the event passes through
    // unchanged.
    if (commit.isEmpty() || !m_filter.IsActive()) {
        QPlainTextEdit::inputMethodEvent(event);
    } else {
        // The composition still shows; only what it commits is filtered.
        QInputMethodEvent filtered(event->preeditString(), event->attributes());
        filtered.setCommitString(m_filter.Accepts(commit) ? m_filter.Convert(commit) : QString(),
                                 event->replacementStart(), event->replacementLength());
        QPlainTextEdit::inputMethodEvent(&filtered);
    }
    KeepWithinHeight(before, nCursor);
}

void CSkinMultiEdit::insertFromMimeData(const QMimeData* source)
{
    // Pasting and dropping arrive here; the field takes plain text only.
    if (!m_filter.IsActive() || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    const QString text = source->text();
    if (!m_filter.Accepts(text, true))
        return;
    // The source is const, so the converted text goes into a new object. That object holds text
    // alone, and no other format of the source reaches the base class.
    QMimeData converted;
    converted.setText(m_filter.Convert(text));
    QPlainTextEdit::insertFromMimeData(&converted);
}

void CSkinMultiEdit::enterEvent(QEnterEvent* event)
{
    // Must be set before Refresh(), which reads it through CurrentState().
    m_bOver = true;
    Refresh();
    QPlainTextEdit::enterEvent(event);
}

void CSkinMultiEdit::leaveEvent(QEvent* event)
{
    m_bOver = false;
    Refresh();
    QPlainTextEdit::leaveEvent(event);
}

void CSkinMultiEdit::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    Refresh();
}

void CSkinMultiEdit::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    Refresh();
}

void CSkinMultiEdit::changeEvent(QEvent* event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::ReadOnlyChange)
        Refresh();
}
