/*
 * Builds the property lists that button, static, edit, combo box and HTML controls add to the
 * properties all kinds share. Each function takes no input and returns a fresh vector, every entry
 * made by a PropertyBuilders function that fixes its element, attribute, encoding and default. A
 * CPropertyRecord later holds such entries and searches them from the front by exact name, so both
 * the spelling and the order of entries matter. An element listed twice holds two attributes, and
 * a lookup that names no attribute gets the first of them.
 */
#include "skin/document/ControlProperties.h"

#include "skin/document/ChoiceSets.h"
#include "skin/document/PropertyBuilders.h"

using namespace PropertyBuilders;

// The margin element here is TextMarginN, while static and edit controls use TextMargin; asking a
// button for TextMargin gives zero margins.
std::vector<CProperty> ButtonProperties()
{
    // ToolTip appears twice: Enable holds a bool and comes first, ToolTip holds the text.
    // GetText("ToolTip") without an attribute meets the bool and returns an empty string, so
    // readers of the text must name the attribute. TextAlignment and ForegroundAlignMode are
    // likewise split into Horizontal and Vertical.
    return {
        BoolProp("IsR2LReadOrder", false),
        BoolProp("IsMultiline", false),
        BoolProp("IsEndEllipsis", false),
        TextProp("Caption"),
        TextProp("Tag"),
        ImageProp("MaskBitmap", "RelativePath"),
        BoolProp("ToolTip", false, "Enable"),
        TextProp("ToolTip", "ToolTip"),
        ChoiceProp("TextAlignment", kChoiceTextAlignHorizontal, 0, "Horizontal"),
        ChoiceProp("TextAlignment", kChoiceTextAlignVertical, 0, "Vertical"),
        MarginProp("TextMarginN"),
        BoolProp("IsSpecifyForegroundImages", false),
        BoolProp("IsCombineForegroundImages", false),
        ImageProp("ForeGroundCombine", "Value"),
        ImageProp("ForegroundNormal", "Value"),
        ImageProp("ForegroundHighlight", "Value"),
        ImageProp("ForegroundSelected", "Value"),
        ImageProp("ForegroundDisabled", "Value"),
        ChoiceProp("ForegroundAlignMode", kChoiceForegroundHorizontal, 0, "Horizontal"),
        ChoiceProp("ForegroundAlignMode", kChoiceForegroundVertical, 0, "Vertical"),
        MarginProp("ForegroundMargin"),
    };
}

// Meant to be joined to ButtonProperties, with which it shares no element name, so neither list
// hides an entry of the other.
std::vector<CProperty> CheckedStateProperties()
{
    // The flags start true and the font and colour references start empty. The foreground images
    // here sit in RelativePath, whereas those in ButtonProperties sit in Value, so a lookup that
    // names the attribute must use the right one.
    return {
        ImageProp("BackgroundCheckedNormal", "RelativePath"),
        ImageProp("BackgroundCheckedHighlight", "RelativePath"),
        ImageProp("BackgroundCheckedSelected", "RelativePath"),
        ImageProp("BackgroundCheckedDisabled", "RelativePath"),
        ImageProp("ForegroundCheckedNormal", "RelativePath"),
        ImageProp("ForegroundCheckedHighlight", "RelativePath"),
        ImageProp("ForegroundCheckedSelected", "RelativePath"),
        ImageProp("ForegroundCheckedDisabled", "RelativePath"),
        BoolProp("IsCNSameNFont", true),
        BoolProp("IsCHSameNFont", true),
        BoolProp("IsCSSameNFont", true),
        BoolProp("IsCDSameNFont", true),
        FontRefProp("FontResCN"),
        FontRefProp("FontResCH"),
        FontRefProp("FontResCS"),
        FontRefProp("FontResCD"),
        BoolProp("IsCNSameNColor", true),
        BoolProp("IsCHSameNColor", true),
        BoolProp("IsCSSameNColor", true),
        BoolProp("IsCDSameNColor", true),
        ColorRefProp("ColorResCN"),
        ColorRefProp("ColorResCH"),
        ColorRefProp("ColorResCS"),
        ColorRefProp("ColorResCD"),
    };
}

