// The program's own skin, as compiled into the executable's resources.

#include "skin/document/PropertyTables.h"
#include "skin/document/ResourceStore.h"
#include "skin/document/Skin.h"
#include "skin/document/SkinReader.h"
#include "skin/windows/MessageBox.h"
#include "skin/windows/UIKit.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Loads the program's own skin and compares it with literal expectations: windows, controls,
// fonts, colours and bitmaps. For each test SetUp installs a message box hook and loads the skin
// afresh, the test reads it through m_pSkin, and TearDown releases it. Tests look records up by
// number with Window and Control, then either read a property directly or ask the skin to resolve
// a font or colour for a control state. Because the expected values are written out here, a
// deliberate change to the skin has to be repeated in these tables.
class ProgramSkinTest : public ::testing::Test
{
protected:
    // Runs before each test. A failed ASSERT in here makes the test framework skip the test body
    // but still call TearDown, so the tests can use m_pSkin without checking it.
    void SetUp() override
    {
        // Set before the load, so that the fixture does not inherit resources made current by an
        // earlier test in the same process.
        SetCurrentResources(nullptr);
        // Has to be in place before the load, or a box raised while loading would not be recorded.
        // The hook answers No to whatever is asked and keeps the text, so a load that asks
        // something leaves a trace in m_shown instead of waiting for a user.
        SetMessageBoxHook([this](const std::string& strText, UINT) {
            m_shown.push_back(strText);
            return IDNO;
        });
        ASSERT_EQ(LoadSkinFromResources("the.xui", "RESOURCE.h", "SkinKitSkin"), kSkinLoaded);
        m_pSkin = GetLoadedSkin();
        ASSERT_NE(m_pSkin, nullptr);
    }
    // The hook captures this fixture by pointer, so it must be replaced before the fixture is
    // destroyed. The skin goes first, while the hook can still catch a message.
    void TearDown() override
    {
        ReleaseSkin();
        SetMessageBoxHook({});
    }

    // nID must be the number of a window in the skin, as the result of the lookup is dereferenced
    // directly.
    const CSkinWindowDesc& Window(int nID) const { return *m_pSkin->FindWindowByNumber(nID); }
    // Searches the window's controls in order and returns the first with the number. The reference
    // points into the loaded skin, so it must not be kept past TearDown.
    const CPropertyRecord& Control(int nWindow, int nID) const
    {
        for (const CPropertyRecord& control : Window(nWindow).m_controls)
            if (control.GetIDNumber() == nID)
                return control;
        // A missing control is recorded as a non-fatal failure and the test goes on with an empty
        // record. The fatal macros can't be used here because they return without a value. The
        // record is static so that the returned reference outlives the call.
        ADD_FAILURE() << "no control " << nID;
        static const CPropertyRecord kNone;
        return kNone;
    }
    // Gives the colour the skin resolves for a state, not the raw property, so a test also covers
    // the step from a colour's ID to its value.
    QColor ColorOf(const CPropertyRecord& record, ControlState eState = ControlState::Normal) const
    {
        return ToQColor(m_pSkin->ResolveColor(record, eState));
    }

    // Not owned by the fixture: it comes from GetLoadedSkin and is of use only until ReleaseSkin
    // in TearDown.
    const CSkin* m_pSkin = nullptr;
    // Texts of the message boxes raised since SetUp, in order.
    std::vector<std::string> m_shown;
};

// One expected control. The layout field is the horizontal mode only; the vertical mode is
// "Default" for all rows and is checked without a column of its own.
struct ControlRow
{
    int nNumber;
    const char* name;
    ESkinKind eKind;
    CSkinRect rect;  // left, top, right, bottom
    const char* layout;
};

// Turns a position and size into the edges that a CSkinRect holds: at(921, 3, 20, 20) gives left
// 921, top 3, right 941, bottom 23.
CSkinRect at(int x, int y, int w, int h)
{
    return {x, y, x + w, y + h};
}

