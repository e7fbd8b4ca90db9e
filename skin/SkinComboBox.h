#pragma once

#include "skin/CtrlLook.h"
#include "skin/WinDefs.h"

#include <QStringList>
#include <QWidget>

class CUIWnd;
class CSkinEdit;
class QListWidget;
class QFrame;

// A skin combo box: a text field ("DropDown", editable; "Simple" behaves the
// same here) or a selection field ("DropDown List") with a drop-down list. The
// widget keeps its skin height; the list opens as a popup below it.
class CSkinComboBox : public QWidget
{
    Q_OBJECT
public:
    enum EStyle { CBS_SIMPLE = 1, CBS_DROPDOWN = 2, CBS_DROPDOWNLIST = 3 };

    CSkinComboBox(CUIWnd* pWnd, QWidget* pParent, UINT nID, int nStyle);
    ~CSkinComboBox() override;

    UINT GetID() const { return m_nID; }
    int Style() const { return m_nStyle; }

    // The list, as the platform's combo box offers it.
    int AddString(const QString& text);
    int InsertString(int nIndex, const QString& text);
    int GetCount() const;
    int GetCurSel() const { return m_nCurSel; }
    // Selects entry nIndex and shows its text; -1 (or any index outside the
    // list) selects nothing and empties a selection field. Returns the new
    // selection or -1.
    int SetCurSel(int nIndex);
    // Selects the first entry after nStartAfter that begins with text (without
    // regard to case); returns it or -1.
    int SelectString(int nStartAfter, const QString& text);
    QString GetWindowText() const;
    void SetWindowText(const QString& text);
    void ShowDropDown(bool bShow);
    bool GetDroppedState() const;

    // Applies the skin's settings; called once after creation.
    void Configure(const QFont& font, const QColor& color, int nButtonWidth, int nItemHeight, int nListHeight,
                   int nHorOffset, int nVerOffset, bool bSort, bool bUpper, bool bLower);
    ControlState CurrentState() const;
    CSkinEdit* Edit() const { return m_pEdit; }

    CCtrlLook m_look;  // the four state backgrounds and the resizing point

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* pWatched, QEvent* event) override;

private:
    void PlaceEdit();
    void UpdateEditImages();
    void OnListActivated(int nRow);

    CUIWnd* m_pWnd;
    UINT m_nID;
    int m_nStyle;
    CSkinEdit* m_pEdit = nullptr;
    QFrame* m_pPopup;
    QListWidget* m_pList;
    QStringList m_items;
    int m_nCurSel = -1;
    bool m_bOver = false;
    bool m_bSort = false;
    int m_nButtonWidth = 16;
    int m_nItemHeight = 24;
    int m_nListHeight = 80;
    int m_nHorOffset = 3;
    int m_nVerOffset = 3;
    QFont m_font;
    QColor m_color;
};
