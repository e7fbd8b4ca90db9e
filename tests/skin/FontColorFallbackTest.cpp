/*
 * Checks which font and colour a loaded skin gives a control in a given state, and what stands in
 * when a name is absent, empty or unmatched. A table pairs control markup with the expected
 * result; the main test joins its rows into one window, loads that skin once and compares each
 * record with the row of the same index. A second test loads a skin without the shared resources
 * to reach the last fallback.
 */
#include "SkinFixture.h"

#include "skin/document/Skin.h"
#include "skin/document/SkinReader.h"

namespace {

// Fonts told apart by their height, colours by their value.
constexpr int kDefaultHeight = -11;
constexpr int kHeightA = -13;
constexpr int kHeightB = -15;
// Colour values in the markup hold red in the lowest byte, as RGB() packs it: RGB(1, 2, 3) is
// 0x00030201, written "#00030201" in the resources below. These constants and that markup must
// change together, as must the heights.
constexpr COLORREF kDefaultColor = RGB(9, 9, 9);
constexpr COLORREF kColorA = RGB(1, 2, 3);
constexpr COLORREF kColorB = RGB(4, 5, 6);

// The font and the colour without an ID are decoys. No row expects -30 or RGB(255, 0, 0), so a
// lookup that matched an empty reference to an empty ID would fail the test.
const char* const kResources = R"(
<Resources>
  <DefaultFont><DEFAULT_FONT><Font Height="-11"/></DEFAULT_FONT></DefaultFont>
  <Fonts>
    <FONT><ID Value="FA"/><Font Height="-13"/></FONT>
    <FONT><ID Value="FB"/><Font Height="-15"/></FONT>
    <FONT><Font Height="-30"/></FONT>
  </Fonts>
  <DefaultColor><DEFAULT_COLOR><Color Value="#00090909"/></DEFAULT_COLOR></DefaultColor>
  <Colors>
    <COLOR><ID Value="CA"/><Color Value="#00030201"/></COLOR>
    <COLOR><ID Value="CB"/><Color Value="#00060504"/></COLOR>
    <COLOR><Color Value="#000000FF"/></COLOR>
  </Colors>
</Resources>)";

// One control and the single state it is queried in; a control to be checked in two states needs
// two rows.
struct Case
{
    const char* name;
    // Used as the element name for both the opening and the closing tag.
    const char* kind;
    // Inserted unescaped into the shared document, so it has to be well-formed XML by itself.
    const char* children;
    ControlState eState;
    int nFontHeight;
    COLORREF crColor;
};

