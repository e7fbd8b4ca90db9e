/*
 * Answers lookups on a loaded skin: windows, fonts, colours, styles and images. Controls refer to
 * fonts and colours by ID, and the Resolve methods turn a record and a state into a concrete
 * value, falling back to the normal state or the skin's defaults. The Intern methods add resources
 * for values that have no ID yet, and images are cached on first use.
 */
#include "skin/document/Skin.h"

#include "skin/document/PropertyTables.h"
#include "skin/document/SkinImages.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace {

// A linear search in which the first match wins. The pointer leads into the vector and is valid
// only until the vector grows.
const CPropertyRecord* findResource(const std::vector<CPropertyRecord>& resources, std::string_view id)
{
    for (const CPropertyRecord& resource : resources)
        if (resource.GetIDName() == id)
            return &resource;
    return nullptr;
}

// The letters by which a state's properties are named: FontResN, IsHSameNFont,
// ColorResCD and so on.
std::string_view stateSuffix(ControlState eState)
{
    static constexpr std::string_view kSuffixes[] = {"N", "H", "S", "D", "CN", "CH", "CS", "CD"};
    // The value of the state is the index, so the table must follow the order of the ControlState
    // enumerators. A value outside 0 to 7 falls back to "N".
    const int n = static_cast<int>(eState);
    return n >= 0 && n < 8 ? kSuffixes[n] : kSuffixes[0];
}

// A same-as-normal flag that the record does not have counts as set: such a
// kind has one font and one colour for all states.
bool sameAsNormal(const CPropertyRecord& record, std::string_view flag)
{
    const CProperty* prop = record.Find(flag);
    return !prop || record.GetBool(flag);
}

// Generated IDs are the prefix and a running number, skipping any ID the
// resources already use.
std::string generateResourceID(std::string_view prefix, const std::vector<CPropertyRecord>& resources, int& nCounter)
{
    std::string id;
    // The counter rises before each try and is kept by the caller, so numbers are not handed out
    // again. With the counter at 2 and number 3 already taken, the result ends in 4 and the
    // counter stays at 4.
    do
        id = std::string(prefix) + std::to_string(++nCounter);
    while (findResource(resources, id));
    return id;
}

}  // namespace

CSkin::CSkin(std::string strSkinName, std::string strHeaderName, std::string strResourceType)
    : m_strSkinName(std::move(strSkinName)), m_strHeaderName(std::move(strHeaderName)),
      m_strResourceType(std::move(strResourceType)), m_defaultFont(MakeRecord(ESkinKind::DEFAULT_FONT)),
      m_defaultColor(MakeRecord(ESkinKind::DEFAULT_COLOR))
{}

const CSkinWindowDesc* CSkin::FindWindow(std::string_view idName) const
{
    // Without this test an empty name would match the first window that has no ID.
    if (idName.empty())
        return nullptr;
    for (const CSkinWindowDesc& window : m_windows)
        if (window.m_record.GetIDName() == idName)
            return &window;
    return nullptr;
}

const CSkinWindowDesc* CSkin::FindWindowByNumber(int nID) const
{
    return FindWindow(NameFromId(nID));
}

const CLogFont& CSkin::GetDefaultFont() const
{
    return m_defaultFont.GetFont("Font");
}

COLORREF CSkin::GetDefaultColor() const
{
    return m_defaultColor.GetColorRef("Color");
}

// The pointer leads into m_fonts, so it must not be held across InternFont, which may reallocate
// that vector.
const CLogFont* CSkin::FindFont(std::string_view id) const
{
    // An empty reference names nothing, not a resource that lacks an ID.
    if (id.empty())
        return nullptr;
    const CPropertyRecord* font = findResource(m_fonts, id);
    return font ? &font->GetFont("Font") : nullptr;
}

std::optional<COLORREF> CSkin::FindColor(std::string_view id) const
{
    if (id.empty())
        return std::nullopt;
    const CPropertyRecord* color = findResource(m_colors, id);
    if (!color)
        return std::nullopt;
    return color->GetColorRef("Color");
}

