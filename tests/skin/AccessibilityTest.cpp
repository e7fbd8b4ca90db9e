/*
 * Checks what assistive technology learns from a skin window. The first tests feed plain
 * rectangles to FindFieldLabel, the rule that picks a field's label; the rest load a generated
 * skin, create its window and read the QAccessible interfaces of the controls. The layout of that
 * window is chosen so that names come from captions, tool tips, window actions and neighbouring
 * labels, and the label relations are checked against the same layout. The last test puts a
 * recorder in place of Qt's update handler and looks for the events that changes send.
 */
#include "SkinFixture.h"

#include "skin/controls/AccessibleNames.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinComboBox.h"
#include "skin/controls/SkinEdit.h"
#include "skin/controls/SkinMultiEdit.h"
#include "skin/controls/SkinStatic.h"
#include "skin/drawing/FieldLabel.h"
#include "skin/windows/UIWnd.h"
#include "skin/windows/WindowlessCtrl.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The label rule over plain rectangles: which item labels the field (item 0).
struct LabelCase
{
    const char* pszName;
    std::vector<FieldLabelItem> items;
    int nExpected;
};

// Covers columns 100 to 219 and rows 50 to 69, since a QRect's last column is left + width - 1.
// The edge cases below sit exactly on these limits.
const QRect kField(100, 50, 120, 20);

TEST(FieldLabelRule, PicksTheNearestClearLabelLeftThenAbove)
{
    // A label on the left must end before column 100 and share a row: one at y 69 shares the last
    // row, one at y 70 shares none. In the touching case 40 + 60 = 100, so the label ends at
    // column 99 and the gap is zero. A left label 80 columns away wins against one a single row
    // above, because the side above counts only when the left gives none. Between equals the lower
    // index wins.
    const LabelCase cases[] = {
        {"label to the left", {{kField}, {QRect(10, 50, 60, 20), true}}, 1},
        {"touching on the left", {{kField}, {QRect(40, 55, 60, 10), true}}, 1},
        {"left shares only the field's last row", {{kField}, {QRect(10, 69, 60, 20), true}}, 1},
        {"left shares no row", {{kField}, {QRect(10, 70, 60, 20), true}}, -1},
        {"overlapping the field is not beside it", {{kField}, {QRect(50, 50, 60, 20), true}}, -1},
        {"to the right is no label", {{kField}, {QRect(230, 50, 60, 20), true}}, -1},
        {"below is no label", {{kField}, {QRect(100, 80, 60, 20), true}}, -1},
        {"above when nothing is left", {{kField}, {QRect(100, 20, 60, 20), true}}, 1},
        {"above sharing only the last column", {{kField}, {QRect(219, 20, 60, 20), true}}, 1},
        {"above sharing no column", {{kField}, {QRect(220, 20, 60, 20), true}}, -1},
        {"left wins over a nearer one above",
         {{kField}, {QRect(100, 45, 60, 4), true}, {QRect(0, 50, 20, 20), true}},
         2},
        {"nearer of two on the left", {{kField}, {QRect(0, 50, 20, 20), true}, {QRect(30, 50, 60, 20), true}}, 2},
        {"equal distance goes to the earlier",
         {{kField}, {QRect(30, 40, 60, 15), true}, {QRect(30, 60, 60, 15), true}},
         1},
        {"a control between blocks the left label",
         {{kField}, {QRect(0, 50, 20, 20), true}, {QRect(40, 50, 40, 20), false}},
         -1},
        {"a blocked left label leaves the one above",
         {{kField}, {QRect(0, 50, 20, 20), true}, {QRect(40, 50, 40, 20), false}, {QRect(100, 0, 60, 20), true}},
         3},
        {"a control between blocks the label above",
         {{kField}, {QRect(100, 0, 60, 20), true}, {QRect(120, 25, 40, 20), false}},
         -1},
        {"a control outside the shared rows does not block",
         {{kField}, {QRect(0, 50, 20, 20), true}, {QRect(40, 80, 40, 20), false}},
         1},
        {"a non-label item is no label", {{kField}, {QRect(10, 50, 60, 20), false}}, -1},
        {"hidden items (empty rectangles) neither label nor block",
         {{kField}, {QRect(), true}, {QRect(0, 50, 20, 20), true}},
         2},
    };
    // The check after the loop puts the two rectangles almost 4,000,000,000 apart, more than a
    // 32-bit int holds, so a distance worked out in int would overflow.
    for (const LabelCase& c : cases)
        EXPECT_EQ(FindFieldLabel(c.items, 0), c.nExpected) << c.pszName;
    // Coordinates at the ends of the range.
    EXPECT_EQ(FindFieldLabel({{QRect(2000000000, 0, 10, 10)}, {QRect(-2000000000, 0, 10, 10), true}}, 0), 1);
}

