#include "SkinFixture.h"

#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinComboBox.h"
#include "skin/document/SkinImages.h"
#include "skin/windows/UIWnd.h"

#include <QApplication>
#include <QBuffer>
#include <QFrame>
#include <QListWidget>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>

#include <string>

namespace {

class CPointerWnd : public CUIWnd
{
public:
    void InitSkinWndID() override { m_nSkinWndID = 6000; }
};

constexpr UINT kButton = 6001;
constexpr UINT kCombo = 6002;

// The colours of the strip's parts: Normal, Highlight, Selected, Disabled.
const auto& kColours = kStateStripColours;

// Whether the application has been told of a mouse move to a point on the
// screen since it was made (to within a pixel either way, which a scaled
// display's rounding may take).
class CMoveSeen : public QObject
{
public:
    explicit CMoveSeen(QPoint ptGlobal) : m_pt(ptGlobal) { qApp->installEventFilter(this); }
    bool Seen() const { return m_bSeen; }

protected:
    bool eventFilter(QObject* pWatched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove
            && (static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - m_pt).manhattanLength() <= 2)
            m_bSeen = true;
        return QObject::eventFilter(pWatched, event);
    }

private:
    QPoint m_pt;
    bool m_bSeen = false;
};

// A 300 x 200 window at 100, 100 with the given controls; "strip.bmp" is a
// StateStrip().
class PointerState : public CSkinFixture
{
protected:
    void Build(const std::string& strControls)
    {
        m_store.Add("BITMAP", ImageResourceName("strip.bmp"), BmpBytes(StateStrip()));
        PutHeader("#define IDW_POINTER 6000\r\n#define IDC_BTN 6001\r\n#define IDC_CMB 6002\r\n");
        PutSkin(SkinWith(R"(<Window><ID Value="IDW_POINTER"/><Rect Size="300,200" Location="0,0"/><Controls>)"
                         + strControls + "</Controls></Window>"));
        ASSERT_EQ(Load(), 0);
        ASSERT_TRUE(m_wnd.CreateSkinWindow(128, WS_VISIBLE, nullptr));
        m_pHost = m_wnd.GetSafeHwnd();
        m_pHost->move(100, 100);
        m_pHost->activateWindow();
        QApplication::setActiveWindow(m_pHost);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pHost));
        // A test before may have left QTest's left button down (a press with
        // no release), and QTest sends the moves of a held button straight to
        // a widget: let it go, so that moves here move the system's pointer.
        QTest::mouseRelease(m_pHost, Qt::LeftButton, Qt::NoModifier, QPoint(290, 190));
    }
    // Ends a case: the pointer leaves the window, where later tests expect to
    // find it, and the window and the skin go.
    void EndCase()
    {
        QTest::mouseMove(m_pHost, QPoint(-100, -100));
        m_wnd.DestroyWindow();
        ReleaseSkin();
    }
    void TearDown() override
    {
        m_wnd.DestroyWindow();
        CSkinFixture::TearDown();
    }
    static std::string Images()
    {
        return R"(<IsSpecifyImages Value="true"/><IsCombineImages Value="true"/><BkCombine RelativePath="strip.bmp"/>)";
    }
    // Puts the pointer at pt of the window with no button held, as a user who
    // moves the mouse there and lets it rest: the system's pointer moves, and
    // the window system reports the move, at once or a little later.
    void Rest(QPoint pt)
    {
        const CMoveSeen seen(m_pHost->mapToGlobal(pt));
        QTest::mouseMove(m_pHost, pt);
        EXPECT_TRUE(QTest::qWaitFor([&] { return seen.Seen(); }, 5000))
            << "the move to " << pt.x() << "," << pt.y() << " was not reported";
    }
    // The colour a control shows at pt.
    static QRgb Shown(QWidget* pCtrl, QPoint pt) { return pCtrl->grab().toImage().pixel(pt) | 0xFF000000u; }

    CPointerWnd m_wnd;
    QWidget* m_pHost = nullptr;
};

}  // namespace

// A button that comes under a pointer resting in the window lights up at
// once, and one taken away from under it goes dark, with no move of the mouse:
// shown there, enabled there, moved there by the program, or uncovered there
// by a popup that closes over it.
TEST_F(PointerState, ButtonUnderARestingPointerIsLit)
{
    enum class Change { Show, Enable, Move, Uncover };
    struct Case
    {
        const char* name;
        Change eChange;
        const char* props;
    };
    const Case cases[] = {
        {"shown", Change::Show, R"(<IsVisible Value="false"/>)"},
        {"enabled", Change::Enable, R"(<IsDisabled Value="true"/>)"},
        {"moved", Change::Move, ""},
        {"uncovered", Change::Uncover, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The button lies at 10, 100, or at 150, 100 when the program moves it.
        const char* location = c.eChange == Change::Move ? "150,100" : "10,100";
        Build(std::string(R"(<PUSHBUTTON><ID Value="IDC_BTN"/><Rect Size="120,20" Location=")") + location + R"("/>)"
              + Images() + c.props + "</PUSHBUTTON>");
        auto* pButton = qobject_cast<CSkinButton*>(m_wnd.GetDlgItem(kButton));
        ASSERT_NE(pButton, nullptr);
        Rest(QPoint(250, 20));
        // A list or menu of the window over the button, open while the mouse
        // comes to rest there.
        QFrame cover(nullptr, Qt::Popup);
        if (c.eChange == Change::Uncover) {
            cover.setGeometry(QRect(m_pHost->mapToGlobal(QPoint(0, 90)), QSize(200, 60)));
            cover.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&cover));
        }
        Rest(QPoint(60, 110));  // where the button is, or will be
        EXPECT_EQ(pButton->CurrentState(), c.eChange == Change::Enable ? ControlState::Disabled : ControlState::Normal);
        switch (c.eChange) {
        case Change::Show: pButton->show(); break;
        case Change::Enable: pButton->setEnabled(true); break;
        case Change::Move: pButton->move(10, 100); break;
        case Change::Uncover:
            // The window system tells of the pointer's entering the window
            // under the popup when the popup has gone, at once or later.
            cover.hide();
            static_cast<void>(
                QTest::qWaitFor([&] { return pButton->CurrentState() == ControlState::Highlight; }, 2000));
            break;
        }
        EXPECT_EQ(pButton->CurrentState(), ControlState::Highlight);
        EXPECT_EQ(Shown(pButton, QPoint(60, 10)), kColours[1]);
        // Away from under the pointer, still without a move of the mouse.
        pButton->move(150, 100);
        EXPECT_EQ(pButton->CurrentState(), ControlState::Normal);
        EXPECT_EQ(Shown(pButton, QPoint(60, 10)), kColours[0]);
        EndCase();
    }
}

