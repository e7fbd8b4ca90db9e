/*
 * Builds the default property record for each skin kind and holds two fixed tables, one of inline
 * forms and one of style containers. MakeRecord starts from the shared list, adjusts defaults and
 * read marks there, then appends the kind's own properties, so the shared ones keep the same
 * indices in each record. The marking helpers depend on that order, as they walk only the first
 * SharedPropertyCount() entries. Records are built anew on each call, while the count and the
 * tables are static.
 */
#include "skin/document/PropertyTables.h"

#include "skin/document/ChoiceSets.h"
#include "skin/document/ControlProperties.h"
#include "skin/document/PropertyBuilders.h"

#include <algorithm>
#include <array>
#include <initializer_list>

using namespace PropertyBuilders;

namespace {

// Properties every record opens with, in record order. The inline forms
// FontN ... ColorD follow the references they stand for.
std::vector<CProperty> sharedProperties()
{
    // LayoutMode stands here twice with different choice sets. Lookups go by element name, so a
    // single LayoutMode element feeds both entries, and naming it in readOnly or markUnread
    // affects both. The list has 44 entries; a new one shifts the index of those after it, but the
    // count follows by itself.
    return {
        IdentifierProp("Parent", "ID"),
        IdentifierProp("ID"),
        RectProp("Rect", {}),
        BoolProp("IsVisible", true),
        BoolProp("IsDisabled", false),
        BoolProp("IsTabStop", false),
        BoolProp("IsClipChildren", true),
        BoolProp("IsClipSiblings", true),
        ChoiceProp("LayoutMode", kChoiceLayoutHorizontal, 0, "Horizontal"),
        ChoiceProp("LayoutMode", kChoiceLayoutVertical, 0, "Vertical"),
        MarginProp("ParentLayoutMargin"),
        BoolProp("IsSpecifyImages", false),
        BoolProp("IsCombineImages", false),
        ImageProp("BkCombine", "RelativePath"),
        ImageProp("BackgroundNormal", "RelativePath"),
        ImageProp("BackgroundHighlight", "RelativePath"),
        ImageProp("BackgroundSelected", "RelativePath"),
        ImageProp("BackgroundDisabled", "RelativePath"),
        ChoiceProp("BkImageResizeMode", kChoiceBkImageResizeMode, 1),
        PointProp("ResizingPoint", 3, 3),
        IntProp("XRepeatPixel", 1, 1, 3840),
        IntProp("YRepeatPixel", 1, 1, 3840),
        FontRefProp("FontResN"),
        BoolProp("IsHSameNFont", true),
        BoolProp("IsSSameNFont", true),
        BoolProp("IsDSameNFont", true),
        FontRefProp("FontResH"),
        FontRefProp("FontResS"),
        FontRefProp("FontResD"),
        FontProp("FontN"),
        FontProp("FontH"),
        FontProp("FontS"),
        FontProp("FontD"),
        ColorRefProp("ColorResN"),
        BoolProp("IsHSameNColor", true),
        BoolProp("IsSSameNColor", true),
        BoolProp("IsDSameNColor", true),
        ColorRefProp("ColorResH"),
        ColorRefProp("ColorResS"),
        ColorRefProp("ColorResD"),
        ColorProp("ColorN", 0),
        ColorProp("ColorH", 0),
        ColorProp("ColorS", 0),
        ColorProp("ColorD", 0),
    };
}

// What a window record holds beyond the shared list. MaskColor and MaskColorResID are also paired
// by name in InlineReferences(), so renaming one here means changing it there too.
std::vector<CProperty> windowProperties()
{
    return {
        BoolProp("IsNoActivate", false),
        BoolProp("IsAppWindow", true),
        BoolProp("IsLayeredWindow", true),
        BoolProp("IsAlpha", false),
        IntProp("Alpha", 255, 0, 255),
        BoolProp("IsUpdateLayeredWindow", false),
        ChoiceProp("AlphaFormat", kChoiceAlphaFormat, 1),
        BoolProp("IsTopmost", false),
        BoolProp("IsAcceptFiles", false),
        BoolProp("IsToolWindow", false),
        IntProp("TitleBarHeight", 0, -1, 7680),
        TextProp("Tag"),
        BoolProp("IsDrawBKColor", false),
        ColorRefProp("BackgroundColorID"),
        ImageProp("BackgroundHide", "RelativePath"),
        BoolProp("IsUseMaskColor", false),
        ColorProp("MaskColor", RGB(255, 0, 255)),
        ColorRefProp("MaskColorResID"),
        BoolProp("IsResizing", false),
        BoolProp("IsResizingBorder", false),
        BoolProp("IsKeepChildrenAspectRatio", false),
        IntProp("MaxHorRatio", 100, 99, 268435455),
        IntProp("MaxVerRatio", 100, 99, 268435455),
        BoolProp("WinResizePtSameImgResizePt", true),
        PointProp("WindowResizingPoint", 0, 0, 0, 1920),
        ChoiceProp("WindowType", kChoiceWindowType, 0),
        RectProp("ClientArea", {}, -3840, 3840),
    };
}

// The result of the search is dereferenced without a test for end(), so the element must be one
// that sharedProperties() lists. The reference points into the vector and dies when append makes
// it grow, which is why the callers set defaults before they append.
CProperty& findShared(std::vector<CProperty>& props, std::string_view element)
{
    return *std::find_if(props.begin(), props.end(), [&](const CProperty& p) { return p.m_strElement == element; });
}

// ReadRecord skips a property whose m_bRead is false, so the default set here survives whatever
// the document holds. The loop stops at the shared prefix, so a property that a kind appends is
// untouched even if it has the same name. A name that matches nothing is ignored.
void markUnread(std::vector<CProperty>& props, std::span<const std::string_view> elements)
{
    for (int i = 0; i < SharedPropertyCount(); ++i)
        if (std::find(elements.begin(), elements.end(), props[i].m_strElement) != elements.end())
            props[i].m_bRead = false;
}

// Lets callers pass a braced list of names. The span only borrows the list's array, which lives
// until the call ends, so the names must not be kept beyond it.
void markUnread(std::vector<CProperty>& props, std::initializer_list<std::string_view> elements)
{
    markUnread(props, std::span(elements.begin(), elements.size()));
}

// Marks every shared property unread except those named.
void readOnly(std::vector<CProperty>& props, std::initializer_list<std::string_view> elements)
{
    // The mark is assigned both ways: a named property becomes read even if it was unread before,
    // so an earlier markUnread on the same record would be undone for the names given here.
    for (int i = 0; i < SharedPropertyCount(); ++i)
        props[i].m_bRead = std::find(elements.begin(), elements.end(), props[i].m_strElement) != elements.end();
}

// The fonts and colours of the Highlight and Selected states.
constexpr std::array<std::string_view, 12> kHighlightSelectedText = {
    "IsHSameNFont",  "IsSSameNFont",  "FontResH",  "FontResS",  "FontH",  "FontS",
    "IsHSameNColor", "IsSSameNColor", "ColorResH", "ColorResS", "ColorH", "ColorS"};
// The fonts and colours of the Disabled state.
constexpr std::array<std::string_view, 6> kDisabledText = {"IsDSameNFont",  "FontResD",  "FontD",
                                                           "IsDSameNColor", "ColorResD", "ColorD"};

// Takes the new properties by value and moves them to the end, after the shared prefix. Growing
// the vector can reallocate it, so references from findShared must not be used after this call.
void append(std::vector<CProperty>& props, std::vector<CProperty> more)
{
    props.insert(props.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

}  // namespace

// The list is built once just to be measured and the size is kept. This works because
// sharedProperties() takes no input and gives the same length each time. The marking helpers use
// the count as their loop bound, so it must match the prefix that MakeRecord starts with.
int SharedPropertyCount()
{
    static const int nCount = static_cast<int>(sharedProperties().size());
    return nCount;
}

// Each case works in the same order: defaults and read marks on the shared prefix first, then the
// kind's own properties. A kind without a case, such as SLIDER or MENU, leaves with the 44 shared
// properties as sharedProperties() made them.
CPropertyRecord MakeRecord(ESkinKind eKind)
{
    std::vector<CProperty> props = sharedProperties();
    switch (eKind) {
    case ESkinKind::UIWND:
        // A window whose document gives no readable Rect opens as 480 by 320 at the origin, where
        // other kinds start from an empty rectangle.
        SetDefault(findShared(props, "Rect"), CSkinRect{0, 0, 480, 320});
        markUnread(props, {"IsVisible", "IsDisabled", "IsTabStop", "IsSpecifyImages", "IsCombineImages", "BkCombine"});
        append(props, windowProperties());
        break;
    case ESkinKind::PUSHBUTTON:
        append(props, ButtonProperties());
        append(props, {ChoiceProp("ButtonType", kChoiceButtonType, 0), BoolProp("IsDefPushButton", false)});
        break;
    case ESkinKind::CHECK:
        append(props, ButtonProperties());
        // Check and radio records extend the button list with the checked states. A push button
        // lacks those, and CSkin then treats a missing same-as-normal flag as set.
        append(props, CheckedStateProperties());
        append(props, {ChoiceProp("CheckBoxType", kChoiceCheckBoxType, 0)});
        break;
    case ESkinKind::RADIO:
        append(props, ButtonProperties());
        append(props, CheckedStateProperties());
        append(props, {BoolProp("IsGroup", false)});
        break;
    case ESkinKind::STATIC:
        markUnread(props, {"BackgroundHighlight", "BackgroundSelected"});
        // Only the Highlight and Selected texts are dropped, so a static can still have its own
        // Disabled font and colour.
        markUnread(props, kHighlightSelectedText);
        append(props, StaticProperties());
        break;
    case ESkinKind::EDIT:
        SetDefault(findShared(props, "IsTabStop"), true);
        markUnread(props, {"BkImageResizeMode", "XRepeatPixel", "YRepeatPixel"});
        // With both groups unread, the IsHSameNFont kind of flags stay at their default of true,
        // and CSkin resolves the normal font and colour for the H, S and D states.
        markUnread(props, kHighlightSelectedText);
        markUnread(props, kDisabledText);
        append(props, EditProperties());
        break;
    case ESkinKind::COMBOBOX:
        SetDefault(findShared(props, "IsTabStop"), true);
        markUnread(props, {"XRepeatPixel", "YRepeatPixel"});
        markUnread(props, kHighlightSelectedText);
        markUnread(props, kDisabledText);
        append(props, ComboBoxProperties());
        break;
    case ESkinKind::HTMLCTRL:
        // Ten names keep eleven properties read, because LayoutMode matches two entries. The
        // background, font and colour properties all stay at their defaults.
        readOnly(props, {"Parent", "ID", "Rect", "IsVisible", "IsDisabled", "IsTabStop", "IsClipChildren",
                         "IsClipSiblings", "LayoutMode", "ParentLayoutMargin"});
        append(props, HtmlCtrlProperties());
        break;
    case ESkinKind::WL_PICTURE:
        readOnly(props, {"ID", "Rect", "IsVisible", "LayoutMode", "ParentLayoutMargin", "BkImageResizeMode"});
        append(props, {ImageProp("Image", "RelativePath"), PointProp("ImageResizePoint", 2, 2)});
        break;
    case ESkinKind::DEFAULT_FONT:
    case ESkinKind::FONT:
        // A font resource needs nothing but its ID and the Font property appended below. CSkin
        // fetches that property by the name "Font", and a colour's by "Color", so these names must
        // stay in step.
        readOnly(props, {"ID"});
        append(props, {FontProp("Font")});
        break;
    case ESkinKind::DEFAULT_COLOR:
    case ESkinKind::COLOR:
        readOnly(props, {"ID"});
        append(props, {ColorProp("Color", 0)});
        break;
    default: break;
    }
    return CPropertyRecord(eKind, std::move(props));
}

std::span<const CInlineReference> InlineReferences()
{
    // The first eight pairs name shared properties, while MaskColor comes from windowProperties(),
    // so a record need not hold both names of each pair. Static storage keeps the returned span
    // valid after the call.
    static constexpr CInlineReference kPairs[] = {
        {"FontN", "FontResN"},   {"FontH", "FontResH"},   {"FontS", "FontResS"},
        {"FontD", "FontResD"},   {"ColorN", "ColorResN"}, {"ColorH", "ColorResH"},
        {"ColorS", "ColorResS"}, {"ColorD", "ColorResD"}, {"MaskColor", "MaskColorResID"},
    };
    return kPairs;
}

std::span<const CStyleFamily> StyleFamilies()
{
    // Several kinds listed here have no case in MakeRecord, for example SPIN and TREELIST, so a
    // record made for such a style holds the shared properties alone.
    static constexpr CStyleFamily kFamilies[] = {
        {"PushButtons", ESkinKind::PUSHBUTTON},
        {"CheckBoxes", ESkinKind::CHECK},
        {"RadioButtons", ESkinKind::RADIO},
        {"ComboBoxes", ESkinKind::COMBOBOX},
        {"Statics", ESkinKind::STATIC},
        {"Edits", ESkinKind::EDIT},
        {"Sliders", ESkinKind::SLIDER},
        {"Progresses", ESkinKind::PROGRESS},
        {"Spins", ESkinKind::SPIN},
        {"HotKeys", ESkinKind::HOTKEY},
        {"IPAdresses", ESkinKind::IPADDRESS},
        {"SliderExes", ESkinKind::SLIDEREX},
        {"ListControls", ESkinKind::LISTCTRL},
        {"TreeControls", ESkinKind::TREECTRL},
        {"TreeLists", ESkinKind::TREELIST},
        {"RichEdits", ESkinKind::RICHEDIT},
        {"HtmlControls", ESkinKind::HTMLCTRL},
        {"DateTimes", ESkinKind::DATETIMECTRL},
        {"WaveControls", ESkinKind::WAVECTRL},
        {"Menus", ESkinKind::MENU},
        {"Menubars", ESkinKind::MENUBAR},
        {"Headers", ESkinKind::HEADERCTRL},
        {"HorScrollbars", ESkinKind::HORSCROLLBAR},
        {"VerScrollbars", ESkinKind::VERSCROLLBAR},
        {"WindowlessLine", ESkinKind::WL_LINE},
        {"WindowlessPicture", ESkinKind::WL_PICTURE},
    };
    return kFamilies;
}
