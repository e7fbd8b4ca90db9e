#include "SkinFixture.h"

#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinComboBox.h"
#include "skin/controls/SkinEdit.h"
#include "skin/controls/SkinMultiEdit.h"
#include "skin/windows/UIWnd.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>
#include <QWidget>

#include <string>
#include <tuple>
#include <vector>

namespace {

// A window that records the command notifications no handler took.
class CInputWnd : public CUIWnd
{
public:
    void InitSkinWndID() override { m_nSkinWndID = 3000; }
    std::vector<std::pair<UINT, UINT>> m_commands;  // identifier, notification

protected:
    LRESULT DefWindowProc(UINT nMessage, WPARAM wParam, LPARAM lParam) override
    {
        if (nMessage == WM_COMMAND)
            m_commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
        return CUIWnd::DefWindowProc(nMessage, wParam, lParam);
    }
};

constexpr UINT kCombo = 3001;
constexpr UINT kEditA = 3002;
constexpr UINT kButton = 3003;
constexpr UINT kEditB = 3004;
constexpr UINT kDefault1 = 3005;
constexpr UINT kDefault2 = 3006;
constexpr UINT kStatic = 3007;

// A 300 x 200 window built in memory from the given controls.
class ControlInput : public CSkinFixture
{
protected:
    void Build(const std::string& strControls, const std::string& strWindow = {})
    {
        PutHeader("#define IDW_INPUT 3000\r\n#define IDC_CMB 3001\r\n#define IDC_EDT_A 3002\r\n"
                  "#define IDC_BTN 3003\r\n#define IDC_EDT_B 3004\r\n#define IDC_DEF_1 3005\r\n"
                  "#define IDC_DEF_2 3006\r\n#define IDC_STA 3007\r\n");
        PutSkin(SkinWith(R"(<Window><ID Value="IDW_INPUT"/><Rect Size="300,200" Location="0,0"/>)" + strWindow
                         + "<Controls>" + strControls + "</Controls></Window>"));
        ASSERT_EQ(Load(), 0);
        ASSERT_TRUE(m_wnd.CreateSkinWindow(128, WS_VISIBLE, nullptr));
        m_pHost = m_wnd.GetSafeHwnd();
        m_pHost->activateWindow();
        QApplication::setActiveWindow(m_pHost);
    }
    void TearDown() override
    {
        m_wnd.DestroyWindow();
        CSkinFixture::TearDown();
    }
    static std::string Combo(const char* style, const std::string& extra = {})
    {
        return std::string(R"(<COMBOBOX><ID Value="IDC_CMB"/><Rect Size="120,20" Location="10,10"/>)")
               + R"(<ComboStyle Value=")" + style + R"("/>)" + extra + "</COMBOBOX>";
    }
    CSkinComboBox* ComboBox() { return qobject_cast<CSkinComboBox*>(m_wnd.GetDlgItem(kCombo)); }
    int SelChanges() const
    {
        int n = 0;
        for (const auto& [nID, nCode] : m_wnd.m_commands)
            n += nID == kCombo && nCode == CBN_SELCHANGE;
        return n;
    }

    CInputWnd m_wnd;
    QWidget* m_pHost = nullptr;
};

const QStringList kItems = {"apple", "banana", "blueberry", "cherry", "date", "elder", "fig", "grape"};

}  // namespace

