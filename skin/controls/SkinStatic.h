#pragma once

#include "skin/drawing/CtrlLook.h"
#include "skin/windows/WinDefs.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class CUIWnd;

// A skin text label with two states, Normal (enabled) and Disabled. It tells
// its window when it is clicked.
class CSkinStatic : public QWidget
{
    Q_OBJECT
public:
    CSkinStatic(CUIWnd* pWnd, QWidget* pParent, UINT nID);

    UINT GetID() const { return m_nID; }
    void SetText(const QString& text);
    QString Text() const { return m_text; }
    ControlState CurrentState() const { return isEnabled() ? ControlState::Normal : ControlState::Disabled; }
    // A field this static labels for assistive technology (NameFieldsByLabels):
    // while the field's name is this static's text, it follows the text.
    void AddLabelledField(QWidget* pField) { m_labelled.emplace_back(pField); }

    // Normal and Disabled entries are used; the text alignment defaults to the
    // left and the vertical centre.
    CCtrlLook m_look;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    CUIWnd* m_pWnd;
    UINT m_nID;
    QString m_text;
    std::vector<QPointer<QWidget>> m_labelled;
};
