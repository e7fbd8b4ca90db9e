#pragma once

#include <array>
#include <string_view>

// The kind of every window, control, resource and style of a skin. A control
// element's name is its kind name; the numbers are those the skin tools use.
enum class ESkinKind : int {
    ARROW = 0,
    PUSHBUTTON,
    CHECK,
    RADIO,
    COMBOBOX,
    STATIC,
    EDIT,
    SLIDER,
    PROGRESS,
    SPIN,
    HOTKEY,
    IPADDRESS,
    SLIDEREX,
    LISTCTRL,
    TREECTRL,
    SCROLLBAR,
    SCROLLBAREX,
    TREELIST,
    THUMBNAIL,
    RICHEDIT,
    HTMLCTRL,  // 20
    DATETIMECTRL,
    WAVECTRL,
    MENU,
    MENUBAR,
    HEADERCTRL,
    HORSCROLLBAR,
    VERSCROLLBAR,
    WL_RECTCTRL,  // 28, the first windowless kind
    WL_SPLITTER,
    WL_LINE,
    WL_TEXT,
    WL_PICTURE,  // 32
    WL_BUTTON,
    TWMGR,
    DOCKPANEL,
    UGRIDPANEL,  // 36, the last windowless kind
    UIWND,       // 37, a window
    DEFAULT_FONT,
    FONT,  // 39
    DEFAULT_COLOR,
    COLOR,             // 41
    STYLE_PUSHBUTTON,  // 42
    STYLE_CHECK,
    STYLE_RADIO,
    STYLE_COMBOBOX,
    STYLE_STATIC,
    STYLE_EDIT,
    STYLE_SLIDER,
    STYLE_PROGRESS,
    STYLE_SPIN,
    STYLE_HOTKEY,
    STYLE_IPADDRESS,
    STYLE_SLIDEREX,
    STYLE_LISTCTRL,
    STYLE_TREECTRL,
    STYLE_TREELIST,
    STYLE_RICHEDIT,
    STYLE_HTMLCTRL,
    STYLE_DATETIMECTRL,
    STYLE_WAVECTRL,
    STYLE_MENU,
    STYLE_MENUBAR,
    STYLE_HEADERCTRL,
    STYLE_HORSCROLLBAR,
    STYLE_VERSCROLLBAR,  // 65
    STYLE_WL_LINE,       // 66
    STYLE_WL_PICTURE,    // 67
};

inline constexpr int kSkinKindCount = 68;

// clang-format off
inline constexpr std::array<std::string_view, kSkinKindCount> kSkinKindNames = {
    "ARROW",          "PUSHBUTTON",      "CHECK",           "RADIO",          "COMBOBOX",
    "STATIC",         "EDIT",            "SLIDER",          "PROGRESS",       "SPIN",
    "HOTKEY",         "IPADDRESS",       "SLIDEREX",        "LISTCTRL",       "TREECTRL",
    "SCROLLBAR",      "SCROLLBAREX",     "TREELIST",        "THUMBNAIL",      "RICHEDIT",
    "HTMLCTRL",       "DATETIMECTRL",    "WAVECTRL",        "MENU",           "MENUBAR",
    "HEADERCTRL",     "HORSCROLLBAR",    "VERSCROLLBAR",    "WL_RECTCTRL",    "WL_SPLITTER",
    "WL_LINE",        "WL_TEXT",         "WL_PICTURE",      "WL_BUTTON",      "TWMGR",
    "DOCKPANEL",      "UGRIDPANEL",      "UIWND",           "DEFAULT_FONT",   "FONT",
    "DEFAULT_COLOR",  "COLOR",           "STYLE_PUSHBUTTON", "STYLE_CHECK",   "STYLE_RADIO",
    "STYLE_COMBOBOX", "STYLE_STATIC",    "STYLE_EDIT",      "STYLE_SLIDER",   "STYLE_PROGRESS",
    "STYLE_SPIN",     "STYLE_HOTKEY",    "STYLE_IPADDRESS", "STYLE_SLIDEREX", "STYLE_LISTCTRL",
    "STYLE_TREECTRL", "STYLE_TREELIST",  "STYLE_RICHEDIT",  "STYLE_HTMLCTRL", "STYLE_DATETIMECTRL",
    "STYLE_WAVECTRL", "STYLE_MENU",      "STYLE_MENUBAR",   "STYLE_HEADERCTRL", "STYLE_HORSCROLLBAR",
    "STYLE_VERSCROLLBAR", "STYLE_WL_LINE", "STYLE_WL_PICTURE",
};
// clang-format on

// The kind an element name stands for, compared exactly; any other name counts
// as kind 0.
constexpr ESkinKind SkinKindFromName(std::string_view name)
{
    for (int i = 0; i < kSkinKindCount; ++i)
        if (kSkinKindNames[i] == name)
            return static_cast<ESkinKind>(i);
    return ESkinKind::ARROW;
}

constexpr std::string_view SkinKindName(ESkinKind eKind)
{
    const int n = static_cast<int>(eKind);
    return n >= 0 && n < kSkinKindCount ? kSkinKindNames[n] : std::string_view();
}

// Windowless controls have no window of their own; their window draws them.
constexpr bool IsWindowlessKind(ESkinKind eKind)
{
    return eKind >= ESkinKind::WL_RECTCTRL && eKind <= ESkinKind::UGRIDPANEL;
}
