#pragma once

#include "skin/drawing/CtrlLook.h"
#include "skin/windows/WinDefs.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QWidget>

class CUIWnd;
class CSkinEdit;
class QListWidget;
class QFrame;
class QKeyEvent;

// What a skin combo box takes from its skin besides its images.
struct CComboOptions
{
    QFont font;
    QColor color;
    int nFieldHeight = 0;  // the height of Rect: the field above the list
    int nButtonWidth = 16;
    int nItemHeight = 24;
    int nListHeight = 80;
    int nHorOffset = 3;  // "DropDown List" only: where the selection text starts
    int nVerOffset = 3;
    bool bSort = false;
    bool bUpperCase = false;
    bool bLowerCase = false;
    bool bVScroll = true;           // the list has a vertical scroll bar
    bool bAutoHScroll = true;       // the text field scrolls sideways; else typing stops at its width
    bool bDisableNoScroll = false;  // the list's scroll bar stays, disabled, when not needed
};

// A skin combo box: a text field ("DropDown", editable) or a selection field
// ("DropDown List") with a drop-down list, or a text field above a list that
// is always shown ("Simple"). The widget is its field plus the list's height,
// as the platform's combo box window is; while the list is a drop-down one,
// only the field is there for the mouse and the list opens as a popup below.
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

    // Applies the skin's settings and sizes the widget (field plus list);
    // called once after creation.
    void Configure(const CComboOptions& options);
    int FieldHeight() const { return m_options.nFieldHeight; }
    QListWidget* List() const { return m_pList; }
    ControlState CurrentState() const;
    CSkinEdit* Edit() const { return m_pEdit; }

    CCtrlLook m_look;  // the four state backgrounds and the resizing point
    void Refresh();    // repaints after m_look changed

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* pWatched, QEvent* event) override;

private:
    void PlaceEdit();
    QRect FieldRect() const { return QRect(0, 0, width(), m_options.nFieldHeight); }
    void UpdateEditImages();
    void OnListActivated(int nRow);
    // The user chose entry nIndex (keys or list): selects it and, when it
    // differs from the current one, notifies the window with CBN_SELCHANGE.
    void SelectByUser(int nIndex);
    // Up, Down, PageUp, PageDown (and Home, End in a selection field) move the
    // selection as the platform's combo box does; returns whether key was one.
    bool MoveSelectionByKey(const QKeyEvent& key);
    // Typing in a selection field selects the first entry that starts with the
    // text typed so far (reset after a pause); returns whether key typed text.
    bool SelectByTypedText(const QKeyEvent& key);

    CUIWnd* m_pWnd;
    UINT m_nID;
    int m_nStyle;
    CSkinEdit* m_pEdit = nullptr;
    QFrame* m_pPopup;
    QListWidget* m_pList;
    QStringList m_items;
    int m_nCurSel = -1;
    CButtonState m_mouse;  // over the field, pressed on it
    CComboOptions m_options;
    QString m_strTyped;  // the selection field's typed prefix
    QElapsedTimer m_typedTimer;
};
