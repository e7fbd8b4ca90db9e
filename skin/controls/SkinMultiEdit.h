#pragma once

#include "skin/controls/InputFilter.h"
#include "skin/drawing/CtrlLook.h"
#include "skin/windows/WinDefs.h"

#include <QPlainTextEdit>

class CUIWnd;

// What a multi-line skin field does with the keyboard and its size.
struct CMultiEditOptions
{
    bool bWantReturn = false;   // Enter starts a new line; else it goes to the window
    bool bAutoHScroll = false;  // lines scroll sideways; else they wrap at the field's width
    bool bAutoVScroll = false;  // the text scrolls up; else typing stops when the field is full
    bool bHScroll = false;      // a horizontal scroll bar
    bool bVScroll = false;      // a vertical scroll bar
};

// A multi-line skin text field: the background image of its state over the
// whole control, the text inside the text margins in one font and colour.
class CSkinMultiEdit : public QPlainTextEdit
{
    Q_OBJECT
public:
    CSkinMultiEdit(CUIWnd* pWnd, QWidget* pParent, UINT nID, const CMultiEditOptions& options);

    UINT GetID() const { return m_nID; }
    ControlState CurrentState() const;
    QString text() const { return toPlainText(); }
    void setText(const QString& text);

    void SetFontAndColor(const QFont& font, const QColor& color);
    // What typing, pasting and dropping may put into the field: text the filter
    // does not accept is refused whole, the rest is put in the field's case.
    void SetInputFilter(const CInputFilter& filter) { m_filter = filter; }
    // The text rectangle is the control less these margins at every size.
    void SetTextMarginRect(const QMargins& margins);
    // Whether the whole text shows in the field without scrolling down.
    bool TextFitsHeight() const;
    // Takes the current state's image as the background (a state without one
    // keeps the last) and repaints; called on every change of state and after
    // m_look is filled.
    void Refresh();

    CCtrlLook m_look;  // the four state backgrounds and the resizing point

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // Undoes an edit that made the text taller than a field that may not scroll.
    void KeepWithinHeight(const QString& before, int nCursorBefore);

    CUIWnd* m_pWnd;
    UINT m_nID;
    CMultiEditOptions m_options;
    CInputFilter m_filter;
    bool m_bOver = false;
    QImage m_lastBk;  // the background last taken; a state without an image keeps it
};