// Keys typed into a focused combo box of either style move its selection as the
// platform's combo box does; each move notifies the window once.
TEST_F(ControlInput, NavigationKeysMoveTheSelectionInBothStyles)
{
    struct Case
    {
        const char* style;
        int nStart;
        std::vector<Qt::Key> keys;
        int nExpected;
        int nNotifications;
    };
    // The default list is 80 high with items 24 high: a page is 3 items.
    const Case cases[] = {
        {"DropDown", 0, {Qt::Key_Down}, 1, 1},        {"DropDown", 2, {Qt::Key_Up, Qt::Key_Up}, 0, 2},
        {"DropDown", 0, {Qt::Key_Up}, 0, 0},  // already first: no change, no notification
        {"DropDown", 7, {Qt::Key_Down}, 7, 0},        {"DropDown", -1, {Qt::Key_Down}, 0, 1},
        {"DropDown", 0, {Qt::Key_PageDown}, 3, 1},    {"DropDown", 6, {Qt::Key_PageDown}, 7, 1},
        {"DropDown", 5, {Qt::Key_PageUp}, 2, 1},      {"DropDown", 1, {Qt::Key_PageUp}, 0, 1},
        {"DropDown List", 0, {Qt::Key_Down}, 1, 1},   {"DropDown List", 3, {Qt::Key_Up}, 2, 1},
        {"DropDown List", 3, {Qt::Key_Home}, 0, 1},   {"DropDown List", 3, {Qt::Key_End}, 7, 1},
        {"DropDown List", -1, {Qt::Key_End}, 7, 1},   {"DropDown List", 0, {Qt::Key_PageDown, Qt::Key_PageDown}, 6, 2},
        {"DropDown List", 7, {Qt::Key_PageUp}, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.style) + " from " + std::to_string(c.nStart));
        Build(Combo(c.style));
        CSkinComboBox* pCombo = ComboBox();
        ASSERT_NE(pCombo, nullptr);
        for (const QString& item : kItems)
            pCombo->AddString(item);
        pCombo->SetCurSel(c.nStart);
        // Focus it as a user would: a click into its field.
        QTest::mouseClick(pCombo->Edit() ? static_cast<QWidget*>(pCombo->Edit()) : pCombo, Qt::LeftButton,
                          Qt::NoModifier, QPoint(5, 5));
        if (pCombo->GetDroppedState())
            pCombo->ShowDropDown(false);  // a click on a selection field opens its list
        QWidget* pFocus = QApplication::focusWidget();
        ASSERT_NE(pFocus, nullptr);
        EXPECT_EQ(pFocus, pCombo->Edit() ? static_cast<QWidget*>(pCombo->Edit()) : pCombo);
        for (Qt::Key key : c.keys)
            QTest::keyClick(pFocus, key);
        EXPECT_EQ(pCombo->GetCurSel(), c.nExpected);
        EXPECT_EQ(pCombo->GetWindowText(), kItems[c.nExpected]);
        EXPECT_EQ(SelChanges(), c.nNotifications);
        EXPECT_FALSE(pCombo->GetDroppedState());
        m_wnd.DestroyWindow();
        m_wnd.m_commands.clear();
        ReleaseSkin();
    }
}

TEST_F(ControlInput, HomeAndEndMoveTheCaretInAnEditableField)
{
    Build(Combo("DropDown"));
    CSkinComboBox* pCombo = ComboBox();
    for (const QString& item : kItems)
        pCombo->AddString(item);
    pCombo->SetCurSel(3);
    QTest::keyClick(pCombo->Edit(), Qt::Key_Home);
    EXPECT_EQ(pCombo->Edit()->cursorPosition(), 0);
    QTest::keyClick(pCombo->Edit(), Qt::Key_End);
    EXPECT_EQ(pCombo->Edit()->cursorPosition(), 6);
    EXPECT_EQ(pCombo->GetCurSel(), 3);
    EXPECT_EQ(SelChanges(), 0);
}

TEST_F(ControlInput, KeysInAnEmptyListChangeNothing)
{
    Build(Combo("DropDown List"));
    CSkinComboBox* pCombo = ComboBox();
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_End, Qt::Key_PageDown, Qt::Key_A})
        QTest::keyClick(pCombo, key);
    EXPECT_EQ(pCombo->GetCurSel(), -1);
    EXPECT_EQ(SelChanges(), 0);
}