// The rows stand in the order of the skin's own control list, since they are compared by index; a
// new control must go in at its place there. That order is not left to right: 1007 lies at x 243
// but 1009 at 81. The module radios are 80 wide and start every 81 pixels, with separators 2 wide,
// so a separator at 161 to 163 shares one column with the radio that starts at 162.
const std::vector<ControlRow> kMainControls = {
    {1001, "IDC_STA_TITLE", ESkinKind::STATIC, at(36, 7, 153, 17), "Left"},
    {1002, "IDC_BTN_MIN", ESkinKind::PUSHBUTTON, at(921, 3, 20, 20), "Right Even Zoom Out"},
    {1003, "IDC_CHK_MAX", ESkinKind::CHECK, at(948, 3, 20, 20), "Right Even Zoom Out"},
    {1004, "IDC_BTN_CLOSE", ESkinKind::PUSHBUTTON, at(975, 3, 20, 20), "Right Even Zoom Out"},
    {1005, "IDC_WL_PIC_LOGO", ESkinKind::WL_PICTURE, at(5, 2, 25, 25), "Left"},
    {1006, "IDC_RAD_MENU_XINXILURU", ESkinKind::RADIO, at(0, 28, 80, 75), "Left"},
    {1007, "IDC_RAD_MENU_NEWXIANGMU", ESkinKind::RADIO, at(243, 28, 80, 75), "Left"},
    {1008, "IDC_WL_PIC_MENU_LINE_2", ESkinKind::WL_PICTURE, at(161, 28, 2, 75), "Left"},
    {1009, "IDC_RAD_MEBU_ZHUANGLIAO", ESkinKind::RADIO, at(81, 28, 80, 75), "Left"},
    {1010, "IDC_WL_PIC_MENU_LINE_3", ESkinKind::WL_PICTURE, at(242, 28, 2, 75), "Left"},
    {1011, "IDC_RAD_MENU_XIELIAO", ESkinKind::RADIO, at(162, 28, 80, 75), "Left"},
    {1012, "IDC_WL_PIC_MENU_LINE_4", ESkinKind::WL_PICTURE, at(323, 28, 2, 75), "Left"},
    {1013, "IDC_WL_PIC_MENU_LINE_5", ESkinKind::WL_PICTURE, at(404, 28, 2, 75), "Left"},
    {1014, "IDC_WL_PIC_MENU_LINE_6", ESkinKind::WL_PICTURE, at(485, 28, 2, 75), "Left"},
    {1015, "IDC_WL_PIC_MENU_LINE_7", ESkinKind::WL_PICTURE, at(566, 28, 2, 75), "Left"},
    {1016, "IDC_WL_PIC_MENU_LINE_8", ESkinKind::WL_PICTURE, at(647, 28, 2, 75), "Left"},
    {1017, "IDC_WL_PIC_MENU_LINE_9", ESkinKind::WL_PICTURE, at(728, 28, 2, 75), "Left"},
    {1018, "IDC_WL_PIC_MENU_LINE_10", ESkinKind::WL_PICTURE, at(809, 28, 2, 75), "Left"},
    {1019, "IDC_RAD_MENU_RENWUDAN", ESkinKind::RADIO, at(324, 28, 80, 75), "Left"},
    {1020, "IDC_RAD_MENU_DIAODU", ESkinKind::RADIO, at(405, 28, 80, 75), "Left"},
    {1021, "IDC_RAD_MENU_WEIZHI", ESkinKind::RADIO, at(486, 28, 80, 75), "Left"},
    {1022, "IDC_RAD_MENU_XIANGMU", ESkinKind::RADIO, at(567, 28, 80, 75), "Left"},
    {1023, "IDC_RAD_MENU_BAOBIAO", ESkinKind::RADIO, at(648, 28, 80, 75), "Left"},
    {1024, "IDC_RAD_MENU_SHEBEI", ESkinKind::RADIO, at(729, 28, 80, 75), "Left"},
    {1025, "IDC_RAD_ZHANGHAO", ESkinKind::RADIO, at(810, 28, 80, 75), "Left"},
    {1026, "IDC_STA_USER_NAME", ESkinKind::STATIC, at(894, 45, 105, 24), "Right Even Zoom Out"},
    {1027, "IDC_HTMLCTRL_INFO", ESkinKind::HTMLCTRL, at(0, 103, 1000, 548), "Default"},
    {1028, "IDC_BTN_ZHUXIAO", ESkinKind::PUSHBUTTON, at(913, 74, 64, 24), "Right Even Zoom Out"},
    {1029, "IDC_WL_PIC_MENU_LINE_1", ESkinKind::WL_PICTURE, at(80, 28, 2, 75), "Left"},
    {1030, "IDC_WL_PIC_MENU_LINE_11", ESkinKind::WL_PICTURE, at(890, 28, 2, 75), "Left"},
};

