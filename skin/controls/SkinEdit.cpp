/*
 * Draws a line edit over a background image chosen by its state, and restricts what the user can
 * enter. The enter, leave, focus and change handlers all end in Refresh, which works out the
 * state, stores its image in m_lastBk and schedules the repaint that draws it. Typed text passes
 * the validator, then the case conversion, and last the width check, which can put the old text
 * back.
 */
#include "skin/controls/SkinEdit.h"

#include "skin/controls/EditBackground.h"
#include "skin/windows/UIWnd.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QValidator>

namespace {
// Lets the field take only text its input filter accepts.
class CFilterValidator : public QValidator
{
public:
    CFilterValidator(const CInputFilter& filter, QObject* pParent) : QValidator(pParent), m_filter(filter) {}
    // Intermediate is never returned, so QLineEdit refuses an unaccepted edit at once instead of
    // waiting for further typing.
    State validate(QString& input, int&) const override { return m_filter.Accepts(input) ? Acceptable : Invalid; }

private:
    CInputFilter m_filter;
};
}  // namespace

CSkinEdit::CSkinEdit(CUIWnd* pWnd, QWidget* pParent, UINT nID) : QLineEdit(pParent), m_pWnd(pWnd), m_nID(nID)
{
    setProperty("UIWND_CTRLID", nID);
    setFrame(false);
    setAttribute(Qt::WA_MacShowFocusRect, false);
}

ControlState CSkinEdit::CurrentState() const
{
    return EditState(isEnabled(), isReadOnly(), hasFocus(), m_bOver);
}

void CSkinEdit::SetFontAndColor(const QFont& font, const QColor& color)
{
    setFont(font);
    QPalette pal = palette();
    pal.setColor(QPalette::Text, color);
    pal.setColor(QPalette::Disabled, QPalette::Text, color);
    // The skin image is the field's background; until one is drawn the
    // platform's usual field colour shows.
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Disabled, QPalette::Base, Qt::transparent);
    setPalette(pal);
}

void CSkinEdit::SetInputFilter(const CInputFilter& filter)
{
    if (filter.bNumber)
        setValidator(new CFilterValidator(filter, this));
    if (!filter.bUpper && !filter.bLower)
        return;
    // setText does not emit textEdited, so the conversion cannot trigger itself. It does move the
    // cursor to the end, which is why the position is saved and restored around it.
    connect(this, &QLineEdit::textEdited, this, [this, filter](const QString& text) {
        const QString converted = filter.Convert(text);
        if (converted != text) {
            const int nPos = cursorPosition();
            setText(converted);
            setCursorPosition(nPos);
        }
    });
}

void CSkinEdit::SetTextMarginRect(const QMargins& margins)
{
    if (margins.top() != 0 || margins.bottom() != 0) {
        setTextMargins(margins);
        // QLineEdit centres its text vertically by default; top alignment makes the top margin
        // decide where the line starts. The horizontal alignment is kept.
        setAlignment((alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
    } else {
        setTextMargins(margins.left(), 0, margins.right(), 0);
    }
}

void CSkinEdit::paintEvent(QPaintEvent* event)
{
    {
        // The inner block ends this painter before the base class opens its own on the same
        // widget.
        QPainter painter(this);
        PaintEditBackground(painter, this, m_lastBk, m_look.ptResizing, m_pWnd);
    }
    QLineEdit::paintEvent(event);
}

void CSkinEdit::enterEvent(QEnterEvent* event)
{
    // Set before Refresh, since CurrentState reads it.
    m_bOver = true;
    Refresh();
    QLineEdit::enterEvent(event);
}

void CSkinEdit::leaveEvent(QEvent* event)
{
    m_bOver = false;
    Refresh();
    QLineEdit::leaveEvent(event);
}

void CSkinEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    Refresh();
}

void CSkinEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    Refresh();
}

void CSkinEdit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::ReadOnlyChange)
        Refresh();
}

void CSkinEdit::Refresh()
{
    const QImage& bk = m_look.Bk(CurrentState());
    if (!bk.isNull())
        m_lastBk = bk;
    update();
}

bool CSkinEdit::TextFitsWidth() const
{
    // The width the field gives its text: less the text margins and the small
    // inner margin QLineEdit keeps on each side.
    const QMargins margins = textMargins();
    // With a width of 100 and side margins of 3 each, 100 - 3 - 3 - 4 leaves 90: a text 90 wide
    // fits, one of 91 does not.
    const int nAvailable = width() - margins.left() - margins.right() - 4;
    return fontMetrics().horizontalAdvance(displayText()) <= nAvailable;
}

void CSkinEdit::KeepWithinWidth(const QString& before, int nCursorBefore)
{
    // Keys that leave the text unchanged, such as cursor movement, neither reset the cursor nor
    // beep.
    if (!m_bLimitToWidth || TextFitsWidth() || text() == before)
        return;
    setText(before);
    setCursorPosition(nCursorBefore);
    QApplication::beep();
}

void CSkinEdit::keyPressEvent(QKeyEvent* event)
{
    // Taken before the base class applies the key, because KeepWithinWidth can only judge the
    // result afterwards.
    const QString before = text();
    const int nCursor = cursorPosition();
    QLineEdit::keyPressEvent(event);
    KeepWithinWidth(before, nCursor);
}

void CSkinEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const QString before = text();
    const int nCursor = cursorPosition();
    QLineEdit::inputMethodEvent(event);
    KeepWithinWidth(before, nCursor);
}