const CLogFont& CSkin::ResolveFont(const CPropertyRecord& record, ControlState eState) const
{
    const std::string suffix(stateSuffix(eState));
    if (eState != ControlState::Normal && sameAsNormal(record, "Is" + suffix + "SameNFont"))
        return ResolveFont(record, ControlState::Normal);
    // A state with its own font whose reference is empty or unknown gets the skin's default font
    // directly, without trying FontResN. ResolveColor differs here.
    const CLogFont* font = FindFont(record.GetText("FontRes" + suffix));
    return font ? *font : GetDefaultFont();
}

COLORREF CSkin::ResolveColor(const CPropertyRecord& record, ControlState eState) const
{
    const std::string suffix(stateSuffix(eState));
    if (eState == ControlState::Normal)
        return FindColor(record.GetText("ColorResN")).value_or(GetDefaultColor());
    if (sameAsNormal(record, "Is" + suffix + "SameNColor"))
        return ResolveColor(record, ControlState::Normal);
    // An unknown colour reference falls back to the normal state's colour first, and through that
    // to the default colour.
    if (const auto color = FindColor(record.GetText("ColorRes" + suffix)))
        return *color;
    return ResolveColor(record, ControlState::Normal);
}

const std::vector<CPropertyRecord>& CSkin::GetStyles(ESkinKind eFamily) const
{
    // A static empty list, so that a reference can be returned for a family without styles.
    static const std::vector<CPropertyRecord> kNone;
    auto it = m_styles.find(eFamily);
    return it == m_styles.end() ? kNone : it->second;
}

QImage CSkin::LoadImage(std::string_view fileName) const
{
    if (fileName.empty())
        return {};
    // The resource type is part of the key, so equal names under different types do not share an
    // entry.
    const std::string key =
        ImageResourceName(fileName) + '/' + std::string(ImageResourceType(fileName, m_strResourceType));
    auto it = m_images.find(key);
    // Whatever LoadSkinImage returns is stored, a null image included, so a failed load is not
    // tried again.
    if (it == m_images.end())
        it = m_images.emplace(key, LoadSkinImage(fileName, m_strResourceType)).first;
    return it->second;
}

QImage CSkin::LoadControlImage(std::string_view fileName) const
{
    const QImage image = LoadImage(fileName);
    const QScreen* pScreen = QGuiApplication::primaryScreen();
    if (image.isNull() || !pScreen)
        return image;
    // The cache holds the unscaled image, and scaling is done on each call from the skin's own DPI
    // to that of the primary screen. Without a screen the image is returned as it is.
    return RescaleForDpi(image, static_cast<int>(std::lround(pScreen->logicalDotsPerInchX())),
                         static_cast<int>(std::lround(pScreen->logicalDotsPerInchY())), m_nLogPixelsX, m_nLogPixelsY);
}

std::string CSkin::InternFont(const CLogFont& lf)
{
    // Fonts without an ID are passed over, because the result must work as a reference and
    // FindFont finds nothing for an empty one.
    for (const CPropertyRecord& font : m_fonts)
        if (!font.GetIDName().empty() && font.GetFont("Font") == lf)
            return font.GetIDName();
    CPropertyRecord font = MakeRecord(ESkinKind::FONT);
    // The ID is chosen against the fonts already in the list, so this must come before the
    // push_back.
    std::string id = generateResourceID("IDR_FONT_INLINE_", m_fonts, m_nGeneratedFonts);
    font.SetValue("ID", "Value", CSkinId{id, m_idHeader.NumberOf(id)});
    font.SetValue("Font", {}, lf);
    m_fonts.push_back(std::move(font));
    return id;
}

std::string CSkin::InternColor(COLORREF cr)
{
    // Equal colours share one resource: interning the same value twice returns the same ID and
    // adds only one record.
    for (const CPropertyRecord& color : m_colors)
        if (!color.GetIDName().empty() && color.GetColorRef("Color") == cr)
            return color.GetIDName();
    CPropertyRecord color = MakeRecord(ESkinKind::COLOR);
    std::string id = generateResourceID("IDR_COLOR_INLINE_", m_colors, m_nGeneratedColors);
    color.SetValue("ID", "Value", CSkinId{id, m_idHeader.NumberOf(id)});
    color.SetValue("Color", "Value", cr);
    m_colors.push_back(std::move(color));
    return id;
}
