#include "skin/document/SkinValues.h"

#include <algorithm>
#include <cstdlib>

namespace {
// The family bits of a logical font's pitch-and-family byte.
constexpr int FF_ROMAN = 0x10;
constexpr int FF_SWISS = 0x20;
constexpr int FF_MODERN = 0x30;
constexpr int FF_SCRIPT = 0x40;
constexpr int FF_DECORATIVE = 0x50;

QFont::StyleHint styleHintFor(std::uint8_t nPitchAndFamily)
{
    switch (nPitchAndFamily & 0xF0) {
    case FF_ROMAN: return QFont::Serif;
    case FF_MODERN: return QFont::Monospace;
    case FF_SCRIPT: return QFont::Cursive;
    case FF_DECORATIVE: return QFont::Decorative;
    case FF_SWISS:
    default: return QFont::SansSerif;
    }
}
}  // namespace

QColor ToQColor(COLORREF cr)
{
    return QColor(GetRValue(cr), GetGValue(cr), GetBValue(cr));
}

QFont ToQFont(const CLogFont& lf)
{
    QFont font;
    font.setStyleHint(styleHintFor(lf.lfPitchAndFamily));
    if (!lf.lfFaceName.empty())
        font.setFamily(QString::fromStdString(lf.lfFaceName));
    // Both signs give a pixel height: the em height when negative, the cell
    // height when positive, which Qt has no separate notion of.
    if (lf.lfHeight != 0)
        font.setPixelSize(static_cast<int>(std::min<long long>(std::llabs(lf.lfHeight), 0xFFFF)));
    if (lf.lfWeight > 0)
        font.setWeight(static_cast<QFont::Weight>(std::clamp(lf.lfWeight, 1, 1000)));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    return font;
}
