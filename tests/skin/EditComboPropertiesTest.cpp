/*
 * Checks that properties written in a skin document show up in edit and combo box controls as
 * behaviour, geometry and pixels. A test composes the control's XML with Edit or Combo and hands
 * it to Build, which stores the bitmaps, header and skin, loads them and creates the window; Ctrl
 * then fetches the live control to be queried, typed into or clicked. Tests with a table of cases
 * go through Rebuild for each one, because a single window object and fixture serve the whole
 * test. Results are read from the control's getters, from grabbed images and from the commands the
 * window recorded.
 */
#include "SkinFixture.h"

#include "skin/controls/SkinComboBox.h"
#include "skin/controls/SkinEdit.h"
#include "skin/controls/SkinMultiEdit.h"
#include "skin/document/SkinImages.h"
#include "skin/windows/UIWnd.h"

#include <QApplication>
#include <QBuffer>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>

#include <string>
#include <vector>

namespace {

// The window under test. It keeps a log of the WM_COMMAND messages that reach it, so a test can
// ask afterwards whether a button was clicked.
class CPropsWnd : public CUIWnd
{
public:
    // Has to equal IDW_PROPS in the header text that Build writes, since that number ties this
    // class to the Window element of the skin.
    void InitSkinWndID() override { m_nSkinWndID = 5000; }
    std::vector<std::pair<UINT, UINT>> m_commands;

protected:
    // Logs each WM_COMMAND as control ID (low word of wParam) and notification code (high word),
    // then passes the message on unchanged, so the recording does not alter how the base class
    // handles it. A click on the default button is logged as {5002, BN_CLICKED}.
    LRESULT DefWindowProc(UINT nMessage, WPARAM wParam, LPARAM lParam) override
    {
        if (nMessage == WM_COMMAND)
            m_commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
        return CUIWnd::DefWindowProc(nMessage, wParam, lParam);
    }
};

// These two repeat the IDC_CTRL and IDC_DEF values of the header text in Build; change them
// together, or GetDlgItem and DefaultClicked look for the wrong control.
constexpr UINT kCtrl = 5001;
constexpr UINT kDefault = 5002;

// A 400 x 300 window with one control (IDC_CTRL) and a default push button;
// "strip.bmp" is StateStrip().
class EditComboProperties : public CSkinFixture
{
protected:
    // Puts everything the skin refers to into the store first, then loads it, and creates the
    // window only once Load has returned 0. The caller's control comes before the push button in
    // the Controls element.
    void Build(const std::string& strControl)
    {
        m_store.Add("BITMAP", ImageResourceName("strip.bmp"), BmpBytes(StateStrip()));
        // A plain white background for tests that search a grabbed image for dark text pixels.
        QImage white(30, 30, QImage::Format_RGB32);
        white.fill(Qt::white);
        m_store.Add("BITMAP", ImageResourceName("white.bmp"), BmpBytes(white));
        // The skin below uses symbolic names only; this header gives them their numbers.
        PutHeader("#define IDW_PROPS 5000\r\n#define IDC_CTRL 5001\r\n#define IDC_DEF 5002\r\n");
        PutSkin(SkinWith(R"(<Window><ID Value="IDW_PROPS"/><Rect Size="400,300" Location="0,0"/><Controls>)"
                         + strControl
                         + R"(<PUSHBUTTON><ID Value="IDC_DEF"/><Rect Size="60,20" Location="300,270"/>)"
                           R"(<IsDefPushButton Value="true"/></PUSHBUTTON></Controls></Window>)"));
        ASSERT_EQ(Load(), 0);
        ASSERT_TRUE(m_wnd.CreateSkinWindow(128, WS_VISIBLE, nullptr));
        // A widget holds the keyboard focus only while its window is active, and several tests
        // depend on setFocus taking effect, for instance to reach the Selected state.
        m_wnd.GetSafeHwnd()->activateWindow();
        QApplication::setActiveWindow(m_wnd.GetSafeHwnd());
    }
    // Replaces the window and skin between the cases of one test. The window goes before the skin
    // its controls were built from, and the command log is emptied because m_wnd outlives the
    // case: an old click would otherwise satisfy DefaultClicked. Tests also call this for their
    // first case, when no window has been created yet.
    void Rebuild(const std::string& strControl)
    {
        m_wnd.DestroyWindow();
        m_wnd.m_commands.clear();
        ReleaseSkin();
        Build(strControl);
    }
    // Same order as in Rebuild: the window is destroyed while the fixture's skin still exists.
    void TearDown() override
    {
        m_wnd.DestroyWindow();
        CSkinFixture::TearDown();
    }
    // Wraps the property elements in an EDIT at 10,10. The size is the attribute text itself,
    // "width,height", and is inserted as it stands.
    static std::string Edit(const std::string& strProps, const char* size = "120,60")
    {
        return std::string(R"(<EDIT><ID Value="IDC_CTRL"/><Rect Size=")") + size + R"(" Location="10,10"/>)" + strProps
               + "</EDIT>";
    }
    // The 120 x 20 given here is the field alone; the finished control is taller by its
    // DropListHeight.
    static std::string Combo(const std::string& strProps)
    {
        return R"(<COMBOBOX><ID Value="IDC_CTRL"/><Rect Size="120,20" Location="10,10"/>)" + strProps + "</COMBOBOX>";
    }
    // Returns null when the control is missing or is of another class, so the null checks in the
    // tests also verify which class the skin created.
    template <class T>
    T* Ctrl()
    {
        return qobject_cast<T*>(m_wnd.GetDlgItem(kCtrl));
    }
    // Looks at both ID and code, as other controls and other notifications land in the same log.
    bool DefaultClicked() const
    {
        for (const auto& [nID, nCode] : m_wnd.m_commands)
            if (nID == kDefault && nCode == BN_CLICKED)
                return true;
        return false;
    }

    CPropsWnd m_wnd;
};

}  // namespace

// A multi-line EDIT is a multi-line field whose Enter, wrapping and scroll bars
// follow its properties.
TEST_F(EditComboProperties, MultiLineEditFollowsItsScrollAndReturnRules)
{
    // One set of properties with the wrap mode, scroll bar policies and Enter behaviour it must
    // lead to.
    struct Case
    {
        const char* name;
        std::string props;
        QPlainTextEdit::LineWrapMode eWrap;
        Qt::ScrollBarPolicy eHBar, eVBar;
        bool bEnterIsNewLine;
    };
    const std::string multi = R"(<IsMultiline Value="true"/>)";
    const Case cases[] = {
        {"plain (lines scroll sideways by default)", multi, QPlainTextEdit::NoWrap, Qt::ScrollBarAlwaysOff,
         Qt::ScrollBarAlwaysOff, false},
        {"wrapping", multi + R"(<IsAutoHScroll Value="false"/>)", QPlainTextEdit::WidgetWidth, Qt::ScrollBarAlwaysOff,
         Qt::ScrollBarAlwaysOff, false},
        {"want return", multi + R"(<IsWantReturn Value="true"/>)", QPlainTextEdit::NoWrap, Qt::ScrollBarAlwaysOff,
         Qt::ScrollBarAlwaysOff, true},
        {"scroll bars", multi + R"(<IsHScroll Value="true"/><IsVScroll Value="true"/><IsAutoVScroll Value="true"/>)",
         QPlainTextEdit::NoWrap, Qt::ScrollBarAlwaysOn, Qt::ScrollBarAlwaysOn, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild(Edit(c.props));
        auto* pEdit = Ctrl<CSkinMultiEdit>();
        ASSERT_NE(pEdit, nullptr);
        EXPECT_EQ(pEdit->lineWrapMode(), c.eWrap);
        EXPECT_EQ(pEdit->horizontalScrollBarPolicy(), c.eHBar);
        EXPECT_EQ(pEdit->verticalScrollBarPolicy(), c.eVBar);
        // Return is pressed between two pieces of text to show where it goes. With IsWantReturn
        // the text becomes "ab\ncd" and the default button stays quiet; without it the key clicks
        // the button and the text runs on as "abcd".
        pEdit->setFocus();
        QTest::keyClicks(pEdit, "ab");
        QTest::keyClick(pEdit, Qt::Key_Return);
        QTest::keyClicks(pEdit, "cd");
        EXPECT_EQ(pEdit->text(), c.bEnterIsNewLine ? "ab\ncd" : "abcd");
        EXPECT_EQ(DefaultClicked(), !c.bEnterIsNewLine);
        // Ctrl+Enter starts a line in every multi-line field.
        QTest::keyClick(pEdit, Qt::Key_Return, Qt::ControlModifier);
        // Holds for both outcomes above: "ab\ncd" and "abcd" each end in "cd" before the new line
        // is added.
        EXPECT_TRUE(pEdit->text().endsWith("cd\n"));
    }
}

TEST_F(EditComboProperties, MultiLineEditWithoutAutoVScrollStopsWhenFull)
{
    for (bool bAutoV : {false, true}) {
        SCOPED_TRACE(bAutoV);
        // IsWantReturn is needed here, or Return would click the default button and no line would
        // ever be added.
        Rebuild(Edit(std::string(R"(<IsMultiline Value="true"/><IsWantReturn Value="true"/><IsAutoVScroll Value=")")
                     + (bAutoV ? "true" : "false") + R"("/>)"));
        auto* pEdit = Ctrl<CSkinMultiEdit>();
        ASSERT_NE(pEdit, nullptr);
        pEdit->setFocus();
        // Twenty rounds of one character and one Return give 20 line breaks, hence 21 lines when
        // nothing stops them.
        for (int i = 0; i < 20; ++i) {
            QTest::keyClicks(pEdit, "x");
            QTest::keyClick(pEdit, Qt::Key_Return);
        }
        const int nLines = static_cast<int>(pEdit->text().count(u'\n')) + 1;
        // Whole lines that fit into the 60-pixel height. With a line spacing of 16, for example,
        // 60 / 16 gives 3, and the field may stop at 2 or 3 lines; the spare line leaves room for
        // space the control does not give to text.
        const int nFit = 60 / pEdit->fontMetrics().lineSpacing();
        if (bAutoV) {
            EXPECT_EQ(nLines, 21);
        } else {
            EXPECT_LE(nLines, nFit);
            EXPECT_GE(nLines, nFit - 1);
            EXPECT_TRUE(pEdit->TextFitsHeight());
        }
    }
}

// The text rectangle of a multi-line field is the control less its margins;
// the state's image still covers the whole control, and a state without an
// image keeps the last one drawn.
TEST_F(EditComboProperties, MultiLineEditMarginsAndBackgrounds)
{
    // Only the Normal state gets an image, so that the focus change further down meets a state
    // without one.
    Build(Edit(R"(<IsMultiline Value="true"/><TextMargin Left="7" Top="5" Right="3" Bottom="4"/>)"
               R"(<IsSpecifyImages Value="true"/><BackgroundNormal RelativePath="strip.bmp"/>)"
               R"(<ResizingPoint X="3" Y="3"/>)"));
    auto* pEdit = Ctrl<CSkinMultiEdit>();
    ASSERT_NE(pEdit, nullptr);
    // Left and right margins take 7 + 3 = 10 pixels from the width, top and bottom 5 + 4 = 9 from
    // the height: 110 x 51 at 7,5.
    EXPECT_EQ(pEdit->viewport()->geometry(), QRect(7, 5, 120 - 10, 60 - 9));
    // The margins must be applied again on every resize, not just at creation: 200 x 90 leaves 190
    // x 81.
    pEdit->resize(200, 90);
    EXPECT_EQ(pEdit->viewport()->geometry(), QRect(7, 5, 200 - 10, 90 - 9));
    // Back to the original size, which the pixel positions below assume; 118,58 is just inside the
    // corner of 120 x 60.
    pEdit->resize(120, 60);
    // RGB32 pixels read back with full alpha, as qRgb produces them, so the two can be compared
    // directly.
    const QImage normal = pEdit->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(normal.pixel(1, 1), qRgb(200, 0, 0));     // in the margin
    EXPECT_EQ(normal.pixel(60, 30), qRgb(200, 0, 0));   // behind the text
    EXPECT_EQ(normal.pixel(118, 58), qRgb(200, 0, 0));  // bottom-right corner
    pEdit->setFocus();                                  // Selected has no image
    ASSERT_EQ(pEdit->CurrentState(), ControlState::Selected);
    const QImage focused = pEdit->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(focused.pixel(60, 30), qRgb(200, 0, 0));
}

// A one-line field without automatic horizontal scrolling takes no more than
// its width holds.
TEST_F(EditComboProperties, OneLineEditWithoutAutoHScrollStopsAtItsWidth)
{
    for (bool bAutoH : {false, true}) {
        SCOPED_TRACE(bAutoH);
        Rebuild(Edit(std::string(R"(<IsAutoHScroll Value=")") + (bAutoH ? "true" : "false") + R"("/>)", "80,20"));
        auto* pEdit = Ctrl<CSkinEdit>();
        ASSERT_NE(pEdit, nullptr);
        pEdit->setFocus();
        // Sixty wide letters are far more than 80 pixels hold in any usual font, so the limit is
        // sure to be reached.
        QTest::keyClicks(pEdit, QString(60, u'W'));
        if (bAutoH) {
            EXPECT_EQ(pEdit->text().size(), 60);
        } else {
            // Some letters must be accepted and some refused; the exact number depends on the
            // font, so it is bounded by the measured text width instead.
            EXPECT_LT(pEdit->text().size(), 60);
            EXPECT_GT(pEdit->text().size(), 0);
            EXPECT_LE(pEdit->fontMetrics().horizontalAdvance(pEdit->text()), 80);
            // Deleting and typing again still works.
            QTest::keyClick(pEdit, Qt::Key_Backspace);
            QTest::keyClicks(pEdit, "i");
            EXPECT_TRUE(pEdit->text().endsWith('i'));
        }
    }
}

// The three styles: a combo box's window is its field plus DropListHeight; a
// drop-down list opens below the field with that height, a simple one is
// always shown there.
TEST_F(EditComboProperties, ComboStylesAndListHeights)
{
    // The same style appears with different list heights to show that the height comes from the
    // property.
    struct Case
    {
        const char* style;
        int nListHeight;
        bool bEditable;
        bool bListAlwaysShown;
    };
    const Case cases[] = {
        {"DropDown", 80, true, false},  {"DropDown List", 80, false, false}, {"Simple", 80, true, true},
        {"DropDown", 150, true, false}, {"Simple", 40, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.style) + " " + std::to_string(c.nListHeight));
        Rebuild(Combo(std::string(R"(<ComboStyle Value=")") + c.style + R"("/><DropListHeight Value=")"
                      + std::to_string(c.nListHeight) + R"("/><DropListItemHeight Value="18"/>)"));
        auto* pCombo = Ctrl<CSkinComboBox>();
        ASSERT_NE(pCombo, nullptr);
        // The control's own height includes the list: 20 + 80 = 100 for the first case, 20 + 150 =
        // 170 for the fourth.
        EXPECT_EQ(pCombo->geometry(), QRect(10, 10, 120, 20 + c.nListHeight));
        EXPECT_EQ(pCombo->Edit() != nullptr, c.bEditable);
        pCombo->AddString("one");
        pCombo->AddString("two");
        // Two rows are needed later, and a row must exist before its height can be asked for; 18
        // is the DropListItemHeight set above.
        EXPECT_EQ(pCombo->List()->sizeHintForRow(0), 18);
        if (c.bListAlwaysShown) {
            EXPECT_TRUE(pCombo->GetDroppedState());
            EXPECT_EQ(pCombo->List()->geometry(), QRect(0, 20, 120, c.nListHeight));
            // QRect::right() is the last column inside the rectangle, so 116 leaves columns 117 to
            // 119 free, a margin of 3.
            EXPECT_EQ(pCombo->Edit()->geometry().right(), 120 - 3 - 1);  // no drop-down button
            // The click goes to the viewport because visualItemRect gives viewport coordinates.
            // Choosing the second row must set both the selection and the field's text.
            QTest::mouseClick(pCombo->List()->viewport(), Qt::LeftButton, Qt::NoModifier,
                              pCombo->List()->visualItemRect(pCombo->List()->item(1)).center());
            EXPECT_EQ(pCombo->GetCurSel(), 1);
            EXPECT_EQ(pCombo->GetWindowText(), "two");
        } else {
            // Below the field only the window shows until the list drops down.
            EXPECT_EQ(pCombo->mask(), QRegion(0, 0, 120, 20));
            EXPECT_FALSE(pCombo->GetDroppedState());
            pCombo->ShowDropDown(true);
            ASSERT_TRUE(pCombo->GetDroppedState());
            // The dropped list sits in a window of its own, whose geometry is in screen
            // coordinates; the field's bottom-left corner is therefore mapped to global before
            // comparing.
            QWidget* pPopup = pCombo->List()->window();
            EXPECT_EQ(pPopup->geometry(), QRect(pCombo->mapToGlobal(QPoint(0, 20)), QSize(120, c.nListHeight)));
            pCombo->ShowDropDown(false);
        }
    }
}

TEST_F(EditComboProperties, ComboListScrollBarFollowsItsProperties)
{
    // The last case combines both properties: IsVScroll set to false wins over IsDisableNoScroll.
    struct Case
    {
        const char* props;
        Qt::ScrollBarPolicy eExpected;
    };
    const Case cases[] = {
        {"", Qt::ScrollBarAsNeeded},
        {R"(<IsVScroll Value="false"/>)", Qt::ScrollBarAlwaysOff},
        {R"(<IsDisableNoScroll Value="true"/>)", Qt::ScrollBarAlwaysOn},
        {R"(<IsVScroll Value="false"/><IsDisableNoScroll Value="true"/>)", Qt::ScrollBarAlwaysOff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.props);
        Rebuild(Combo(c.props));
        EXPECT_EQ(Ctrl<CSkinComboBox>()->List()->verticalScrollBarPolicy(), c.eExpected);
    }
}

TEST_F(EditComboProperties, ComboFieldWithoutAutoHScrollStopsAtItsWidth)
{
    for (bool bAutoH : {false, true}) {
        SCOPED_TRACE(bAutoH);
        Rebuild(Combo(std::string(R"(<IsAutoHScroll Value=")") + (bAutoH ? "true" : "false") + R"("/>)"));
        CSkinEdit* pField = Ctrl<CSkinComboBox>()->Edit();
        ASSERT_NE(pField, nullptr);
        pField->setFocus();
        QTest::keyClicks(pField, QString(60, u'W'));
        // One comparison serves both runs: all 60 letters are kept with automatic scrolling, and a
        // different number without it.
        EXPECT_EQ(pField->text().size() == 60, bAutoH);
    }
}

// The combo box draws its state's image over its field: Selected while the
// left button is held on it, Highlight under the mouse, Normal otherwise; a
// "DropDown List" draws its selection from its offsets.
TEST_F(EditComboProperties, ComboStatesAndSelectionOffsets)
{
    Build(Combo(R"(<ComboStyle Value="DropDown List"/><IsSpecifyImages Value="true"/>)"
                R"(<IsCombineImages Value="true"/><BkCombine RelativePath="strip.bmp"/>)"
                R"(<TextAlignment HorOffset="30" VerOffset="4"/>)"));
    auto* pCombo = Ctrl<CSkinComboBox>();
    ASSERT_NE(pCombo, nullptr);
    // Grabs the top 20 rows only, since the widget also spans the height of its list. Each call
    // draws the control anew in its current state.
    auto shot = [&] { return pCombo->grab(QRect(0, 0, 120, 20)).toImage().convertToFormat(QImage::Format_RGB32); };
    EXPECT_EQ(pCombo->CurrentState(), ControlState::Normal);
    EXPECT_EQ(shot().pixel(60, 10), qRgb(200, 0, 0));
    QTest::mousePress(pCombo, Qt::LeftButton, Qt::NoModifier, QPoint(60, 10));
    EXPECT_EQ(pCombo->CurrentState(), ControlState::Selected);
    EXPECT_EQ(shot().pixel(60, 10), qRgb(0, 0, 200));
    // No mouse release is sent, so closing the list alone has to end the Selected state.
    pCombo->ShowDropDown(false);
    EXPECT_NE(pCombo->CurrentState(), ControlState::Selected);

    // The selection text starts no further left than HorOffset.
    pCombo->AddString(QStringLiteral("██████"));
    pCombo->SetCurSel(0);
    const QImage withText = shot();
    // Starts one past the last column: if no text pixel is found, the value stays 120 and the
    // upper bound below fails.
    int nLeftmost = 120;
    // Text pixels are those dark in red and blue that also differ from the corner pixel. The
    // corner comparison matters because a Highlight background of 0,200,0 would pass both darkness
    // tests by itself.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 120; ++x)
            if (withText.pixel(x, y) != shot().pixel(0, 0) && qRed(withText.pixel(x, y)) < 100
                && qBlue(withText.pixel(x, y)) < 100)
                nLeftmost = std::min(nLeftmost, x);
    // The lower bound is HorOffset; the ten columns above it allow for space in front of the first
    // glyph.
    EXPECT_GE(nLeftmost, 30);
    EXPECT_LT(nLeftmost, 40);
    pCombo->setEnabled(false);
    EXPECT_EQ(shot().pixel(5, 10), qRgb(90, 90, 90));
}

// In an editable combo box a press on the text field shows the Selected state
// too, in the field and around it.
TEST_F(EditComboProperties, PressOnTheTextFieldShowsSelected)
{
    Build(Combo(
        R"(<IsSpecifyImages Value="true"/><IsCombineImages Value="true"/><BkCombine RelativePath="strip.bmp"/>)"));
    auto* pCombo = Ctrl<CSkinComboBox>();
    ASSERT_NE(pCombo, nullptr);
    // The press is sent to the child field, not to the combo box, so the combo box has to take
    // over the state from its child.
    QTest::mousePress(pCombo->Edit(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));
    EXPECT_EQ(pCombo->CurrentState(), ControlState::Selected);
    const QImage pressed = pCombo->grab(QRect(0, 0, 120, 20)).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(pressed.pixel(110, 10), qRgb(0, 0, 200));  // the button area
    // Unlike closing a list, here it is the release on the child that must end the Selected state.
    QTest::mouseRelease(pCombo->Edit(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));
    EXPECT_NE(pCombo->CurrentState(), ControlState::Selected);
}

// A one-line field draws its state's part of the strip over the whole control:
// Normal, Highlight under the mouse, Selected with the focus, Disabled when
// disabled or read-only.
TEST_F(EditComboProperties, OneLineEditDrawsEachState)
{
    const std::string images =
        R"(<IsSpecifyImages Value="true"/><IsCombineImages Value="true"/><BkCombine RelativePath="strip.bmp"/>)";
    // The action that brings a fresh field into the state a case expects.
    enum class Make { Nothing, Hover, Focus, Disable, ReadOnly };
    struct Case
    {
        const char* name;
        Make eMake;
        ControlState eState;
        QRgb colour;
    };
    const Case cases[] = {
        {"normal", Make::Nothing, ControlState::Normal, qRgb(200, 0, 0)},
        {"hover", Make::Hover, ControlState::Highlight, qRgb(0, 200, 0)},
        {"focus", Make::Focus, ControlState::Selected, qRgb(0, 0, 200)},
        {"disabled", Make::Disable, ControlState::Disabled, qRgb(90, 90, 90)},
        {"read-only", Make::ReadOnly, ControlState::Disabled, qRgb(90, 90, 90)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild(Edit(images, "120,20"));
        auto* pEdit = Ctrl<CSkinEdit>();
        ASSERT_NE(pEdit, nullptr);
        // The window gives its first field the focus: move it away.
        m_wnd.GetDlgItem(kDefault)->setFocus();
        // Each action starts from a new, unfocused field, so the states cannot carry over from one
        // case to the next.
        switch (c.eMake) {
        case Make::Nothing: break;
        // The enter event is sent by hand, which makes the result independent of where the real
        // pointer is.
        case Make::Hover: {
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), pEdit->mapToGlobal(QPointF(5, 5)));
            QApplication::sendEvent(pEdit, &enter);
            break;
        }
        case Make::Focus: pEdit->setFocus(); break;
        case Make::Disable: pEdit->setEnabled(false); break;
        case Make::ReadOnly: pEdit->setReadOnly(true); break;
        }
        EXPECT_EQ(pEdit->CurrentState(), c.eState);
        const QImage shot = pEdit->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Two opposite corners and the middle of the 120 x 20 field show that the image covers the
        // whole control.
        for (const QPoint p : {QPoint(0, 0), QPoint(60, 10), QPoint(119, 19)})
            EXPECT_EQ(shot.pixel(p), c.colour) << p.x() << "," << p.y();
    }
}

// A one-line field's text starts below a top margin; without top and bottom
// margins it is centred in the field.
TEST_F(EditComboProperties, OneLineEditTextMargins)
{
    // A margin and the range of rows in which the first dark text pixel must lie. The range starts
    // at the top margin and leaves 3 rows for space above the glyphs.
    struct Case
    {
        const char* margin;
        int nTopAtLeast;
        int nTopAtMost;
    };
    const Case cases[] = {
        {R"(<TextMargin Left="4" Top="5" Right="0" Bottom="0"/>)", 5, 8},
        {R"(<TextMargin Left="4" Top="12" Right="0" Bottom="0"/>)", 12, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.margin);
        // The white background makes every dark pixel in the grabbed image part of the text.
        Rebuild(Edit(std::string(c.margin)
                         + R"(<IsSpecifyImages Value="true"/><BackgroundNormal RelativePath="white.bmp"/>)",
                     "120,40"));
        auto* pEdit = Ctrl<CSkinEdit>();
        ASSERT_NE(pEdit, nullptr);
        pEdit->setText(QStringLiteral("MMMM"));
        const QImage shot = pEdit->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // With no text drawn, nTop stays -1 and fails its lower bound, while nLeft would stay 1000
        // and pass; the check on nTop is what catches an empty field.
        int nTop = -1, nLeft = 1000;
        // Scans row by row and stops at the first row containing a dark pixel, which is the top of
        // the text.
        for (int y = 0; y < shot.height() && nTop < 0; ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (qGray(shot.pixel(x, y)) < 128) {
                    nTop = y;
                    break;
                }
        // The leftmost pixel may be in any row, so this second scan covers the whole image.
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (qGray(shot.pixel(x, y)) < 128)
                    nLeft = std::min(nLeft, x);
        EXPECT_GE(nTop, c.nTopAtLeast);
        EXPECT_LE(nTop, c.nTopAtMost);
        EXPECT_GE(nLeft, 4);
    }
}