// Numbers begin at 1032 because 1031 is the login window itself. As with the main window, the
// order of the rows is part of the check.
const std::vector<ControlRow> kLoginControls = {
    {1032, "IDC_CMB_LOGIN_SERVERLIST", ESkinKind::COMBOBOX, at(268, 190, 172, 19), "Default"},
    {1033, "IDC_EDT_LOGIN_USER", ESkinKind::EDIT, at(268, 234, 172, 19), "Default"},
    {1034, "IDC_EDT_LOGIN_PASSWORD", ESkinKind::EDIT, at(268, 283, 172, 19), "Default"},
    {1035, "IDC_CHK_LOGIN_BAOCUNMIMA", ESkinKind::CHECK, at(446, 283, 20, 18), "Default"},
    {1036, "IDC_BTN_LOGIN_SETTING", ESkinKind::PUSHBUTTON, at(225, 342, 96, 20), "Default"},
    {1037, "IDC_BTN_LOGIN_SUBMIT", ESkinKind::PUSHBUTTON, at(337, 342, 96, 20), "Default"},
    {1038, "IDC_BTN_LOGIN_CLOSE", ESkinKind::PUSHBUTTON, at(596, 4, 20, 20), "Default"},
    {1039, "IDC_STA_LOGIN_ERROR", ESkinKind::STATIC, at(294, 104, 160, 24), "Default"},
    {1040, "IDC_CMB_LOGIN_USERTYPE", ESkinKind::COMBOBOX, at(268, 144, 172, 19), "Default"},
};

// The control is expected to be 481 wide, while the window's own rectangle in WindowProperties is
// 480 wide; the two numbers are not interchangeable.
const std::vector<ControlRow> kMonitorControls = {
    {1042, "IDC_HTMLCTRL_MONITOR", ESkinKind::HTMLCTRL, at(0, 0, 481, 320), "Default"},
};

// An empty m_shown proves that no message box came up through the hook during SetUp. The style
// lists are expected to be empty too, so a style added to the skin fails here, with its family's
// container named.
TEST_F(ProgramSkinTest, LoadsWithoutAQuestion)
{
    EXPECT_TRUE(m_shown.empty());
    EXPECT_EQ(m_pSkin->GetOpenProgram(), "SkinEditor.exe");
    EXPECT_EQ(m_pSkin->GetVersion(), 700);
    EXPECT_EQ(m_pSkin->GetBuild(), 5295);
    EXPECT_EQ(m_pSkin->GetChangeList(), 5320);
    EXPECT_EQ(m_pSkin->GetLogPixelsX(), 96);
    EXPECT_EQ(m_pSkin->GetLogPixelsY(), 96);
    for (const CStyleFamily& family : StyleFamilies())
        EXPECT_TRUE(m_pSkin->GetStyles(family.eFamily).empty()) << family.container;
}

// The numbers run without a gap from 1000 to 1042, which is 43: three windows and forty controls.
// With exactly 43 definitions and a name for each number in the range, a definition outside it
// would be noticed.
TEST_F(ProgramSkinTest, HeaderNumbersEveryWindowAndControl)
{
    const CIdHeader& header = m_pSkin->GetIdHeader();
    EXPECT_EQ(header.GetDefinitions().size(), 43u);
    EXPECT_EQ(header.NumberOf("IDW_MAIN"), 1000);
    EXPECT_EQ(header.NumberOf("IDW_LOGIN"), 1031);
    EXPECT_EQ(header.NumberOf("IDW_MONITOR"), 1041);
    for (int n = 1000; n <= 1042; ++n)
        EXPECT_FALSE(header.NameOf(n).empty()) << n;
}

TEST_F(ProgramSkinTest, ThreeWindowsWithFortyControls)
{
    const auto& windows = m_pSkin->GetWindows();
    ASSERT_EQ(windows.size(), 3u);
    // Holds pointers to the tables, so the rows are not copied.
    const std::pair<const char*, const std::vector<ControlRow>*> expected[] = {
        {"IDW_MAIN", &kMainControls}, {"IDW_LOGIN", &kLoginControls}, {"IDW_MONITOR", &kMonitorControls}};
    size_t nControls = 0;
    for (size_t w = 0; w < 3; ++w) {
        EXPECT_EQ(windows[w].m_record.GetIDName(), expected[w].first);
        const auto& rows = *expected[w].second;
        // Fatal, because the loop below indexes both lists by i; a difference in length would read
        // past the end of the shorter one.
        ASSERT_EQ(windows[w].m_controls.size(), rows.size()) << expected[w].first;
        for (size_t i = 0; i < rows.size(); ++i) {
            const CPropertyRecord& control = windows[w].m_controls[i];
            EXPECT_EQ(control.GetIDNumber(), rows[i].nNumber) << rows[i].name;
            EXPECT_EQ(control.GetIDName(), rows[i].name);
            EXPECT_EQ(control.GetKind(), rows[i].eKind) << rows[i].name;
            EXPECT_EQ(control.GetRect("Rect"), rows[i].rect) << rows[i].name;
            EXPECT_EQ(control.GetChoiceName("LayoutMode", "Horizontal"), rows[i].layout) << rows[i].name;
            EXPECT_EQ(control.GetChoiceName("LayoutMode", "Vertical"), "Default") << rows[i].name;
        }
        nControls += rows.size();
    }
    // 30 in the main window, 9 in the login window and 1 in the monitor. The sizes were matched
    // above, so this catches a control removed from both the skin and its table.
    EXPECT_EQ(nControls, 40u);
}