// Row order is the order of the controls in the window. In SameAsNormalByDefault the Highlight
// state names FB and CB but does not switch off the same-as-normal flags, so FA and CA still win:
// height -13 and RGB(1, 2, 3).
const Case kCases[] = {
    {"NothingNamed", "PUSHBUTTON", "", ControlState::Normal, kDefaultHeight, kDefaultColor},
    {"NormalNamed", "PUSHBUTTON", R"(<FontResN Value="FA"/><ColorResN Value="CA"/>)", ControlState::Normal, kHeightA,
     kColorA},
    {"NormalNamesNothing", "PUSHBUTTON", R"(<FontResN Value="NONE"/><ColorResN Value="NONE"/>)", ControlState::Normal,
     kDefaultHeight, kDefaultColor},
    {"NamesAreCaseSensitive", "PUSHBUTTON", R"(<FontResN Value="fa"/><ColorResN Value="ca"/>)", ControlState::Normal,
     kDefaultHeight, kDefaultColor},
    {"SameAsNormalByDefault", "PUSHBUTTON",
     R"(<FontResN Value="FA"/><ColorResN Value="CA"/><FontResH Value="FB"/><ColorResH Value="CB"/>)",
     ControlState::Highlight, kHeightA, kColorA},
    {"OwnStateResources", "PUSHBUTTON",
     R"(<FontResN Value="FA"/><ColorResN Value="CA"/><IsDSameNFont Value="false"/><FontResD Value="FB"/>)"
     R"(<IsDSameNColor Value="false"/><ColorResD Value="CB"/>)",
     ControlState::Disabled, kHeightB, kColorB},
    // An unmatched state font falls back to the default font, an unmatched
    // state colour to the normal colour.
    {"StateNamesNothing", "PUSHBUTTON",
     R"(<FontResN Value="FA"/><ColorResN Value="CA"/><IsDSameNFont Value="false"/><FontResD Value="NONE"/>)"
     R"(<IsDSameNColor Value="false"/><ColorResD Value="NONE"/>)",
     ControlState::Disabled, kDefaultHeight, kColorA},
    {"StateReferenceEmpty", "PUSHBUTTON",
     R"(<FontResN Value="FA"/><ColorResN Value="CA"/><IsSSameNFont Value="false"/><IsSSameNColor Value="false"/>)",
     ControlState::Selected, kDefaultHeight, kColorA},
    {"OtherStatesUntouched", "PUSHBUTTON",
     R"(<FontResN Value="FA"/><IsHSameNFont Value="false"/><FontResH Value="FB"/>)", ControlState::Selected, kHeightA,
     kDefaultColor},
    // A disabled module radio: its own Disabled colour unchecked, but the
    // normal colour when checked, as CheckedDisabled defaults to normal.
    {"RadioDisabledUnchecked", "RADIO",
     R"(<ColorResN Value="CA"/><IsDSameNColor Value="false"/><ColorResD Value="CB"/>)", ControlState::Disabled,
     kDefaultHeight, kColorB},
    {"RadioDisabledChecked", "RADIO", R"(<ColorResN Value="CA"/><IsDSameNColor Value="false"/><ColorResD Value="CB"/>)",
     ControlState::CheckedDisabled, kDefaultHeight, kColorA},
    {"CheckedOwnResources", "CHECK",
     R"(<FontResN Value="FA"/><IsCNSameNFont Value="false"/><FontResCN Value="FB"/>)"
     R"(<IsCNSameNColor Value="false"/><ColorResCN Value="CB"/>)",
     ControlState::CheckedNormal, kHeightB, kColorB},
    {"CheckedNamesNothing", "RADIO",
     R"(<FontResN Value="FA"/><ColorResN Value="CA"/><IsCHSameNFont Value="false"/><FontResCH Value="NONE"/>)"
     R"(<IsCHSameNColor Value="false"/><ColorResCH Value="NONE"/>)",
     ControlState::CheckedHighlight, kDefaultHeight, kColorA},
    // An edit field reads one font and one colour for all states.
    {"EditIgnoresStateResources", "EDIT",
     R"(<FontResN Value="FA"/><ColorResN Value="CA"/><IsDSameNFont Value="false"/><FontResD Value="FB"/>)"
     R"(<IsDSameNColor Value="false"/><ColorResD Value="CB"/>)",
     ControlState::Disabled, kHeightA, kColorA},
    // An empty reference names no resource, not the font and colour without
    // an ID that the resources hold.
    {"EmptyReferencesFallBack", "STATIC", R"(<FontResN Value=""/><ColorResN Value=""/>)", ControlState::Normal,
     kDefaultHeight, kDefaultColor},
    {"EmptyStateReferencesFallBack", "PUSHBUTTON",
     R"(<ColorResN Value="CA"/><IsHSameNFont Value="false"/><FontResH Value=""/>)"
     R"(<IsHSameNColor Value="false"/><ColorResH Value=""/>)",
     ControlState::Highlight, kDefaultHeight, kColorA},
    {"StaticHasNoCheckedStates", "STATIC", R"(<FontResN Value="FB"/><ColorResN Value="CB"/>)",
     ControlState::CheckedDisabled, kHeightB, kColorB},
};

class FontColorFallbackTest : public CSkinFixture
{};

TEST_F(FontColorFallbackTest, ResolvesEachStateByItsFallbacks)
{
    std::string controls;
    for (const Case& c : kCases)
        controls += std::string("<") + c.kind + ">" + c.children + "</" + c.kind + ">";
    PutSkin(SkinWith("<Window><Controls>" + controls + "</Controls></Window>", kResources));
    // A failed load ends the test here, before the loaded skin is dereferenced.
    ASSERT_EQ(Load(), kSkinLoaded);
    const CSkin& skin = *GetLoadedSkin();
    const auto& records = skin.GetWindows()[0].m_controls;
    // Guards the shared index below: a dropped or extra control would pair records with the wrong
    // rows or read past the table.
    ASSERT_EQ(records.size(), std::size(kCases));

    for (size_t i = 0; i < records.size(); ++i) {
        const Case& c = kCases[i];
        // The height alone identifies the font, since each one in the resources has a different
        // height. The row name in the message tells which case failed, and the loop goes on to the
        // others.
        EXPECT_EQ(skin.ResolveFont(records[i], c.eState).lfHeight, c.nFontHeight) << c.name;
        EXPECT_EQ(skin.ResolveColor(records[i], c.eState), c.crColor) << c.name;
    }
}

TEST_F(FontColorFallbackTest, WithoutResourcesTheBuiltInFontAndBlackApply)
{
    // No resources are passed, so FA matches nothing and there is no DEFAULT_FONT or DEFAULT_COLOR
    // to fall back on.
    PutSkin(SkinWith(R"(<Window><Controls><STATIC><FontResN Value="FA"/></STATIC></Controls></Window>)"));
    ASSERT_EQ(Load(), kSkinLoaded);
    const CSkin& skin = *GetLoadedSkin();
    const CPropertyRecord& stat = skin.GetWindows()[0].m_controls[0];
    // The whole font is compared here, not just its height: it must equal a default-constructed
    // one.
    EXPECT_EQ(skin.ResolveFont(stat, ControlState::Normal), CLogFont());
    EXPECT_EQ(skin.ResolveColor(stat, ControlState::Disabled), RGB(0, 0, 0));
}

}  // namespace