TEST(FieldLabelRule, WeighsOnlyTheSixteenNearestCandidatesOfASide)
{
    // Sixteen labels left of a field in its upper rows, blocked by a control
    // there; a farther label in its lower rows is clear but not weighed.
    std::vector<FieldLabelItem> items = {{QRect(1000, 0, 100, 20)}, {QRect(980, 0, 10, 10)}};
    // Fills indices 2 to 17 with labels from x 900 down to x 600, in rows 0 to 9 like the control
    // at index 1, which stands between them and the field.
    for (int i = 0; i < 16; ++i)
        items.push_back({QRect(900 - 20 * i, 0, 10, 10), true});
    // Index 18, in rows 10 to 19: the control in rows 0 to 9 does not block it, yet the sixteen
    // nearer labels use up the places.
    items.push_back({QRect(300, 10, 10, 10), true});
    EXPECT_EQ(FindFieldLabel(items, 0), -1);
    items.erase(items.begin() + 2);  // fifteen blocked: the farther one is weighed
    EXPECT_EQ(FindFieldLabel(items, 0), 17);
    items[1].rect = QRect();  // the blocking control hidden: the nearest label
    EXPECT_EQ(FindFieldLabel(items, 0), 2);

    // Thousands of blocked labels and fields in one row are answered.
    std::vector<FieldLabelItem> row;
    for (int i = 0; i < 3000; ++i)
        row.push_back({QRect(10 * i, 0, 8, 20), i % 3 == 0});
    // nField stays 2 modulo 3, so the item just before it is a non-label that blocks the labels
    // farther left: for field 302 that is item 301, in front of label 300.
    for (std::size_t nField = 2; nField < row.size(); nField += 300)
        EXPECT_EQ(FindFieldLabel(row, nField), -1) << nField;
    // An index outside the list and a hidden field are answered with -1 as well.
    EXPECT_EQ(FindFieldLabel({}, 0), -1);
    EXPECT_EQ(FindFieldLabel({{QRect()}, {QRect(10, 50, 60, 20), true}}, 0), -1);
}

class CA11yWnd : public CUIWnd
{
public:
    // The number that SetUp's header gives to IDW_A11Y; the two have to agree, as the skin names
    // the window by that symbol.
    void InitSkinWndID() override { m_nSkinWndID = 6000; }
};

// The values run without gaps from 6001 to 6021. SetUp defines a symbol for each number from
// kLblName to kEdtNotes, so a new control belongs between these two.
enum : UINT {
    kLblName = 6001,
    kEdtName,
    kLblPass,
    kEdtPass,
    kLblCity,
    kCmbCity,
    kEdtOrphan,
    kBtnOk,
    kBtnHelp,
    kBtnMin,
    kChkMax,
    kChkRemember,
    kRadA,
    kRadB,
    kStaStatus,
    kPicLogo,
    kPicHidden,
    kLblKind,
    kCmbKind,
    kLblNotes,
    kEdtNotes,
};