// Typing in a selection field selects the first entry that begins with what
// was typed; the same letter again steps through the entries that begin with it.
TEST_F(ControlInput, TypingInASelectionFieldSelectsByPrefix)
{
    struct Case
    {
        int nStart;
        const char* typed;
        int nExpected;
    };
    const Case cases[] = {
        {0, "c", 3},  {0, "B", 1}, {-1, "bl", 2}, {1, "b", 2},  {2, "b", 1},
        {0, "bb", 2}, {0, "z", 0}, {0, "gr", 7},  {3, "ch", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " from " + std::to_string(c.nStart));
        Build(Combo("DropDown List"));
        CSkinComboBox* pCombo = ComboBox();
        for (const QString& item : kItems)
            pCombo->AddString(item);
        pCombo->SetCurSel(c.nStart);
        QTest::keyClicks(pCombo, c.typed);
        EXPECT_EQ(pCombo->GetCurSel(), c.nExpected);
        m_wnd.DestroyWindow();
        ReleaseSkin();
    }
}

TEST_F(ControlInput, ChoosingFromTheListNotifiesOnce)
{
    Build(Combo("DropDown"));
    CSkinComboBox* pCombo = ComboBox();
    for (const QString& item : kItems)
        pCombo->AddString(item);
    pCombo->SetCurSel(0);
    EXPECT_EQ(SelChanges(), 0);  // a selection by program code sends nothing
    QTest::keyClick(pCombo->Edit(), Qt::Key_F4);
    ASSERT_TRUE(pCombo->GetDroppedState());
    QWidget* pList = QApplication::focusWidget();
    ASSERT_NE(pList, nullptr);
    QTest::keyClick(pList, Qt::Key_Down);
    QTest::keyClick(pList, Qt::Key_Return);
    EXPECT_FALSE(pCombo->GetDroppedState());
    EXPECT_EQ(pCombo->GetCurSel(), 1);
    EXPECT_EQ(pCombo->GetWindowText(), "banana");
    EXPECT_EQ(SelChanges(), 1);
}

// Tab and Shift+Tab visit every tab stop in skin order and wrap around, with
// combo boxes of all three styles between other fields: a control with widgets
// of its own (a combo box's text field and list) neither traps the focus nor
// is skipped. What has the focus is named by its control's identifier.
TEST_F(ControlInput, TabWalksEveryKindOfControlInSkinOrder)
{
    auto combo = [](const char* pszId, const char* pszStyle, int nY) {
        return std::string("<COMBOBOX><ID Value=\"") + pszId + "\"/><Rect Size=\"80,20\" Location=\"150,"
               + std::to_string(nY) + "\"/><ComboStyle Value=\"" + pszStyle
               + "\"/><IsTabStop Value=\"true\"/><DropListHeight Value=\"40\"/></COMBOBOX>";
    };
    Build(
        R"(<EDIT><ID Value="IDC_EDT_A"/><Rect Size="80,20" Location="10,10"/></EDIT>)"
        + combo("IDC_CMB", "DropDown", 10)
        + R"(<PUSHBUTTON><ID Value="IDC_BTN"/><Rect Size="80,20" Location="10,40"/><IsTabStop Value="true"/></PUSHBUTTON>)"
        + combo("IDC_DEF_1", "DropDown List", 40)
        + R"(<EDIT><ID Value="IDC_STA"/><Rect Size="80,40" Location="10,70"/><IsMultiline Value="true"/></EDIT>)"
        + combo("IDC_DEF_2", "Simple", 70)
        + R"(<EDIT><ID Value="IDC_EDT_B"/><Rect Size="80,20" Location="10,160"/></EDIT>)");
    auto idOf = [this](QWidget* pWidget) -> UINT {
        for (QWidget* p = pWidget; p && p != m_pHost; p = p->parentWidget())
            if (const QVariant id = p->property("UIWND_CTRLID"); id.isValid())
                return id.toUInt();
        return 0;
    };
    const std::vector<UINT> order = {kEditA, kCombo, kButton, kDefault1, kStatic, kDefault2, kEditB};
    for (const auto& [key, modifiers, bForward] :
         {std::tuple{Qt::Key_Tab, Qt::NoModifier, true}, std::tuple{Qt::Key_Backtab, Qt::ShiftModifier, false}}) {
        m_wnd.GetDlgItem(kEditA)->setFocus();
        std::vector<UINT> seen;
        for (std::size_t n = 0; n <= 2 * order.size(); ++n) {
            seen.push_back(idOf(QApplication::focusWidget()));
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        }
        std::vector<UINT> expected;
        for (std::size_t n = 0; n <= 2 * order.size(); ++n)
            expected.push_back(bForward ? order[n % order.size()]
                                        : order[(order.size() - n % order.size()) % order.size()]);
        EXPECT_EQ(seen, expected) << (bForward ? "Tab" : "Shift+Tab");
    }
}

