#pragma once

#include <QColor>
#include <QFont>
#include <QRect>

#include <cstdint>
#include <string>

// The value types a skin's properties hold. Rectangles, margins, colours and
// fonts keep the layout of the desktop platform's own records, in which skins
// are written, and convert to Qt types where they are drawn.

// A colour laid out 0x00BBGGRR: red in the low byte.
using COLORREF = std::uint32_t;

constexpr COLORREF RGB(int r, int g, int b)
{
    return COLORREF(r & 0xFF) | (COLORREF(g & 0xFF) << 8) | (COLORREF(b & 0xFF) << 16);
}
constexpr int GetRValue(COLORREF cr)
{
    return int(cr & 0xFF);
}
constexpr int GetGValue(COLORREF cr)
{
    return int((cr >> 8) & 0xFF);
}
constexpr int GetBValue(COLORREF cr)
{
    return int((cr >> 16) & 0xFF);
}

// The colour as Qt draws it; the unused high byte is ignored.
QColor ToQColor(COLORREF cr);

// A rectangle by its edges; right and bottom are exclusive, so the width is
// right - left. A skin may hold a rectangle whose right lies left of its left
// (a Location without a Size); it is kept as written.
struct CSkinRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    QRect ToQRect() const { return QRect(left, top, Width(), Height()); }
    bool operator==(const CSkinRect&) const = default;
};

// The platform's logical-font record, field by field. The face name holds at
// most 31 characters.
struct CLogFont
{
    int lfHeight = -12;     // negative: em height in pixels; positive: cell height; 0: a default size
    int lfWidth = 0;        // average character width in pixels; 0: the face's own for the height
    int lfEscapement = 0;   // the base line's angle, tenths of a degree counter-clockwise
    int lfOrientation = 0;  // each character's angle; follows the escapement when drawn
    int lfWeight = 400;     // 400 normal, 700 bold; 0 the normal weight
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = 0;  // the script the face must write (WritingSystemOfCharSet)
    std::uint8_t lfOutPrecision = 3;
    std::uint8_t lfClipPrecision = 2;
    std::uint8_t lfQuality = 1;
    std::uint8_t lfPitchAndFamily = 34;
    std::string lfFaceName = "Tahoma";  // UTF-8

    bool operator==(const CLogFont&) const = default;
};

inline constexpr int kMaxFaceNameChars = 31;

// The font as Qt draws it, by the platform's rules for logical fonts
// (skin/document/FontRules): a negative height is the em height in pixels, a
// positive one the cell height (ascent plus descent), 0 Qt's default size; a
// non-zero width is the average character width, reached by stretching the
// face; the character set picks a face that writes its script when the named
// one does not; weight, italic, underline and strike-out as written. When the
// face is not installed (Tahoma on most Linux systems) Qt picks a similar one;
// the family bits of lfPitchAndFamily steer it to a sans-serif, serif or
// fixed-pitch face. The escapement is not part of a QFont: whoever draws with
// the font rotates the text (DrawCaption). The orientation, the angle of each
// character, has no effect of its own: in the platform's default graphics
// mode characters follow the escapement.
QFont ToQFont(const CLogFont& lf);

// An identifier as a skin writes it: its name, and the number the identifier
// header gives that name (0 when the header does not define it).
struct CSkinId
{
    std::string strName;
    int nNumber = 0;

    bool operator==(const CSkinId&) const = default;
};