// Builds one control element of the skin. pszRect holds ready attributes and strProps ready child
// elements; the identifier is written as a symbol, so kEdtName becomes IDC_6002, which the header
// must define.
std::string control(const char* pszKind, UINT nID, const char* pszRect, const std::string& strProps = {})
{
    return std::string("<") + pszKind + "><ID Value=\"IDC_" + std::to_string(nID) + "\"/><Rect " + pszRect + "/>"
           + strProps + "</" + pszKind + ">";
}

// The text goes into the attribute as it is, so it must not contain characters that XML would need
// escaped.
std::string caption(const char* pszText)
{
    return std::string("<Caption Value=\"") + pszText + "\"/>";
}

// A window of every kind of control: fields (one of them multi-line) with
// labels on their left and above them (the city's left label is blocked by
// the password field), a field without a label, buttons with a caption, a tool
// tip only or a window action, check and radio buttons, a status text and two
// pictures.
class Accessibility : public CSkinFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, then header, skin, load and window, since the skin uses
        // the header's symbols and the window is created from the loaded skin.
        CSkinFixture::SetUp();
        std::string header = "#define IDW_A11Y 6000\r\n";
        for (UINT n = kLblName; n <= kEdtNotes; ++n)
            header += "#define IDC_" + std::to_string(n) + " " + std::to_string(n) + "\r\n";
        PutHeader(QByteArray::fromStdString(header));
        // The positions decide the names. The city combo box has rows 35 to 54, where the Password
        // label on its left is blocked by the password field, so it takes the City label above,
        // which shares its columns. The orphan field also lies below City, sharing columns 250 to
        // 319, but the city combo box stands between them, so it stays nameless. Moving a control
        // can change these results.
        const std::string controls =
            control("STATIC", kLblName, R"(Size="60,20" Location="10,10")", caption("Name"))
            + control("EDIT", kEdtName, R"(Size="120,20" Location="80,10")")
            + control("STATIC", kLblPass, R"(Size="60,20" Location="10,40")", caption("Password"))
            + control("EDIT", kEdtPass, R"(Size="120,20" Location="80,40")", R"(<IsPassword Value="true"/>)")
            + control("STATIC", kLblCity, R"(Size="100,20" Location="220,10")", caption("City"))
            + control("COMBOBOX", kCmbCity, R"(Size="120,20" Location="220,35")")
            + control("EDIT", kEdtOrphan, R"(Size="100,20" Location="250,200")")
            + control("PUSHBUTTON", kBtnOk, R"(Size="60,20" Location="300,270")",
                      caption("OK") + R"(<IsDefPushButton Value="true"/>)")
            + control("PUSHBUTTON", kBtnHelp, R"(Size="20,20" Location="270,270")",
                      R"(<ToolTip Enable="true" ToolTip="Help"/>)")
            + control("PUSHBUTTON", kBtnMin, R"(Size="20,20" Location="340,2")", R"(<ButtonType Value="MinimizeBox"/>)")
            + control("CHECK", kChkMax, R"(Size="20,20" Location="362,2")", R"(<CheckBoxType Value="MaximizeBox"/>)")
            + control("CHECK", kChkRemember, R"(Size="100,20" Location="10,200")", caption("Remember"))
            + control("RADIO", kRadA, R"(Size="40,20" Location="10,230")", caption("A") + R"(<IsGroup Value="true"/>)")
            + control("RADIO", kRadB, R"(Size="40,20" Location="60,230")",
                      caption("B") + R"(<IsDisabled Value="true"/>)")
            + control("STATIC", kStaStatus, R"(Size="100,20" Location="150,270")", caption("Ready"))
            + control("WL_PICTURE", kPicLogo, R"(Size="10,10" Location="380,280")")
            + control("WL_PICTURE", kPicHidden, R"(Size="10,10" Location="360,280")", R"(<IsVisible Value="false"/>)")
            + control("STATIC", kLblKind, R"(Size="60,20" Location="10,90")", caption("Kind"))
            + control("COMBOBOX", kCmbKind, R"(Size="120,20" Location="80,90")",
                      R"(<ComboStyle Value="DropDown List"/>)")
            + control("STATIC", kLblNotes, R"(Size="60,20" Location="10,120")", caption("Notes"))
            + control("EDIT", kEdtNotes, R"(Size="120,40" Location="80,120")", R"(<IsMultiline Value="true"/>)");
        PutSkin(SkinWith(R"(<Window><ID Value="IDW_A11Y"/><Rect Size="400,300" Location="0,0"/><Controls>)" + controls
                         + "</Controls></Window>"));
        // A fatal assertion here ends SetUp; GoogleTest then skips the test body but still runs
        // TearDown, which therefore also meets a window that was never created.
        ASSERT_EQ(Load(), 0);
        ASSERT_TRUE(m_wnd.CreateSkinWindow(128, WS_VISIBLE, nullptr));
        m_wnd.GetSafeHwnd()->setWindowTitle("Fixture");
        // A widget reports focus only while its window is the active one, so the focus checks
        // depend on this.
        m_wnd.GetSafeHwnd()->activateWindow();
        QApplication::setActiveWindow(m_wnd.GetSafeHwnd());
    }
    void TearDown() override
    {
        m_wnd.DestroyWindow();
        CSkinFixture::TearDown();
    }

    // Qt keeps the interface in its cache and returns the same pointer for the same object while
    // it lives. The caller must not delete it, and the tests may compare pointers.
    QAccessibleInterface* Iface(UINT nID) const { return QAccessible::queryAccessibleInterface(m_wnd.GetDlgItem(nID)); }
    QAccessibleInterface* WindowIface() const { return QAccessible::queryAccessibleInterface(m_wnd.GetSafeHwnd()); }
    // A question mark stands for a missing interface, so that it cannot pass for an empty name.
    static std::string Name(QAccessibleInterface* p) { return p ? p->text(QAccessible::Name).toStdString() : "?"; }
    static std::string Value(QAccessibleInterface* p) { return p ? p->text(QAccessible::Value).toStdString() : "?"; }

    CA11yWnd m_wnd;
};