TEST_F(ProgramSkinTest, WindowProperties)
{
    const CPropertyRecord& main = Window(1000).m_record;
    const CPropertyRecord& login = Window(1031).m_record;
    const CPropertyRecord& monitor = Window(1041).m_record;

    EXPECT_EQ(main.GetRect("Rect"), at(0, 0, 1000, 650));
    EXPECT_EQ(login.GetRect("Rect"), at(0, 0, 626, 440));
    EXPECT_EQ(monitor.GetRect("Rect"), at(0, 0, 480, 320));
    // All five state backgrounds of a window name the same bitmap, or none in the monitor window.
    for (const char* bk :
         {"BackgroundHide", "BackgroundNormal", "BackgroundHighlight", "BackgroundSelected", "BackgroundDisabled"}) {
        EXPECT_EQ(main.GetText(bk), "main_bg.bmp") << bk;
        EXPECT_EQ(login.GetText(bk), "login.bmp") << bk;
        EXPECT_EQ(monitor.GetText(bk), "") << bk;
    }
    // main_bg.bmp is 1000 by 105, so this point is half way across and on the bitmap's last row,
    // 104.
    EXPECT_EQ(main.GetPoint("ResizingPoint"), QPoint(500, 104));
    EXPECT_EQ(login.GetPoint("ResizingPoint"), QPoint(3, 3));
    EXPECT_EQ(monitor.GetPoint("ResizingPoint"), QPoint(60, 50));
    EXPECT_EQ(main.GetInt("XRepeatPixel"), 4);
    EXPECT_EQ(main.GetInt("YRepeatPixel"), 1);
    // The same 28 is the top of the row of module radios in kMainControls, so the two are best
    // changed together.
    EXPECT_EQ(main.GetInt("TitleBarHeight"), 28);
    EXPECT_EQ(login.GetInt("TitleBarHeight"), 0);
    EXPECT_EQ(main.GetChoiceName("LayoutMode", "Horizontal"), "Center");

    // These arrays and records run in parallel: 0 is main, 1 is login, 2 is monitor. The index
    // printed with a failure tells which window it was.
    const bool resizing[] = {true, false, true};
    const bool appWindow[] = {true, false, true};
    const CPropertyRecord* records[] = {&main, &login, &monitor};
    for (int i = 0; i < 3; ++i) {
        const CPropertyRecord& r = *records[i];
        EXPECT_EQ(r.GetBool("IsResizing"), resizing[i]) << i;
        EXPECT_EQ(r.GetBool("IsResizingBorder"), resizing[i]) << i;
        EXPECT_EQ(r.GetBool("IsAppWindow"), appWindow[i]) << i;
        EXPECT_EQ(r.GetBool("IsUseMaskColor"), i == 0) << i;
        EXPECT_TRUE(r.GetBool("IsLayeredWindow"));
        EXPECT_TRUE(r.GetBool("WinResizePtSameImgResizePt"));
        EXPECT_EQ(r.GetPoint("WindowResizingPoint"), QPoint(0, 0));
        EXPECT_EQ(r.GetChoiceName("BkImageResizeMode"), "9Grid");
        EXPECT_EQ(r.GetChoiceName("WindowType"), "Normal");
        EXPECT_EQ(r.GetText("BackgroundColorID"), "");
    }
    // The property holds a colour's ID, which FindColor turns into a value. An unknown ID gives an
    // empty optional, which compares unequal, so the check fails without a dereference.
    EXPECT_EQ(m_pSkin->FindColor(main.GetText("MaskColorResID")), RGB(255, 0, 255));
}