// IsTabStop decides whether Tab stops at a control; a click still focuses every
// control but a static.
TEST_F(ControlInput, TabSkipsControlsWithoutTabStopWhichAClickStillFocuses)
{
    Build(R"(<EDIT><ID Value="IDC_EDT_A"/><Rect Size="80,20" Location="10,40"/></EDIT>)"
          R"(<PUSHBUTTON><ID Value="IDC_BTN"/><Rect Size="80,20" Location="10,70"/></PUSHBUTTON>)"
          R"(<STATIC><ID Value="IDC_STA"/><Rect Size="80,20" Location="10,130"/><Caption Value="x"/></STATIC>)"
          R"(<EDIT><ID Value="IDC_EDT_B"/><Rect Size="80,20" Location="10,100"/></EDIT>)");
    QWidget* pA = m_wnd.GetDlgItem(kEditA);
    QWidget* pButton = m_wnd.GetDlgItem(kButton);
    QWidget* pB = m_wnd.GetDlgItem(kEditB);
    QWidget* pStatic = m_wnd.GetDlgItem(kStatic);
    pA->setFocus();
    ASSERT_TRUE(pA->hasFocus());
    QTest::keyClick(pA, Qt::Key_Tab);
    EXPECT_TRUE(pB->hasFocus());
    QTest::keyClick(pB, Qt::Key_Tab);
    EXPECT_TRUE(pA->hasFocus());

    QTest::mouseClick(pButton, Qt::LeftButton);
    EXPECT_TRUE(pButton->hasFocus());
    QTest::mouseClick(pStatic, Qt::LeftButton);
    EXPECT_TRUE(pButton->hasFocus());
    EXPECT_EQ(pStatic->focusPolicy(), Qt::NoFocus);
}

TEST_F(ControlInput, ALaterDefaultPushButtonHoldsTheRole)
{
    Build(R"(<EDIT><ID Value="IDC_EDT_A"/><Rect Size="80,20" Location="10,40"/></EDIT>)"
          R"(<PUSHBUTTON><ID Value="IDC_DEF_1"/><Rect Size="80,20" Location="10,70"/>)"
          R"(<IsDefPushButton Value="true"/></PUSHBUTTON>)"
          R"(<PUSHBUTTON><ID Value="IDC_DEF_2"/><Rect Size="80,20" Location="10,100"/>)"
          R"(<IsDefPushButton Value="true"/></PUSHBUTTON>)");
    QWidget* pA = m_wnd.GetDlgItem(kEditA);
    pA->setFocus();
    QTest::keyClick(pA, Qt::Key_Return);
    const std::vector<std::pair<UINT, UINT>> expected = {{kDefault2, BN_CLICKED}};
    EXPECT_EQ(m_wnd.m_commands, expected);
    EXPECT_FALSE(qobject_cast<CSkinButton*>(m_wnd.GetDlgItem(kDefault1))->m_bDefault);
}