// Differs from the button list in defaults as well as entries: vertical TextAlignment starts at
// choice 3 and horizontal ForegroundAlignMode at 1, where buttons start both at 0.
std::vector<CProperty> StaticProperties()
{
    // Of the single-state foreground images only the normal and disabled ones are listed; asking
    // for ForegroundHighlight gives an empty name.
    return {
        TextProp("Caption"),
        BoolProp("Nowrap", true),
        BoolProp("IsPathEllipsis", false),
        BoolProp("IsEndEllipsis", false),
        BoolProp("IsR2LReadOrder", false),
        ChoiceProp("TextAlignment", kChoiceTextAlignHorizontal, 0, "Horizontal"),
        ChoiceProp("TextAlignment", kChoiceTextAlignVertical, 3, "Vertical"),
        MarginProp("TextMargin"),
        BoolProp("IsSpecifyForegroundImages", false),
        BoolProp("IsCombineForegroundImages", false),
        ImageProp("ForeGroundCombine", "Value"),
        ImageProp("ForegroundNormal", "Value"),
        ImageProp("ForegroundDisabled", "Value"),
        ChoiceProp("ForegroundAlignMode", kChoiceForegroundHorizontal, 1, "Horizontal"),
        ChoiceProp("ForegroundAlignMode", kChoiceForegroundVertical, 0, "Vertical"),
        MarginProp("ForegroundMargin"),
        BoolProp("ToolTip", false, "Enable"),
        TextProp("ToolTip", "ToolTip"),
    };
}

std::vector<CProperty> EditProperties()
{
    // IsAutoHScroll is the one flag that starts true. TextAlignment has no Vertical entry, so
    // GetChoice for it returns 0.
    return {
        BoolProp("IsPassword", false),
        BoolProp("IsReadOnly", false),
        BoolProp("IsNumber", false),
        BoolProp("IsUpperCase", false),
        BoolProp("IsLowerCase", false),
        BoolProp("IsMultiline", false),
        BoolProp("IsWantReturn", false),
        BoolProp("IsAutoHScroll", true),
        BoolProp("IsAutoVScroll", false),
        BoolProp("IsHScroll", false),
        BoolProp("IsVScroll", false),
        BoolProp("IsDisableNoScroll", false),
        BoolProp("IsR2LReadOrder", false),
        TextProp("Tag"),
        ChoiceProp("TextAlignment", kChoiceTextAlignHorizontal, 0, "Horizontal"),
        MarginProp("TextMargin"),
    };
}

// TextAlignment means something else here than in the other lists: two integer offsets, not
// choices, so GetChoiceName returns an empty name for it.
std::vector<CProperty> ComboBoxProperties()
{
    // The attribute is IntProp's last parameter, so the full int range is spelled out just to
    // reach it. GetInt("TextAlignment") without an attribute reads HorOffset.
    return {
        ChoiceProp("ComboStyle", kChoiceComboStyle, 2),
        BoolProp("IsVScroll", true),
        BoolProp("IsAutoHScroll", true),
        BoolProp("IsDisableNoScroll", false),
        BoolProp("IsSort", false),
        BoolProp("IsUpperCase", false),
        BoolProp("IsLowerCase", false),
        IntProp("TextAlignment", 3, INT_MIN, INT_MAX, "HorOffset"),
        IntProp("TextAlignment", 3, INT_MIN, INT_MAX, "VerOffset"),
        IntProp("DropListItemHeight", 24),
        IntProp("DropListHeight", 80),
        IntProp("ButtonWidth", 16),
        TextProp("Tag"),
    };
}

std::vector<CProperty> HtmlCtrlProperties()
{
    // The flags start false, which is also what GetBool returns for a record that lacks them.
    return {
        BoolProp("IsHideBorder", false),
        BoolProp("IsHideScrollBar", false),
        BoolProp("IsHideContextMenu", false),
        // An absent StartPage navigates nowhere, like an empty one.
        TextProp("StartPage"),
    };
}
