#pragma once

#include "skin/controls/InputFilter.h"
#include "skin/drawing/CtrlLook.h"
#include "skin/windows/WinDefs.h"

#include <QLineEdit>

class CUIWnd;

// A skin text field. It draws the background image of its state (Disabled when
// disabled or read-only, Selected with the focus, Highlight under the mouse,
// else Normal) and its text over it in one font and colour.
class CSkinEdit : public QLineEdit
{
    Q_OBJECT
public:
    CSkinEdit(CUIWnd* pWnd, QWidget* pParent, UINT nID);

    UINT GetID() const { return m_nID; }
    ControlState CurrentState() const;

    // Applies the font, colour and input options; called once after creation.
    void SetFontAndColor(const QFont& font, const QColor& color);
    // What typing and pasting may put into the field: an edit that leaves text
    // the filter does not accept is refused, the text is kept in its case.
    void SetInputFilter(const CInputFilter& filter);
    // The text margins: with a non-zero top or bottom margin the text area is the
    // field inset by all four, else only the left and right ones apply.
    void SetTextMarginRect(const QMargins& margins);
    // Without automatic horizontal scrolling typing stops where the text would
    // no longer fit the field's width.
    void SetLimitToWidth(bool bLimit) { m_bLimitToWidth = bLimit; }
    // Takes the current state's image as the background (a state without one
    // keeps the last) and repaints; called on every change of state and after
    // m_look is filled.
    void Refresh();

    CCtrlLook m_look;  // the four state backgrounds and the resizing point

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    bool TextFitsWidth() const;
    void KeepWithinWidth(const QString& before, int nCursorBefore);

    CUIWnd* m_pWnd;
    UINT m_nID;
    bool m_bOver = false;
    bool m_bLimitToWidth = false;
    // The background last taken: a state without an image keeps it.
    QImage m_lastBk;
};
