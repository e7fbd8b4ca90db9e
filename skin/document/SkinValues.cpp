#include "skin/document/SkinValues.h"

#include "skin/document/FontRules.h"

#include <QFontInfo>
#include <QStringList>

#include <algorithm>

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
    const QString face = QString::fromStdString(lf.lfFaceName);
    if (!face.isEmpty())
        font.setFamily(face);
    if (lf.lfHeight < 0)
        font.setPixelSize(
            static_cast<int>(std::min<long long>(-static_cast<long long>(lf.lfHeight), kMaxFontPixelSize)));
    if (lf.lfWeight > 0)
        font.setWeight(static_cast<QFont::Weight>(std::clamp(lf.lfWeight, 1, 1000)));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    // A face that does not write the character set's script gives way to one
    // that does, as the platform's font mapper weighs the character set above
    // the name. The named face stays in the list for what the substitute
    // lacks; where Qt's own match for the name writes the script, the font is
    // left as named.
    const QFontDatabase::WritingSystem eSystem = WritingSystemOfCharSet(lf.lfCharSet);
    if (eSystem != QFontDatabase::Any) {
        const QString family = ChooseFontFamily(font, eSystem);
        if (family != QFontInfo(font).family())
            font.setFamilies(face.isEmpty() ? QStringList{family} : QStringList{family, face});
    }
    // The size and width are measured on the face that draws.
    if (lf.lfHeight > 0)
        font.setPixelSize(PixelSizeForCellHeight(font, lf.lfHeight));
    if (lf.lfWidth != 0)
        font.setStretch(StretchForAverageWidth(font, lf.lfWidth));
    return font;
}
