#pragma once

#include "skin/document/ControlState.h"
#include "skin/document/IdHeader.h"
#include "skin/document/PropertyRecord.h"
#include "skin/document/SkinWindowDesc.h"

#include <QImage>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A loaded skin: the identifier header, the window descriptions with their
// controls, the fonts and colours, the styles, and the values of the
// Configuration, Version and DPI elements. Images are read from the resources
// when they are asked for.
class CSkin
{
public:
    CSkin(std::string strSkinName, std::string strHeaderName, std::string strResourceType);

    // The three names the skin was loaded with; images other than bitmaps are
    // found under the resource type.
    const std::string& GetSkinName() const { return m_strSkinName; }
    const std::string& GetHeaderName() const { return m_strHeaderName; }
    const std::string& GetResourceType() const { return m_strResourceType; }

    // Identifier name to number (0 when undefined) and number to name (empty
    // when undefined), from the identifier header.
    const CIdHeader& GetIdHeader() const { return m_idHeader; }
    int IdFromName(std::string_view name) const { return m_idHeader.NumberOf(name); }
    const std::string& NameFromId(int nID) const { return m_idHeader.NameOf(nID); }

    const std::string& GetOpenProgram() const { return m_strOpenProgram; }
    int GetVersion() const { return m_nVersion; }
    int GetBuild() const { return m_nBuild; }
    int GetChangeList() const { return m_nChangeList; }
    // The resolution the skin was drawn for; -1 while no DPI element gave one.
    int GetLogPixelsX() const { return m_nLogPixelsX; }
    int GetLogPixelsY() const { return m_nLogPixelsY; }

    // The windows in document order, and the one whose ID text equals a name
    // exactly (nullptr for none, and for an empty name).
    const std::vector<CSkinWindowDesc>& GetWindows() const { return m_windows; }
    const CSkinWindowDesc* FindWindow(std::string_view idName) const;
    // The window named by an identifier number through the header.
    const CSkinWindowDesc* FindWindowByNumber(int nID) const;

    // Fonts and colours: the defaults, the resources in document order, and a
    // resource found by its ID text (exact comparison, first match).
    const CLogFont& GetDefaultFont() const;
    COLORREF GetDefaultColor() const;
    const std::vector<CPropertyRecord>& GetFonts() const { return m_fonts; }
    const std::vector<CPropertyRecord>& GetColors() const { return m_colors; }
    const CLogFont* FindFont(std::string_view id) const;
    std::optional<COLORREF> FindColor(std::string_view id) const;

    // A control's font and text colour in a state. Normal: the FONT named by
    // FontResN, else the default font; the COLOR named by ColorResN, else the
    // default colour. Any other state: the normal one while its same-as-normal
    // flag (IsHSameNFont, IsCDSameNColor, ...) is true or missing from the
    // record; otherwise the resource its own reference names (FontResH,
    // ColorResCD, ...), falling back to the default font for a font and to the
    // normal colour for a colour.
    const CLogFont& ResolveFont(const CPropertyRecord& record, ControlState eState) const;
    COLORREF ResolveColor(const CPropertyRecord& record, ControlState eState) const;

    // The styles of a control family (PUSHBUTTON for the PushButtons
    // container, and so on), in document order; empty for other kinds.
    const std::vector<CPropertyRecord>& GetStyles(ESkinKind eFamily) const;

    // An image the skin names, decoded from the resources; null when missing.
    QImage LoadImage(std::string_view fileName) const;
    // A control image: as LoadImage, then adapted to the screen's resolution
    // when it differs from the skin's DPI values.
    QImage LoadControlImage(std::string_view fileName) const;

private:
    friend class CSkinReader;

    // The ID of a FONT resource with this record, or of a COLOR resource with
    // this value, added under a generated ID when there is none.
    std::string InternFont(const CLogFont& lf);
    std::string InternColor(COLORREF cr);

    std::string m_strSkinName;
    std::string m_strHeaderName;
    std::string m_strResourceType;
    CIdHeader m_idHeader;

    std::string m_strOpenProgram;
    int m_nVersion = 0;
    int m_nBuild = 0;
    int m_nChangeList = 0;
    int m_nLogPixelsX = -1;
    int m_nLogPixelsY = -1;

    std::vector<CSkinWindowDesc> m_windows;
    CPropertyRecord m_defaultFont;
    CPropertyRecord m_defaultColor;
    std::vector<CPropertyRecord> m_fonts;
    std::vector<CPropertyRecord> m_colors;
    int m_nGeneratedFonts = 0;
    int m_nGeneratedColors = 0;
    std::map<ESkinKind, std::vector<CPropertyRecord>> m_styles;

    mutable std::map<std::string, QImage> m_images;  // by resource name
};

// The skin that LoadSkinFromResources loaded; nullptr before a successful load
// and after ReleaseSkin.
const CSkin* GetLoadedSkin();