// A window that is no application window gets the window kind to which every
// system gives no task-bar entry; an application window is an ordinary one.
TEST_F(ControlInput, IsAppWindowDecidesTheTaskBarEntry)
{
    struct Case
    {
        const char* properties;
        Qt::WindowType eExpected;
    };
    const Case cases[] = {
        {"", Qt::Window},
        {R"(<IsAppWindow Value="true"/>)", Qt::Window},
        {R"(<IsAppWindow Value="false"/>)", Qt::Tool},
        {R"(<IsToolWindow Value="true"/>)", Qt::Tool},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.properties);
        Build("", c.properties);
        EXPECT_EQ(m_pHost->windowType(), c.eExpected);
        EXPECT_TRUE(m_pHost->isWindow());
        m_wnd.DestroyWindow();
        ReleaseSkin();
    }
}

// IsNumber, IsUpperCase and IsLowerCase act alike in the one-line and the
// multi-line edit, on typed, pasted and input-method text; a number field
// refuses a paste or commit with anything but digits whole.
TEST_F(ControlInput, EditInputPropertiesFilterTypedAndPastedTextInBothKinds)
{
    enum class EHow { Type, Paste, Commit };
    struct Case
    {
        std::string properties;
        EHow eHow;
        QString input;
        QString expected;
        bool bMultilineOnly = false;
    };
    const std::string kNumber = R"(<IsNumber Value="true"/>)";
    const std::string kUpper = R"(<IsUpperCase Value="true"/>)";
    const std::string kLower = R"(<IsLowerCase Value="true"/>)";
    const Case cases[] = {
        {"", EHow::Type, "aB1-", "aB1-"},
        {kNumber, EHow::Type, "1a2-3 4", "1234"},
        {kNumber, EHow::Paste, "42", "42"},
        {kNumber, EHow::Paste, "12a", ""},
        {kNumber, EHow::Commit, "7x", ""},
        {kNumber, EHow::Commit, "78", "78"},
        {kUpper, EHow::Type, "aB1 c", "AB1 C"},
        {kUpper, EHow::Paste, "xy z", "XY Z"},
        {kUpper, EHow::Commit, QString::fromUtf8("äb"), QString::fromUtf8("ÄB")},
        {kLower, EHow::Type, "AbC", "abc"},
        {kUpper + kLower, EHow::Type, "ab", "AB"},
        {kNumber, EHow::Paste, "12\n34", "12\n34", true},
        {kNumber, EHow::Paste, "12\nx", "", true},
        {kUpper, EHow::Paste, "ab\ncd", "AB\nCD", true},
    };
    for (const Case& c : cases) {
        for (const bool bMultiline : {false, true}) {
            if (c.bMultilineOnly && !bMultiline)
                continue;
            SCOPED_TRACE(c.properties + " " + c.input.toStdString() + (bMultiline ? " multi-line" : ""));
            Build(std::string(R"(<EDIT><ID Value="IDC_EDT_A"/><Rect Size="200,60" Location="10,10"/>)")
                  + R"(<IsMultiline Value=")" + (bMultiline ? "true" : "false") + R"("/><IsAutoVScroll Value="true"/>)"
                  + c.properties + "</EDIT>");
            QWidget* pEdit = m_wnd.GetDlgItem(kEditA);
            ASSERT_NE(pEdit, nullptr);
            ASSERT_EQ(qobject_cast<CSkinMultiEdit*>(pEdit) != nullptr, bMultiline);
            pEdit->setFocus();
            switch (c.eHow) {
            case EHow::Type: QTest::keyClicks(pEdit, c.input); break;
            case EHow::Paste:
                QGuiApplication::clipboard()->setText(c.input);
                QTest::keyClick(pEdit, Qt::Key_V, Qt::ControlModifier);
                break;
            case EHow::Commit: {
                QInputMethodEvent commit;
                commit.setCommitString(c.input);
                QApplication::sendEvent(pEdit, &commit);
                break;
            }
            }
            const QString text =
                bMultiline ? static_cast<CSkinMultiEdit*>(pEdit)->text() : static_cast<CSkinEdit*>(pEdit)->text();
            EXPECT_EQ(text.toStdString(), c.expected.toStdString());
            m_wnd.DestroyWindow();
            ReleaseSkin();
        }
    }
}