TEST_F(ProgramSkinTest, FontsAndColours)
{
    const CLogFont& def = m_pSkin->GetDefaultFont();
    // The skin's default font has to equal a default-constructed CLogFont in every field that its
    // comparison covers. The font rows below build on the same defaults.
    EXPECT_EQ(def, CLogFont()) << "Tahoma -12, weight 400, the built-in attributes";
    EXPECT_EQ(m_pSkin->GetDefaultColor(), RGB(0, 0, 0));

    struct FontRow
    {
        const char* id;
        int nHeight, nWeight, nUnderline;
    } fonts[] = {{"IDR_FONT_DEFAULT", -12, 400, 0},
                 {"IDR_FONT_TITLE", -14, 700, 0},
                 {"IDR_FONT_14", -15, 400, 0},
                 {"IDR_FONT_UNDERLINE", -12, 400, 1}};
    // The lookups below prove only that the listed fonts exist; this count proves that there are
    // no others.
    ASSERT_EQ(m_pSkin->GetFonts().size(), std::size(fonts));
    for (const FontRow& row : fonts) {
        const CLogFont* lf = m_pSkin->FindFont(row.id);
        ASSERT_NE(lf, nullptr) << row.id;
        // Starts from the built-in attributes and changes three of them, so a font that differs in
        // another compared field, such as its face, fails as well.
        CLogFont expected;
        expected.lfHeight = row.nHeight;
        expected.lfWeight = row.nWeight;
        expected.lfUnderline = static_cast<std::uint8_t>(row.nUnderline);
        EXPECT_EQ(*lf, expected) << row.id;
    }

    // IDR_COLOR_DEFAULT is a grey of 128 and is not what GetDefaultColor returns, which is black.
    // Later tests meet both: the module radios resolve to the grey, the login combo boxes to
    // black.
    const std::pair<const char*, QColor> colors[] = {
        {"IDR_COLOR_DEFAULT", {128, 128, 128}}, {"IDR_COLOR_TITLE", {0, 64, 128}},
        {"IDR_COLOR_MASK", {255, 0, 255}},      {"IDR_COLOR_WHITE", {255, 255, 255}},
        {"IDR_COLOR_USER_1", {125, 124, 124}},  {"IDR_COLOR_USER_2", {139, 139, 139}},
        {"IDR_COLOR_ERROR", {255, 255, 0}},     {"IDR_COLOR_HUI", {205, 203, 203}},
        {"IDR_COLOR_ORANGE", {255, 128, 0}},
    };
    ASSERT_EQ(m_pSkin->GetColors().size(), std::size(colors));
    for (const auto& [id, color] : colors) {
        // Fatal, since the next line dereferences the optional.
        ASSERT_TRUE(m_pSkin->FindColor(id).has_value()) << id;
        EXPECT_EQ(ToQColor(*m_pSkin->FindColor(id)), color) << id;
    }
}

