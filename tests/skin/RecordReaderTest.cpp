/*
 * Runs small XML fragments through ReadRecord and checks the property record that comes out. Rows
 * of kCases pair a control kind and some child elements with a check; readElement builds the
 * kind's default record, reads the fragment over it with a fixed ID header, and hands the result
 * to the check. A check therefore sees either a parsed value or a default that survived absent or
 * unusable input. The last test looks at the property tables themselves: the shared properties
 * come first and a kind's own follow.
 */
#include "skin/document/RecordReader.h"
#include "skin/document/IdHeader.h"
#include "skin/document/PropertyTables.h"

#include <QDomDocument>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Defaults are filled in before reading, so whatever ReadRecord rejects or does not find shows up
// as the kind's default.
CPropertyRecord readElement(ESkinKind eKind, const std::string& strChildren)
{
    CIdHeader header;
    // Just these two names resolve to numbers. Checks on identifiers rely on that, such as the one
    // for IDC_BTN_MISSING.
    header.Read("#define IDW_MAIN 1000\n#define IDC_BTN_MIN 1002\n");
    QDomDocument doc;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function must
    // return a record.
    EXPECT_TRUE(doc.setContent(QString::fromStdString("<E>" + strChildren + "</E>")));
    CPropertyRecord record = MakeRecord(eKind);
    ReadRecord(record, doc.documentElement(), header);
    return record;
}

struct Case
{
    // Becomes the last part of the test's name, so it must be unique in the table and use letters,
    // digits and underscores only.
    const char* name;
    ESkinKind eKind;
    std::string strChildren;
    // Gets the record read from strChildren, and may build further records itself to compare
    // kinds.
    std::function<void(const CPropertyRecord&)> check;
};

class RecordReaderTest : public ::testing::TestWithParam<Case>
{};

TEST_P(RecordReaderTest, Reads)
{
    const Case& c = GetParam();
    c.check(readElement(c.eKind, c.strChildren));
}