using RoleName = std::pair<QAccessible::Role, std::string>;

// Lists role and name of the direct children, and checks on the way that each child leads back to
// pParent and to its own index. A null parent gives an empty list, which then fails the caller's
// comparison.
std::vector<RoleName> childrenOf(QAccessibleInterface* pParent)
{
    std::vector<RoleName> out;
    for (int i = 0; pParent && i < pParent->childCount(); ++i) {
        QAccessibleInterface* pChild = pParent->child(i);
        out.emplace_back(pChild->role(), pChild->text(QAccessible::Name).toStdString());
        EXPECT_EQ(pChild->parent(), pParent) << i;
        EXPECT_EQ(pParent->indexOfChild(pChild), i);
    }
    return out;
}

}  // namespace

TEST_F(Accessibility, TheTreeNamesEveryControlByCaptionToolTipWindowActionOrLabel)
{
    QAccessibleInterface* pWindow = WindowIface();
    ASSERT_NE(pWindow, nullptr);
    EXPECT_EQ(pWindow->role(), QAccessible::Window);
    EXPECT_EQ(Name(pWindow), "Fixture");
    // The controls come in the order of the skin, except that the two pictures stand last although
    // the skin lists them before Kind.
    const std::vector<RoleName> expected = {
        {QAccessible::StaticText, "Name"},
        {QAccessible::EditableText, "Name"},
        {QAccessible::StaticText, "Password"},
        {QAccessible::EditableText, "Password"},
        {QAccessible::StaticText, "City"},
        {QAccessible::ComboBox, "City"},
        {QAccessible::EditableText, ""},  // no label beside or above it
        {QAccessible::Button, "OK"},
        {QAccessible::Button, "Help"},
        {QAccessible::Button, "Minimize"},
        {QAccessible::CheckBox, "Maximize"},
        {QAccessible::CheckBox, "Remember"},
        {QAccessible::RadioButton, "A"},
        {QAccessible::RadioButton, "B"},
        {QAccessible::StaticText, "Ready"},
        {QAccessible::StaticText, "Kind"},
        {QAccessible::ComboBox, "Kind"},
        {QAccessible::StaticText, "Notes"},
        {QAccessible::EditableText, "Notes"},
        {QAccessible::Graphic, ""},
        {QAccessible::Graphic, ""},
    };
    EXPECT_EQ(childrenOf(pWindow), expected);
    // The editable combo box's text field carries the combo box's name.
    QAccessibleInterface* pCity = Iface(kCmbCity);
    ASSERT_EQ(pCity->childCount(), 1);
    EXPECT_EQ(pCity->child(0)->role(), QAccessible::EditableText);
    EXPECT_EQ(Name(pCity->child(0)), "City");
    // A combo box of the DropDown List style has no text field to type in, so it has no child.
    EXPECT_EQ(Iface(kCmbKind)->childCount(), 0);
}