TEST_F(ProgramSkinTest, ControlsOfTheMainWindow)
{
    const CPropertyRecord& title = Control(1000, 1001);
    EXPECT_EQ(title.GetText("Caption"), "Velmora");
    EXPECT_TRUE(title.GetBool("IsDisabled"));
    EXPECT_FALSE(title.GetBool("Nowrap"));
    EXPECT_TRUE(title.GetBool("IsEndEllipsis"));
    EXPECT_EQ(title.GetChoiceName("TextAlignment", "Vertical"), "Default");
    EXPECT_EQ(title.GetPoint("ResizingPoint"), QPoint(0, 0));
    EXPECT_FALSE(title.GetBool("IsSpecifyImages"));
    // The title is a disabled control, so its font and colour are resolved for the Disabled state.
    EXPECT_EQ(m_pSkin->ResolveFont(title, ControlState::Disabled), *m_pSkin->FindFont("IDR_FONT_DEFAULT"));
    EXPECT_EQ(ColorOf(title, ControlState::Disabled), QColor(255, 255, 255));

    // An empty tip also means that the tooltip is switched off, so one column serves for both
    // checks.
    const struct
    {
        int nID;
        const char* strip;
        const char* type;
        const char* tip;
    } windowButtons[] = {{1002, "ico_xiao.bmp", "MinimizeBox", "Minimize"},
                         {1003, "ico_da.bmp", "MaximizeBox", ""},
                         {1004, "ico_close.bmp", "CloseBox", "Close"}};
    for (const auto& b : windowButtons) {
        const CPropertyRecord& r = Control(1000, b.nID);
        EXPECT_TRUE(r.GetBool("IsSpecifyImages") && r.GetBool("IsCombineImages")) << b.nID;
        EXPECT_EQ(r.GetText("BkCombine"), b.strip);
        // 1003 is a check box, not a push button, and keeps its type under another property name.
        EXPECT_EQ(r.GetChoiceName(b.nID == 1003 ? "CheckBoxType" : "ButtonType"), b.type);
        EXPECT_EQ(r.GetBool("ToolTip", "Enable"), *b.tip != 0) << b.nID;
        EXPECT_EQ(r.GetText("ToolTip", "ToolTip"), b.tip);
        EXPECT_EQ(r.GetPoint("ResizingPoint"), QPoint(0, 0));
        EXPECT_EQ(r.GetChoiceName("ForegroundAlignMode", "Horizontal"), "Left");
    }
    // This image is named by the skin but is not stored in it; the last test lists it among the
    // three missing ones.
    EXPECT_EQ(Control(1000, 1003).GetText("BackgroundCheckedSelected"), "Restore_S.bmp");

    const CPropertyRecord& logo = Control(1000, 1005);
    EXPECT_EQ(logo.GetText("Image"), "logo.bmp");
    EXPECT_EQ(logo.GetPoint("ImageResizePoint"), QPoint(2, 2));

    const CPropertyRecord& user = Control(1000, 1026);
    EXPECT_EQ(user.GetText("Caption"), "ADMIN");
    EXPECT_EQ(user.GetChoiceName("TextAlignment", "Horizontal"), "Center");
    EXPECT_EQ(user.GetChoiceName("TextAlignment", "Vertical"), "Center");
    EXPECT_EQ(ColorOf(user), QColor(139, 139, 139));

    const CPropertyRecord& info = Control(1000, 1027);
    EXPECT_TRUE(info.GetBool("IsHideBorder") && info.GetBool("IsHideScrollBar"));
    EXPECT_FALSE(info.GetBool("IsHideContextMenu"));
    EXPECT_EQ(info.GetText("StartPage"), "");

    const CPropertyRecord& logout = Control(1000, 1028);
    EXPECT_EQ(logout.GetText("Caption"), "注销用户");
    // Only the resolved font can show this: the caption is underlined when highlighted, and turns
    // orange when pressed.
    EXPECT_EQ(m_pSkin->ResolveFont(logout, ControlState::Highlight).lfUnderline, 1);
    EXPECT_EQ(ColorOf(logout, ControlState::Selected), QColor(255, 128, 0));
    EXPECT_FALSE(logout.GetBool("IsSpecifyImages"));
}