// Rows with empty strChildren test the defaults alone.
const Case kCases[] = {
    {"RectWithOnlySize", ESkinKind::PUSHBUTTON, R"(<Rect Size="20,20"/>)",
     [](const CPropertyRecord& r) {
         // The four numbers are left, top, right and bottom. Without a Location the rectangle
         // starts at 0,0, so the size is also its right and bottom.
         EXPECT_EQ(r.GetRect("Rect"), (CSkinRect{0, 0, 20, 20}));
     }},
    {"RectWithOnlyLocation", ESkinKind::PUSHBUTTON, R"(<Rect Location="5,5"/>)",
     [](const CPropertyRecord& r) {
         // Without a Size, right and bottom stay 0 instead of becoming the location plus nothing,
         // which would be 5,5.
         EXPECT_EQ(r.GetRect("Rect"), (CSkinRect{5, 5, 0, 0}));
     }},
    {"RectInHexadecimal", ESkinKind::STATIC, R"(<Rect Size="0x14,0x10" Location="1,0x2"/>)",
     [](const CPropertyRecord& r) {
         // Right and bottom are location plus size: 1 + 0x14 = 21 and 2 + 0x10 = 18.
         EXPECT_EQ(r.GetRect("Rect"), (CSkinRect{1, 2, 21, 18}));
     }},
    {"EmptyRectElementReplacesDefault", ESkinKind::UIWND, R"(<Rect/>)",
     [](const CPropertyRecord& r) {
         // The mere presence of the element replaces the window default of 0,0,480,320, even with
         // no attribute to read.
         EXPECT_EQ(r.GetRect("Rect"), (CSkinRect{0, 0, 0, 0}));
     }},
    {"BrokenRectKeepsDefault", ESkinKind::UIWND, R"(<Rect Size="20,x" Location="0,0"/>)",
     [](const CPropertyRecord& r) {
         // One unreadable number rejects the whole rectangle; the valid Location is not applied on
         // its own.
         EXPECT_EQ(r.GetRect("Rect"), (CSkinRect{0, 0, 480, 320}));
     }},
    {"OverflowingRectKeepsDefault", ESkinKind::UIWND, R"(<Rect Size="2147483647,1" Location="5,0"/>)",
     [](const CPropertyRecord& r) {
         // 5 + 2147483647 does not fit an int, so the default stays instead of a wrapped right
         // edge.
         EXPECT_EQ(r.GetRect("Rect"), (CSkinRect{0, 0, 480, 320}));
     }},
    {"WindowAndControlRectDefaults", ESkinKind::UIWND, "",
     [](const CPropertyRecord& r) {
         EXPECT_EQ(r.GetRect("Rect"), (CSkinRect{0, 0, 480, 320}));
         EXPECT_EQ(MakeRecord(ESkinKind::EDIT).GetRect("Rect"), CSkinRect{});
     }},
    {"PointKeepsAbsentCoordinate", ESkinKind::UIWND, R"(<ResizingPoint X="500"/>)",
     [](const CPropertyRecord& r) { EXPECT_EQ(r.GetPoint("ResizingPoint"), QPoint(500, 3)); }},
    {"MarginAbsentSidesAreZero", ESkinKind::RADIO, R"(<TextMarginN Top="56"/>)",
     [](const CPropertyRecord& r) { EXPECT_EQ(r.GetMargin("TextMarginN"), QMargins(0, 56, 0, 0)); }},
    {"LowerCaseChoice", ESkinKind::STATIC, R"(<LayoutMode Horizontal="center"/>)",
     [](const CPropertyRecord& r) {
         // The match ignores case, and the name returned has the table's spelling, not that of the
         // XML.
         EXPECT_EQ(r.GetChoice("LayoutMode", "Horizontal"), 3);
         EXPECT_EQ(r.GetChoiceName("LayoutMode", "Horizontal"), "Center");
         EXPECT_EQ(r.GetChoiceName("LayoutMode", "Vertical"), "Default");
     }},
    {"ChoiceOutsideSetKeepsDefault", ESkinKind::UIWND,
     R"(<BkImageResizeMode Value="Middle"/><LayoutMode Horizontal="Top" Vertical="Right"/>)",
     [](const CPropertyRecord& r) {
         // Every attribute has its own set of choices: Top is no horizontal choice and Right no
         // vertical one, so both stay at 0.
         EXPECT_EQ(r.GetChoiceName("BkImageResizeMode"), "9Grid");
         EXPECT_EQ(r.GetChoice("LayoutMode", "Horizontal"), 0);
         EXPECT_EQ(r.GetChoice("LayoutMode", "Vertical"), 0);
     }},
    {"KindDefaultsDiffer", ESkinKind::STATIC, "",
     [](const CPropertyRecord& r) {
         // The same property can start differently in different kinds, so a default has to be
         // checked per kind.
         EXPECT_EQ(r.GetChoiceName("TextAlignment", "Vertical"), "Center");
         EXPECT_EQ(r.GetChoiceName("ForegroundAlignMode", "Horizontal"), "Left");
         EXPECT_TRUE(r.GetBool("Nowrap"));
         const CPropertyRecord button = MakeRecord(ESkinKind::PUSHBUTTON);
         EXPECT_EQ(button.GetChoiceName("TextAlignment", "Vertical"), "Default");
         EXPECT_EQ(button.GetChoiceName("ForegroundAlignMode", "Horizontal"), "Center");
         EXPECT_TRUE(MakeRecord(ESkinKind::EDIT).GetBool("IsTabStop"));
         EXPECT_TRUE(MakeRecord(ESkinKind::COMBOBOX).GetBool("IsTabStop"));
         EXPECT_FALSE(button.GetBool("IsTabStop"));
         EXPECT_EQ(MakeRecord(ESkinKind::COMBOBOX).GetChoiceName("ComboStyle"), "DropDown");
     }},
    {"Booleans", ESkinKind::UIWND,
     R"(<IsResizing Value="no"/><IsAppWindow Value="0"/><IsLayeredWindow Value="False"/><IsTopmost/>)",
     [](const CPropertyRecord& r) {
         // The word no does not clear a flag, whereas 0 does in the next check.
         EXPECT_TRUE(r.GetBool("IsResizing"));
         EXPECT_FALSE(r.GetBool("IsAppWindow"));
         EXPECT_EQ(r.Find("IsAppWindow")->m_default, PropertyValue(true)) << "the default is kept beside the value";
         EXPECT_FALSE(r.GetBool("IsLayeredWindow"));
         EXPECT_FALSE(r.GetBool("IsTopmost")) << "an absent attribute keeps the default";
     }},
    {"IntegersAndTheirRanges", ESkinKind::UIWND,
     R"(<XRepeatPixel Value="0004"/><YRepeatPixel Value="0"/><Alpha Value="300"/>)"
     R"(<TitleBarHeight Value="28px"/><MaxHorRatio Value="abc"/>)",
     [](const CPropertyRecord& r) {
         // Zero for YRepeatPixel comes out as 1 and 300 for Alpha as 255. Text after the digits is
         // dropped, so 28px gives 28, while abc has no digits and gives 100.
         EXPECT_EQ(r.GetInt("XRepeatPixel"), 4);
         EXPECT_EQ(r.GetInt("YRepeatPixel"), 1);
         EXPECT_EQ(r.GetInt("Alpha"), 255);
         EXPECT_EQ(r.GetInt("TitleBarHeight"), 28);
         EXPECT_EQ(r.GetInt("MaxHorRatio"), 100);
     }},
    {"ComboOffsetsShareOneElement", ESkinKind::COMBOBOX, R"(<TextAlignment HorOffset="5" VerOffset="2"/>)",
     [](const CPropertyRecord& r) {
         // Two integer properties live in one element, so the getter needs the attribute name to
         // tell them apart.
         EXPECT_EQ(r.GetInt("TextAlignment", "HorOffset"), 5);
         EXPECT_EQ(r.GetInt("TextAlignment", "VerOffset"), 2);
     }},
    {"FontAttributes", ESkinKind::FONT,
     R"(<Font Height="-14" Weight="700" Italic="256" Underline="1" CharSet="134" FaceName="AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"/>)",
     [](const CPropertyRecord& r) {
         const CLogFont& lf = r.GetFont("Font");
         EXPECT_EQ(lf.lfHeight, -14);
         EXPECT_EQ(lf.lfWeight, 700);
         EXPECT_EQ(lf.lfItalic, 0) << "a byte out of range keeps the default";
         EXPECT_EQ(lf.lfUnderline, 1);
         EXPECT_EQ(lf.lfCharSet, 134);
         // Not given in the fragment, so this is the default; reading some font attributes leaves
         // the others alone.
         EXPECT_EQ(lf.lfPitchAndFamily, 34);
         // The longer name is cut to 31 characters, what a 32-character LOGFONT face name holds
         // beside its terminator.
         EXPECT_EQ(lf.lfFaceName, std::string(31, 'A'));
     }},
    {"ColourAndColourReference", ESkinKind::UIWND,
     R"(<MaskColor Value="33023"/><MaskColorResID Value="IDR_COLOR_MASK"/>)",
     [](const CPropertyRecord& r) {
         // A COLORREF keeps red in the lowest byte: 33023 is 0x0080FF, so red is 255, green 128
         // and blue 0.
         EXPECT_EQ(r.GetColorRef("MaskColor"), RGB(255, 128, 0));
         EXPECT_EQ(r.GetText("MaskColorResID"), "IDR_COLOR_MASK");
     }},
    {"Identifiers", ESkinKind::PUSHBUTTON, R"(<Parent ID="IDW_MAIN"/><ID Value="IDC_BTN_MISSING"/>)",
     [](const CPropertyRecord& r) {
         EXPECT_EQ(r.GetIdentifier("Parent").nNumber, 1000);
         EXPECT_EQ(r.GetIDName(), "IDC_BTN_MISSING");
         // A name the header does not define is kept as text, with 0 as its number.
         EXPECT_EQ(r.GetIDNumber(), 0);
     }},
    {"UnreadPropertiesKeepDefaults", ESkinKind::UIWND, R"(<IsVisible Value="false"/><IsTabStop Value="true"/>)",
     [](const CPropertyRecord& r) {
         // The XML holds a valid value, yet the default stays: some properties are in the record
         // without being read for this kind.
         EXPECT_TRUE(r.GetBool("IsVisible"));
         EXPECT_FALSE(r.GetBool("IsTabStop"));
         const CPropertyRecord picture =
             readElement(ESkinKind::WL_PICTURE, R"(<IsDisabled Value="true"/><ID Value="IDC_BTN_MIN"/>)");
         EXPECT_FALSE(picture.GetBool("IsDisabled"));
         EXPECT_EQ(picture.GetIDNumber(), 1002);
         const CPropertyRecord stat =
             readElement(ESkinKind::STATIC, R"(<IsHSameNFont Value="false"/><FontResH Value="F"/>)");
         EXPECT_TRUE(stat.GetBool("IsHSameNFont"));
         EXPECT_EQ(stat.GetText("FontResH"), "");
     }},
    {"FirstElementOfANameCounts", ESkinKind::PUSHBUTTON,
     R"(<Other Value="x"/><Caption Value="first"/><Caption Value="second"/>)",
     [](const CPropertyRecord& r) { EXPECT_EQ(r.GetText("Caption"), "first"); }},
    {"ImagesTakeTheirOwnAttribute", ESkinKind::RADIO,
     R"(<BkCombine Value="a.bmp"/><ForeGroundCombine Value="menu_1.bmp"/><BackgroundCheckedNormal RelativePath="c.bmp"/>)",
     [](const CPropertyRecord& r) {
         // BkCombine is not read from Value, while ForeGroundCombine is; an image given in the
         // wrong attribute stays empty.
         EXPECT_EQ(r.GetText("BkCombine"), "");
         EXPECT_EQ(r.GetText("ForeGroundCombine"), "menu_1.bmp");
         EXPECT_EQ(r.GetText("BackgroundCheckedNormal"), "c.bmp");
     }},
    {"ToolTipHoldsTwoProperties", ESkinKind::PUSHBUTTON, R"(<ToolTip Enable="true" ToolTip="Minimize"/>)",
     [](const CPropertyRecord& r) {
         EXPECT_TRUE(r.GetBool("ToolTip", "Enable"));
         EXPECT_EQ(r.GetText("ToolTip", "ToolTip"), "Minimize");
     }},
    {"GettersOfMissingPropertiesGiveZero", ESkinKind::WL_PICTURE, "",
     [](const CPropertyRecord& r) {
         // Asking for a property the kind lacks yields false, an empty text or 0, so callers need
         // not test for it first.
         EXPECT_FALSE(r.GetBool("IsResizing"));
         EXPECT_EQ(r.GetText("Caption"), "");
         EXPECT_EQ(r.GetInt("Rect"), 0) << "a property of another type";
         EXPECT_EQ(r.GetPoint("ImageResizePoint"), QPoint(2, 2));
     }},
};

INSTANTIATE_TEST_SUITE_P(Encodings, RecordReaderTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PropertyTablesTest, RecordsOpenWithTheSharedPropertiesThenTheKindsOwn)
{
    const int nShared = SharedPropertyCount();
    const CPropertyRecord window = MakeRecord(ESkinKind::UIWND);
    // ASSERT, because the next check indexes the element at nShared, which must exist.
    ASSERT_EQ(static_cast<int>(window.GetProperties().size()), nShared + 27);
    EXPECT_EQ(window.GetProperties()[nShared].m_strElement, "IsNoActivate");
    EXPECT_EQ(window.GetProperties().back().m_strElement, "ClientArea");
    EXPECT_EQ(window.GetKindNumber(), 37);

    // Every kind shares the same leading properties.
    const CPropertyRecord color = MakeRecord(ESkinKind::COLOR);
    for (int i = 0; i < nShared; ++i)
        EXPECT_EQ(color.GetProperties()[i].m_strElement, window.GetProperties()[i].m_strElement);
    // A kind may add nothing of its own; its record then ends with the shared properties.
    EXPECT_EQ(static_cast<int>(MakeRecord(ESkinKind::SLIDER).GetProperties().size()), nShared);
}

}  // namespace