TEST_F(Accessibility, StatesAndValuesFollowTheControls)
{
    auto* pName = qobject_cast<CSkinEdit*>(m_wnd.GetDlgItem(kEdtName));
    auto* pPass = qobject_cast<CSkinEdit*>(m_wnd.GetDlgItem(kEdtPass));
    pName->setText("Wang");
    pPass->setText("s3cret-pw");
    EXPECT_EQ(Value(Iface(kEdtName)), "Wang");

    // The password field says it is one and never gives its text away.
    QAccessibleInterface* pPassIface = Iface(kEdtPass);
    EXPECT_TRUE(pPassIface->state().passwordEdit);
    EXPECT_FALSE(Iface(kEdtName)->state().passwordEdit);
    for (QAccessible::Text t : {QAccessible::Name, QAccessible::Value, QAccessible::Description, QAccessible::Help})
        EXPECT_EQ(pPassIface->text(t).indexOf("s3cret"), -1) << t;
    // The password field may offer no text interface at all; if it does, neither the whole text
    // nor a line looked up by offset may contain the password.
    if (QAccessibleTextInterface* pText = pPassIface->textInterface()) {
        EXPECT_EQ(pText->text(0, pText->characterCount()).indexOf("s3cret"), -1);
        int nStart = 0, nEnd = 0;
        EXPECT_EQ(pText->textAtOffset(2, QAccessible::LineBoundary, &nStart, &nEnd).indexOf("s3cret"), -1);
    }

    // The multi-line field gives its lines as its value and text.
    qobject_cast<CSkinMultiEdit*>(m_wnd.GetDlgItem(kEdtNotes))->setText("first\nsecond");
    QAccessibleInterface* pNotes = Iface(kEdtNotes);
    EXPECT_TRUE(pNotes->state().multiLine);
    EXPECT_EQ(Value(pNotes), "first\nsecond");
    ASSERT_NE(pNotes->textInterface(), nullptr);
    // Five characters, a line break and six more make 12, so the second line runs from offset 6 up
    // to, but not including, 12.
    EXPECT_EQ(pNotes->textInterface()->characterCount(), 12);
    EXPECT_EQ(pNotes->textInterface()->text(6, 12).toStdString(), "second");

    // Combo boxes: the current item is the value.
    auto* pKind = qobject_cast<CSkinComboBox*>(m_wnd.GetDlgItem(kCmbKind));
    pKind->AddString("Truck");
    pKind->AddString("Loader");
    // Two items are in the list but none is selected, so there is no value yet.
    EXPECT_EQ(Value(Iface(kCmbKind)), "");
    pKind->SetCurSel(1);
    EXPECT_EQ(Value(Iface(kCmbKind)), "Loader");
    EXPECT_TRUE(Iface(kCmbKind)->state().collapsed);
    EXPECT_FALSE(Iface(kCmbKind)->state().editable);
    EXPECT_TRUE(Iface(kCmbCity)->state().editable);
    auto* pCity = qobject_cast<CSkinComboBox*>(m_wnd.GetDlgItem(kCmbCity));
    pCity->AddString("Xi'an");
    pCity->SetCurSel(0);
    EXPECT_EQ(Value(Iface(kCmbCity)), "Xi'an");

    // Check boxes and radio buttons are checkable; checked when they are.
    QAccessibleInterface* pRemember = Iface(kChkRemember);
    EXPECT_TRUE(pRemember->state().checkable);
    EXPECT_FALSE(pRemember->state().checked);
    // The click goes through the button itself; the interface fetched earlier must then report the
    // new state, so it has to follow the control.
    qobject_cast<CSkinButton*>(m_wnd.GetDlgItem(kChkRemember))->click();
    EXPECT_TRUE(pRemember->state().checked);
    EXPECT_FALSE(Iface(kBtnOk)->state().checkable);
    EXPECT_TRUE(Iface(kBtnOk)->state().defaultButton);
    EXPECT_TRUE(Iface(kRadA)->state().checkable);
    // The toggle action clicks the button.
    Iface(kRadA)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(Iface(kRadA)->state().checked);

    // Disabled controls are unavailable and do nothing when pressed.
    EXPECT_TRUE(Iface(kRadB)->state().disabled);
    EXPECT_FALSE(Iface(kRadA)->state().disabled);
    // A disabled radio button does not even list the toggle action, so assistive technology is not
    // offered it.
    EXPECT_FALSE(Iface(kRadB)->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));

    // The focused control, and only it, is focused.
    pName->setFocus();
    // Focus may arrive only through the event loop, so wait for it instead of reading it at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pName->hasFocus(); }));
    EXPECT_TRUE(Iface(kEdtName)->state().focused);
    EXPECT_FALSE(Iface(kEdtPass)->state().focused);
    EXPECT_EQ(WindowIface()->focusChild(), Iface(kEdtName));

    // A hidden picture is invisible.
    QAccessibleInterface* pWindow = WindowIface();
    // The pictures are the last two children. With 21 children this gives 19 for the logo, and the
    // hidden one is 20.
    const int nPictures = pWindow->childCount() - 2;
    EXPECT_FALSE(pWindow->child(nPictures)->state().invisible);
    EXPECT_TRUE(pWindow->child(nPictures + 1)->state().invisible);
}