TEST_F(ProgramSkinTest, ModuleRadiosAndSeparators)
{
    // bGreyWhenDisabled tells whether the disabled text has the lighter grey 205, 203, 203 or
    // stays at the normal 128. It is separate from bDisabled, the state in which the radio starts:
    // 1007 has the grey but starts enabled.
    const struct
    {
        int nID;
        const char* caption;
        const char* icons;
        bool bGreyWhenDisabled;
        bool bDisabled;
    } radios[] = {
        {1006, "信息录入", "menu_1.bmp", false, false}, {1007, "项目管理", "menu_2.bmp", true, false},
        {1009, "装料区域", "menu_3.bmp", false, false}, {1011, "卸料区域", "menu_4.bmp", false, false},
        {1019, "任务管理", "menu_5.bmp", true, false},  {1020, "调度管理", "menu_6.bmp", true, false},
        {1021, "位置管理", "menu_7.bmp", true, false},  {1022, "项目监控", "menu_8.bmp", true, true},
        {1023, "统计报表", "menu_9.bmp", false, false}, {1024, "设备检测", "menu_10.bmp", true, true},
        {1025, "账号管理", "menu_11.bmp", true, false},
    };
    for (const auto& row : radios) {
        const CPropertyRecord& r = Control(1000, row.nID);
        EXPECT_EQ(r.GetText("Caption"), row.caption) << row.nID;
        EXPECT_EQ(r.GetText("ForeGroundCombine"), row.icons) << row.nID;
        EXPECT_TRUE(r.GetBool("IsSpecifyForegroundImages") && r.GetBool("IsCombineForegroundImages")) << row.nID;
        EXPECT_FALSE(r.GetBool("IsSpecifyImages")) << row.nID;
        EXPECT_EQ(r.GetBool("IsDisabled"), row.bDisabled) << row.nID;
        EXPECT_FALSE(r.GetBool("IsGroup")) << row.nID;
        // No font is named for the normal state, so the next check shows ResolveFont falling back
        // to the skin's default font.
        EXPECT_EQ(r.GetText("FontResN"), "") << row.nID;
        EXPECT_EQ(m_pSkin->ResolveFont(r, ControlState::Normal), m_pSkin->GetDefaultFont());
        EXPECT_EQ(ColorOf(r), QColor(128, 128, 128)) << row.nID;
        EXPECT_EQ(ColorOf(r, ControlState::Disabled),
                  row.bGreyWhenDisabled ? QColor(205, 203, 203) : QColor(128, 128, 128))
            << row.nID;
        // The lighter grey applies to the unchecked disabled state alone; a checked and disabled
        // radio keeps 128 in all rows.
        EXPECT_EQ(ColorOf(r, ControlState::CheckedDisabled), QColor(128, 128, 128)) << row.nID;
        // Only the first two modules set the horizontal alignment; the rest leave it at "Default".
        const char* horizontal = row.nID == 1006 || row.nID == 1007 ? "Center" : "Default";
        EXPECT_EQ(r.GetChoiceName("TextAlignment", "Horizontal"), horizontal) << row.nID;
        EXPECT_EQ(r.GetChoiceName("TextAlignment", "Vertical"), "Top") << row.nID;
        // QMargins takes left, top, right, bottom. In a radio 75 high the text starts at 56, which
        // leaves 19 rows. The icons are 45 high and start at 6, so they end at 51, above the text.
        EXPECT_EQ(r.GetMargin("TextMarginN"), QMargins(0, 56, 0, 0)) << row.nID;
        EXPECT_EQ(r.GetChoiceName("ForegroundAlignMode", "Vertical"), "Top") << row.nID;
        EXPECT_EQ(r.GetChoiceName("ForegroundAlignMode", "Horizontal"), "Center") << row.nID;
        EXPECT_EQ(r.GetMargin("ForegroundMargin"), QMargins(0, 6, 0, 0)) << row.nID;
        EXPECT_FALSE(r.GetBool("IsMultiline")) << row.nID;
    }
    for (const CPropertyRecord& r : Window(1000).m_controls) {
        // Leaves the eleven separators. The logo, 1005, is of the same kind but has its own image
        // and was checked with the main window's controls.
        if (r.GetKind() != ESkinKind::WL_PICTURE || r.GetIDNumber() == 1005)
            continue;
        EXPECT_EQ(r.GetText("Image"), "menu_fenge.bmp") << r.GetIDName();
        EXPECT_EQ(r.GetPoint("ImageResizePoint"), QPoint(2, 2));
        EXPECT_EQ(r.GetChoiceName("BkImageResizeMode"), "9Grid");
    }
}

TEST_F(ProgramSkinTest, ControlsOfTheLoginAndMonitorWindows)
{
    // The server list and the user type box differ only in place, so they share these
    // expectations.
    for (int nID : {1032, 1040}) {
        const CPropertyRecord& combo = Control(1031, nID);
        EXPECT_EQ(combo.GetText("BkCombine"), "login_serverlist.bmp");
        EXPECT_EQ(combo.GetInt("TextAlignment", "HorOffset"), 5);
        EXPECT_EQ(combo.GetInt("TextAlignment", "VerOffset"), 2);
        EXPECT_EQ(combo.GetInt("DropListItemHeight"), 20);
        EXPECT_EQ(combo.GetInt("ButtonWidth"), 20);
        // Four times the item height of 20.
        EXPECT_EQ(combo.GetInt("DropListHeight"), 80);
        EXPECT_EQ(combo.GetChoiceName("ComboStyle"), "DropDown");
        EXPECT_TRUE(combo.GetBool("IsTabStop") && combo.GetBool("IsVScroll") && combo.GetBool("IsAutoHScroll"));
        EXPECT_EQ(m_pSkin->ResolveFont(combo, ControlState::Normal), m_pSkin->GetDefaultFont());
        EXPECT_EQ(ColorOf(combo), QColor(0, 0, 0));
    }
    const CPropertyRecord& user = Control(1031, 1033);
    const CPropertyRecord& password = Control(1031, 1034);
    EXPECT_EQ(user.GetText("BkCombine"), "login_user.bmp");
    EXPECT_EQ(password.GetText("BkCombine"), "login_user.bmp");
    // Both fields use the same bitmap and size, but their text starts at different heights, 2 and
    // 5, so the margins are checked one by one.
    EXPECT_EQ(user.GetMargin("TextMargin"), QMargins(3, 2, 0, 0));
    EXPECT_EQ(password.GetMargin("TextMargin"), QMargins(3, 5, 0, 0));
    EXPECT_FALSE(user.GetBool("IsPassword"));
    EXPECT_TRUE(password.GetBool("IsPassword"));
    EXPECT_TRUE(user.GetBool("IsTabStop") && password.GetBool("IsTabStop"));

    EXPECT_EQ(Control(1031, 1035).GetText("BkCombine"), "login_checked.bmp");
    EXPECT_EQ(Control(1031, 1036).GetText("BkCombine"), "login_setting.bmp");
    EXPECT_EQ(Control(1031, 1037).GetText("BkCombine"), "login_submit.bmp");
    EXPECT_EQ(Control(1031, 1038).GetText("BkCombine"), "ico_login_close.bmp");
    EXPECT_EQ(Control(1031, 1038).GetChoiceName("ButtonType"), "CloseBox");
    EXPECT_EQ(Control(1031, 1036).GetChoiceName("ButtonType"), "Normal");

    const CPropertyRecord& error = Control(1031, 1039);
    EXPECT_EQ(error.GetText("Caption"), "");
    EXPECT_EQ(ColorOf(error), QColor(255, 255, 0));
    EXPECT_EQ(error.GetChoiceName("TextAlignment", "Horizontal"), "Default");
    EXPECT_EQ(error.GetChoiceName("TextAlignment", "Vertical"), "Center");
    EXPECT_TRUE(error.GetBool("Nowrap"));

    const CPropertyRecord& monitor = Control(1041, 1042);
    // One check for three flags: it passes only if none of them is set.
    EXPECT_FALSE(monitor.GetBool("IsHideBorder") || monitor.GetBool("IsHideScrollBar")
                 || monitor.GetBool("IsHideContextMenu"));
    EXPECT_EQ(monitor.GetText("StartPage"), "");
}