// A press on a combo box's text field shows Selected; dragged off the control
// while held it shows Normal (only the mouse over it lights it up), dragged
// back Selected again, and released off the control Normal.
TEST_F(ControlInput, ComboBoxPressedOnItsFieldIsSelectedOnlyOverIt)
{
    for (const char* style : {"DropDown", "Simple"}) {
        SCOPED_TRACE(style);
        Build(Combo(style));
        CSkinComboBox* pCombo = ComboBox();
        ASSERT_NE(pCombo, nullptr);
        QWidget* pField = pCombo->Edit();
        ASSERT_NE(pField, nullptr);
        // Points in the field's coordinates: on it, and above the control.
        const QPoint on(5, 5);
        const QPoint off = pField->mapFromGlobal(pCombo->mapToGlobal(QPoint(5, -8)));
        QTest::mousePress(pField, Qt::LeftButton, Qt::NoModifier, on);
        EXPECT_EQ(pCombo->CurrentState(), ControlState::Selected);
        QTest::mouseMove(pField, off);
        EXPECT_EQ(pCombo->CurrentState(), ControlState::Normal) << "held off the control";
        QTest::mouseMove(pField, on);
        EXPECT_EQ(pCombo->CurrentState(), ControlState::Selected) << "dragged back";
        QTest::mouseMove(pField, off);
        QTest::mouseRelease(pField, Qt::LeftButton, Qt::NoModifier, off);
        EXPECT_EQ(pCombo->CurrentState(), ControlState::Normal) << "released off the control";
        m_wnd.DestroyWindow();
        ReleaseSkin();
    }
}

// A static takes and reports clicks while it is enabled, whether it was
// created so or enabled later; while disabled the mouse passes through it to
// the window.
TEST_F(ControlInput, AStaticReportsClicksWhileEnabled)
{
    struct Case
    {
        bool bCreatedDisabled;
        int nEnableLater;  // -1 untouched, 0 disabled later, 1 enabled later
        bool bReports;
    };
    const Case cases[] = {
        {false, -1, true},
        {true, -1, false},
        {true, 1, true},
        {false, 0, false},
    };
    for (const Case& c : cases) {
        const char* const later[] = {"", ", disabled later", ", enabled later"};
        SCOPED_TRACE(std::string(c.bCreatedDisabled ? "created disabled" : "created enabled")
                     + later[c.nEnableLater + 1]);
        Build(std::string(R"(<STATIC><ID Value="IDC_STA"/><Rect Size="80,20" Location="20,100"/>)")
              + R"(<Caption Value="x"/><IsDisabled Value=")" + (c.bCreatedDisabled ? "true" : "false")
              + R"("/></STATIC>)");
        QWidget* pStatic = m_wnd.GetDlgItem(kStatic);
        ASSERT_NE(pStatic, nullptr);
        if (c.nEnableLater >= 0)
            pStatic->setEnabled(c.nEnableLater == 1);
        // Through the window, as the platform delivers it: the widget under
        // the point takes the click.
        const QPoint pt = pStatic->geometry().center();
        EXPECT_EQ(m_pHost->childAt(pt) == pStatic, c.bReports);
        QTest::mouseClick(m_pHost->windowHandle(), Qt::LeftButton, Qt::NoModifier, pt);
        std::vector<std::pair<UINT, UINT>> expected;
        if (c.bReports)
            expected.emplace_back(kStatic, 0);
        EXPECT_EQ(m_wnd.m_commands, expected);
        m_wnd.DestroyWindow();
        m_wnd.m_commands.clear();
        ReleaseSkin();
    }
}
