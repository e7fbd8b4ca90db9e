#pragma once

#include "skin/drawing/ButtonState.h"
#include "skin/drawing/CtrlLook.h"
#include "skin/windows/WinDefs.h"

#include <QAbstractButton>

class CUIWnd;

// A skin push button, check box or radio button. It draws its state from its
// look (part of the window's background first where its image leaves gaps),
// and reports clicks to its window.
class CSkinButton : public QAbstractButton
{
    Q_OBJECT
public:
    enum class EKind { PushButton, Check, Radio };
    // Window actions of a push button and of a check box.
    enum EButtonType { BT_NORMAL = 0, BT_MINIMIZEBOX = 1, BT_CLOSEBOX = 2 };
    enum ECheckBoxType { CT_NORMAL = 0, CT_MAXIMIZEBOX = 1 };

    CSkinButton(CUIWnd* pWnd, QWidget* pParent, UINT nID, EKind eKind);

    UINT GetID() const { return m_nID; }
    EKind Kind() const { return m_eKind; }
    // The state the button draws now.
    ControlState CurrentState() const;
    const CButtonState& MouseState() const { return m_state; }

    CCtrlLook m_look;
    int m_nButtonType = BT_NORMAL;
    int m_nCheckBoxType = CT_NORMAL;
    bool m_bTabStop = false;
    bool m_bDefault = false;  // the window's default push button

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void nextCheckState() override;

private:
    void Changed(bool bChanged);
    // Sets the over flag from where the pointer is now. Qt reports no move
    // when the button comes under a resting pointer or leaves it (shown,
    // enabled, moved or sized by the layout), and not always an enter.
    void FollowPointer();

    CUIWnd* m_pWnd;
    UINT m_nID;
    EKind m_eKind;
    CButtonState m_state;
};