// Walks the image properties of all windows and controls, loads each name, and sorts the names
// into those stored and those missing.
TEST_F(ProgramSkinTest, EveryNamedImageIsStoredButTheThreeRestoreImages)
{
    // Sizes of the stored images other than the module icons. A strip's width is a multiple of one
    // part: login_user.bmp is 688, four parts of the field's 172, and ico_da.bmp is 160, eight
    // parts of the check box's 20.
    const std::map<std::string, QSize> sizes = {
        {"main_bg.bmp", {1000, 105}},  {"login.bmp", {626, 440}},        {"logo.bmp", {25, 25}},
        {"ico_xiao.bmp", {80, 20}},    {"ico_close.bmp", {80, 20}},      {"ico_login_close.bmp", {80, 20}},
        {"ico_da.bmp", {160, 20}},     {"login_checked.bmp", {160, 18}}, {"login_serverlist.bmp", {688, 19}},
        {"login_user.bmp", {688, 19}}, {"login_setting.bmp", {384, 20}}, {"login_submit.bmp", {384, 20}},
        {"menu_fenge.bmp", {1, 75}},
    };
    // Pointers into the loaded skin, which stay good as the skin is not changed during the test.
    // Windows are included because their backgrounds name images too.
    std::vector<const CPropertyRecord*> records;
    for (const CSkinWindowDesc& window : m_pSkin->GetWindows()) {
        records.push_back(&window.m_record);
        for (const CPropertyRecord& control : window.m_controls)
            records.push_back(&control);
    }
    std::set<std::string> named, missing;
    for (const CPropertyRecord* record : records)
        for (const CProperty& prop : record->GetProperties()) {
            if (prop.m_eEncoding != EEncoding::Image)
                continue;
            // Relies on an Image property holding a string; std::get throws if the variant holds
            // another type.
            const std::string& name = std::get<std::string>(prop.m_value);
            if (name.empty())
                continue;
            // Entered before the load, so that missing images count among the named ones. The set
            // drops repeats, while the load and the size check still run for each use.
            named.insert(name);
            const QImage image = m_pSkin->LoadImage(name);
            if (image.isNull()) {
                missing.insert(name);
                continue;
            }
            const auto it = sizes.find(name);
            // A name not in the table is taken for a module icon strip, 360 by 45. A new image of
            // another size therefore needs a row in sizes.
            EXPECT_EQ(image.size(), it != sizes.end() ? it->second : QSize(360, 45)) << name;
        }
    // The 24 stored ones are the 13 in sizes and the 11 icon strips menu_1.bmp to menu_11.bmp.
    EXPECT_EQ(named.size(), 27u) << "24 bitmaps and the three restore images";
    // Compares the whole set, so it fails if another image goes missing and also if one of these
    // three is added to the resources.
    EXPECT_EQ(missing, (std::set<std::string>{"Restore_N.bmp", "Restore_H.bmp", "Restore_S.bmp"}));
}

}  // namespace