TEST_F(Accessibility, PicturesHaveTheirRectanglesAndGoWithTheWindow)
{
    QAccessibleInterface* pWindow = WindowIface();
    QAccessibleInterface* pLogo = pWindow->child(pWindow->childCount() - 2);
    // Accessible rectangles are in screen coordinates, so the skin's position 380,280 is mapped
    // from the window first.
    const QRect expected(m_wnd.GetSafeHwnd()->mapToGlobal(QPoint(380, 280)), QSize(10, 10));
    EXPECT_EQ(pLogo->rect(), expected);
    EXPECT_EQ(pWindow->childAt(expected.center().x(), expected.center().y()), pLogo);
    EXPECT_EQ(pLogo->window(), m_wnd.GetSafeHwnd()->windowHandle());
    // The identifier is kept because pLogo must not be used once the window is gone; looking the
    // identifier up tells whether the interface still exists.
    const QAccessible::Id id = QAccessible::uniqueId(pLogo);
    ASSERT_TRUE(pLogo->isValid());
    m_wnd.DestroyWindow();
    // Objects released with deleteLater go only when their deferred-delete events are handled; no
    // event loop runs here, so such events are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr);
}

// Which controls a control's interface says label it (QAccessible::Label) or
// it labels (QAccessible::Labelled), by identifier.
std::vector<UINT> relatedIds(QAccessibleInterface* pIface, QAccessible::Relation eRelation)
{
    std::vector<UINT> ids;
    for (const auto& [pOther, eFound] : pIface->relations(eRelation)) {
        EXPECT_TRUE(eRelation.testFlags(eFound));
        // The identifier is read from the object's property UIWND_CTRLID. An interface without an
        // object, or an object without the property, shows as 0, which matches no control.
        ids.push_back(pOther && pOther->object() ? pOther->object()->property("UIWND_CTRLID").toUInt() : 0);
    }
    return ids;
}