// A press that opens a combo box's list shows the control pressed for as long
// as the list is open, though the list takes the mouse; when the list closes
// the control is lit if the pointer is over its field and dark otherwise.
// Press, moves and release with the button held go through the window as the
// window system's do, so the open list gets them wherever the pointer is; the
// system's pointer follows once the button is up.
TEST_F(PointerState, ComboBoxShowsPressedWhileItsListIsOpen)
{
    enum class Close { EscapeOverTheList, EscapeOverTheField, ChooseAnEntry };
    struct Case
    {
        const char* name;
        const char* style;
        QPoint ptPress;  // in the field: anywhere in a selection field, else in the button area
        Close eClose;
        ControlState eAfter;
    };
    const Case cases[] = {
        {"list, escape over the list", "DropDown List", {40, 10}, Close::EscapeOverTheList, ControlState::Normal},
        {"list, escape over the field", "DropDown List", {40, 10}, Close::EscapeOverTheField, ControlState::Highlight},
        {"list, entry chosen", "DropDown List", {40, 10}, Close::ChooseAnEntry, ControlState::Normal},
        {"editable, escape over the field", "DropDown", {112, 10}, Close::EscapeOverTheField, ControlState::Highlight},
        {"editable, entry chosen", "DropDown", {112, 10}, Close::ChooseAnEntry, ControlState::Normal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(std::string(R"(<COMBOBOX><ID Value="IDC_CMB"/><Rect Size="120,20" Location="10,10"/><ComboStyle Value=")")
              + c.style + R"("/>)" + Images() + "</COMBOBOX>");
        auto* pCombo = qobject_cast<CSkinComboBox*>(m_wnd.GetDlgItem(kCombo));
        ASSERT_NE(pCombo, nullptr);
        for (const char* item : {"apple", "banana", "cherry"})
            pCombo->AddString(item);
        QWindow* pWindow = m_pHost->windowHandle();
        const QPoint buttonArea(116, 10);                 // right of any text field, in the combo box
        const QPoint press = c.ptPress + QPoint(10, 10);  // in the window
        const QPoint overList(60, 60);                    // the list is 80 high under the field
        Rest(QPoint(250, 150));
        Rest(press);
        EXPECT_EQ(pCombo->CurrentState(), ControlState::Highlight);

        QTest::mousePress(pWindow, Qt::LeftButton, Qt::NoModifier, press);
        ASSERT_TRUE(pCombo->GetDroppedState());
        QTest::mouseMove(pWindow, overList);
        EXPECT_EQ(pCombo->CurrentState(), ControlState::Selected) << "held over the list";
        EXPECT_EQ(Shown(pCombo, buttonArea), kColours[2]);
        QTest::mouseRelease(pWindow, Qt::LeftButton, Qt::NoModifier, overList);
        Rest(overList + QPoint(1, 0));
        ASSERT_TRUE(pCombo->GetDroppedState());
        EXPECT_EQ(pCombo->CurrentState(), ControlState::Selected) << "released over the list";

        QListWidget* pList = pCombo->List();
        switch (c.eClose) {
        case Close::EscapeOverTheList: QTest::keyClick(pList, Qt::Key_Escape); break;
        case Close::EscapeOverTheField:
            Rest(press + QPoint(-2, 0));
            EXPECT_EQ(pCombo->CurrentState(), ControlState::Selected) << "over the field, the list open";
            QTest::keyClick(pList, Qt::Key_Escape);
            break;
        case Close::ChooseAnEntry: {
            const QPoint entry =
                m_pHost->mapFromGlobal(pList->viewport()->mapToGlobal(pList->visualItemRect(pList->item(1)).center()));
            Rest(entry);
            QTest::mouseClick(pWindow, Qt::LeftButton, Qt::NoModifier, entry);
            EXPECT_EQ(pCombo->GetCurSel(), 1);
            break;
        }
        }
        ASSERT_FALSE(pCombo->GetDroppedState());
        EXPECT_EQ(pCombo->CurrentState(), c.eAfter);
        EXPECT_EQ(Shown(pCombo, buttonArea), kColours[static_cast<int>(c.eAfter)]);
        EndCase();
    }
}