// A field named by a label is labelled by it and the label says so; a field
// without a label or named otherwise has no label relation.
TEST_F(Accessibility, FieldsAndTheirLabelsReportTheRelation)
{
    struct Case
    {
        UINT nID;
        std::vector<UINT> labelledBy;  // QAccessible::Label
        std::vector<UINT> labels;      // QAccessible::Labelled
    };
    // Remember has a caption of its own and the Ready text names no field, so neither has a
    // relation; the orphan field has no label in reach.
    const Case cases[] = {
        {kEdtName, {kLblName}, {}},   {kLblName, {}, {kEdtName}},   {kEdtPass, {kLblPass}, {}},
        {kCmbCity, {kLblCity}, {}},   {kLblCity, {}, {kCmbCity}},   {kCmbKind, {kLblKind}, {}},
        {kEdtNotes, {kLblNotes}, {}}, {kLblNotes, {}, {kEdtNotes}}, {kEdtOrphan, {}, {}},
        {kStaStatus, {}, {}},         {kChkRemember, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nID);
        EXPECT_EQ(relatedIds(Iface(c.nID), QAccessible::Label), c.labelledBy);
        EXPECT_EQ(relatedIds(Iface(c.nID), QAccessible::Labelled), c.labels);
    }
    // Asked for every relation, the field still names its label.
    EXPECT_EQ(relatedIds(Iface(kEdtName), QAccessible::Label), relatedIds(Iface(kEdtName), QAccessible::AllRelations));

    // A new label text keeps the relation; a name given by the program ends it
    // on both sides.
    qobject_cast<CSkinStatic*>(m_wnd.GetDlgItem(kLblCity))->SetText("Town");
    EXPECT_EQ(relatedIds(Iface(kCmbCity), QAccessible::Label), std::vector<UINT>{kLblCity});
    SetControlAccessibleName(m_wnd.GetDlgItem(kEdtName), "Driver");
    EXPECT_TRUE(relatedIds(Iface(kEdtName), QAccessible::Label).empty());
    EXPECT_TRUE(relatedIds(Iface(kLblName), QAccessible::Labelled).empty());
}

namespace {

// Records what reaches assistive technology while it lives (instead of the
// bridge).
class CEventRecorder
{
public:
    // Installing a handler returns the one before, which the destructor puts back. The list is
    // static and cleared here, so only one recorder may live at a time.
    CEventRecorder()
    {
        s_events.clear();
        m_previous = QAccessible::installUpdateHandler(&Record);
    }
    ~CEventRecorder() { QAccessible::installUpdateHandler(m_previous); }
    // A copy would put the previous handler back when it dies, while the first recorder still
    // expects to receive events.
    CEventRecorder(const CEventRecorder&) = delete;
    CEventRecorder& operator=(const CEventRecorder&) = delete;

    struct Seen
    {
        QAccessible::Event eType;
        // Compared by address only; the recorder does not follow it after the event.
        QAccessibleInterface* pIface;
        QAccessible::State changed;  // for state changes
        QString value;               // for value changes
    };
    // Whether an event of that type reached pIface (and satisfied pred).
    static bool Saw(QAccessible::Event eType, QAccessibleInterface* pIface,
                    const std::function<bool(const Seen&)>& pred = {})
    {
        for (const Seen& s : s_events)
            if (s.eType == eType && s.pIface == pIface && (!pred || pred(s)))
                return true;
        return false;
    }

private:
    // Qt takes a plain function here, with no pointer to an object, hence the static member and
    // list. The event is valid only during the call, so what the checks need is copied out; the
    // event type decides which cast is allowed.
    static void Record(QAccessibleEvent* event)
    {
        Seen seen{event->type(), event->accessibleInterface(), {}, {}};
        if (event->type() == QAccessible::StateChanged)
            seen.changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
        if (event->type() == QAccessible::ValueChanged)
            seen.value = static_cast<QAccessibleValueChangeEvent*>(event)->value().toString();
        s_events.push_back(seen);
    }

    static inline std::vector<Seen> s_events;
    QAccessible::UpdateHandler m_previous = nullptr;
};

}  // namespace

// Qt passes changes on only while a screen reader's bridge is active, which
// the offscreen platform never has: CTest runs this case again with an AT-SPI
// bus of its own (tests/support/with-atspi.sh), which sets
// TARVIK_ACCESSIBILITY_BUS.
TEST_F(Accessibility, ChangesAreAnnounced)
{
    if (!qEnvironmentVariableIsSet("TARVIK_ACCESSIBILITY_BUS"))
        GTEST_SKIP() << "needs an active accessibility bridge (run through tests/support/with-atspi.sh)";
    ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000)) << "the AT-SPI bridge stayed off";
    CEventRecorder events;

    // A label's new text renames the label and its field.
    qobject_cast<CSkinStatic*>(m_wnd.GetDlgItem(kLblCity))->SetText("Town");
    EXPECT_TRUE(CEventRecorder::Saw(QAccessible::NameChanged, Iface(kLblCity)));
    // The combo box takes its name from the label, so it must send an event of its own: a listener
    // on the field would otherwise keep the old name.
    EXPECT_TRUE(CEventRecorder::Saw(QAccessible::NameChanged, Iface(kCmbCity)));
    EXPECT_EQ(Name(Iface(kCmbCity)), "Town");
    EXPECT_EQ(Name(Iface(kCmbCity)->child(0)), "Town");
    // A name the program gave stays when the label changes.
    SetControlAccessibleName(m_wnd.GetDlgItem(kEdtName), "Driver");
    qobject_cast<CSkinStatic*>(m_wnd.GetDlgItem(kLblName))->SetText("Full name");
    EXPECT_EQ(Name(Iface(kEdtName)), "Driver");

    // Checked state, combo value, focus.
    qobject_cast<CSkinButton*>(m_wnd.GetDlgItem(kChkRemember))->setChecked(true);
    // The changed flags tell which states differ from before, not their new values, so this one
    // would also be set when the box is unchecked.
    EXPECT_TRUE(CEventRecorder::Saw(QAccessible::StateChanged, Iface(kChkRemember),
                                    [](const CEventRecorder::Seen& s) { return s.changed.checked; }));
    auto* pKind = qobject_cast<CSkinComboBox*>(m_wnd.GetDlgItem(kCmbKind));
    pKind->AddString("Truck");
    pKind->SetCurSel(0);
    EXPECT_TRUE(CEventRecorder::Saw(QAccessible::ValueChanged, Iface(kCmbKind),
                                    [](const CEventRecorder::Seen& s) { return s.value == "Truck"; }));
    m_wnd.GetDlgItem(kEdtPass)->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_wnd.GetDlgItem(kEdtPass)->hasFocus(); }));
    EXPECT_TRUE(CEventRecorder::Saw(QAccessible::Focus, Iface(kEdtPass)));

    // Disabling a control, hiding a picture.
    m_wnd.GetDlgItem(kBtnOk)->setEnabled(false);
    EXPECT_TRUE(CEventRecorder::Saw(QAccessible::StateChanged, Iface(kBtnOk),
                                    [](const CEventRecorder::Seen& s) { return s.changed.disabled; }));
    // The event shows only that the state changed; this shows in which direction.
    EXPECT_TRUE(Iface(kBtnOk)->state().disabled);
    QAccessibleInterface* pWindow = WindowIface();
    QAccessibleInterface* pLogo = pWindow->child(pWindow->childCount() - 2);
    m_wnd.GetWindowlessCtrl(kPicLogo)->ShowWindowlessCtrl(SW_HIDE);
    EXPECT_TRUE(CEventRecorder::Saw(QAccessible::StateChanged, pLogo,
                                    [](const CEventRecorder::Seen& s) { return s.changed.invisible; }));
    EXPECT_TRUE(CEventRecorder::Saw(QAccessible::ObjectHide, pLogo));
    EXPECT_TRUE(pLogo->state().invisible);
}
