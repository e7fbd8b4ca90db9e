#include "skin/document/FontRules.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The platform's character-set codes.
enum : std::uint8_t {
    ANSI_CHARSET = 0,
    DEFAULT_CHARSET = 1,
    SYMBOL_CHARSET = 2,
    MAC_CHARSET = 77,
    SHIFTJIS_CHARSET = 128,
    HANGUL_CHARSET = 129,
    JOHAB_CHARSET = 130,
    GB2312_CHARSET = 134,
    CHINESEBIG5_CHARSET = 136,
    GREEK_CHARSET = 161,
    TURKISH_CHARSET = 162,
    VIETNAMESE_CHARSET = 163,
    HEBREW_CHARSET = 177,
    ARABIC_CHARSET = 178,
    BALTIC_CHARSET = 186,
    RUSSIAN_CHARSET = 204,
    THAI_CHARSET = 222,
    EASTEUROPE_CHARSET = 238,
    OEM_CHARSET = 255,
};

// The words of a family name, lower case: "Noto Sans CJK JP" is noto, sans,
// cjk, jp.
QStringList nameWords(const QString& family)
{
    static const QRegularExpression kSeparators(QStringLiteral("[\\s_\\-]+"));
    return family.toLower().split(kSeparators, Qt::SkipEmptyParts);
}

// The regional tags the CJK families carry in their names, best first: one
// writing system's characters are drawn differently in each region.
QStringList regionTags(QFontDatabase::WritingSystem eSystem)
{
    switch (eSystem) {
    case QFontDatabase::Japanese: return {"jp", "ja", "japanese"};
    case QFontDatabase::Korean: return {"kr", "ko", "korean"};
    case QFontDatabase::SimplifiedChinese: return {"sc", "cn", "gb", "hans"};
    case QFontDatabase::TraditionalChinese: return {"tc", "tw", "hant", "hk"};
    default: return {};
    }
}

// How well a name carries the writing system's regional tag: the number of
// tags from the match to the end of the list, 0 without a match.
int regionScore(const QStringList& words, const QStringList& tags)
{
    for (qsizetype i = 0; i < tags.size(); ++i)
        if (words.contains(tags[i]))
            return static_cast<int>(tags.size() - i);
    return 0;
}

// 1 when a name fits the style hint: a serif name for a serif hint, a
// monospace name for a monospace hint, a name that is neither otherwise.
int styleScore(const QStringList& words, QFont::StyleHint eHint)
{
    const bool bSerif = words.contains(QLatin1String("serif")) && !words.contains(QLatin1String("sans"));
    const bool bMono = std::any_of(words.begin(), words.end(), [](const QString& word) {
        return word.startsWith(QLatin1String("mono")) || word == QLatin1String("courier");
    });
    switch (eHint) {
    case QFont::Serif: return bSerif ? 1 : 0;
    case QFont::Monospace:
    case QFont::TypeWriter: return bMono ? 1 : 0;
    default: return !bSerif && !bMono ? 1 : 0;
    }
}

int cellHeightAt(QFont font, int nPixelSize)
{
    font.setPixelSize(nPixelSize);
    const QFontMetrics fm(font);
    return fm.ascent() + fm.descent();
}

double averageWidthAt(QFont font, int nStretch)
{
    font.setStretch(nStretch);
    return QFontMetricsF(font).averageCharWidth();
}

int clampStretch(double dStretch)
{
    if (!std::isfinite(dStretch))
        return kMaxFontStretch;
    return static_cast<int>(std::lround(std::clamp<double>(dStretch, kMinFontStretch, kMaxFontStretch)));
}

}  // namespace

QFontDatabase::WritingSystem WritingSystemOfCharSet(std::uint8_t nCharSet)
{
    switch (nCharSet) {
    case ANSI_CHARSET:
    case MAC_CHARSET:
    case TURKISH_CHARSET:
    case BALTIC_CHARSET:
    case EASTEUROPE_CHARSET: return QFontDatabase::Latin;
    case SYMBOL_CHARSET: return QFontDatabase::Symbol;
    case SHIFTJIS_CHARSET: return QFontDatabase::Japanese;
    case HANGUL_CHARSET:
    case JOHAB_CHARSET: return QFontDatabase::Korean;
    case GB2312_CHARSET: return QFontDatabase::SimplifiedChinese;
    case CHINESEBIG5_CHARSET: return QFontDatabase::TraditionalChinese;
    case GREEK_CHARSET: return QFontDatabase::Greek;
    case VIETNAMESE_CHARSET: return QFontDatabase::Vietnamese;
    case HEBREW_CHARSET: return QFontDatabase::Hebrew;
    case ARABIC_CHARSET: return QFontDatabase::Arabic;
    case RUSSIAN_CHARSET: return QFontDatabase::Cyrillic;
    case THAI_CHARSET: return QFontDatabase::Thai;
    case DEFAULT_CHARSET:
    case OEM_CHARSET:
    default: return QFontDatabase::Any;
    }
}

QString PickFamilyForWritingSystem(const QStringList& candidates, QFontDatabase::WritingSystem eSystem,
                                   QFont::StyleHint eHint)
{
    const QStringList tags = regionTags(eSystem);
    QString best;
    int nBest = -1;
    for (const QString& family : candidates) {
        const QStringList words = nameWords(family);
        // The region outweighs the style: a serif face of the right region
        // beats a sans-serif face of another.
        const int nScore = regionScore(words, tags) * 2 + styleScore(words, eHint);
        if (nScore > nBest) {
            nBest = nScore;
            best = family;
        }
    }
    return best;
}

QString ChooseFontFamily(const QFont& font, QFontDatabase::WritingSystem eSystem)
{
    const QString matched = QFontInfo(font).family();
    if (eSystem == QFontDatabase::Any || QFontDatabase::writingSystems(matched).contains(eSystem))
        return matched;
    const QString picked = PickFamilyForWritingSystem(QFontDatabase::families(eSystem), eSystem, font.styleHint());
    return picked.isEmpty() ? matched : picked;
}

int PixelSizeForCellHeight(const QFont& font, int nCellHeight)
{
    const int nTarget = std::clamp(nCellHeight, 1, kMaxFontPixelSize);
    // The cell grows in proportion to the size; a large trial size keeps the
    // rounding of the metrics out of the ratio.
    constexpr int kTrialSize = 256;
    QFont trial = font;
    trial.setPixelSize(kTrialSize);
    const QFontMetricsF fm(trial);
    const double dRatio = (fm.ascent() + fm.descent()) / kTrialSize;
    if (!(dRatio > 0))
        return nTarget;
    int nSize = static_cast<int>(std::lround(std::clamp(nTarget / dRatio, 1.0, double(kMaxFontPixelSize))));
    // Hinting rounds each size's metrics on its own, so the sizes beside the
    // scaled one may come closer; walk while they do (a tie goes to the
    // smaller cell).
    int nCell = cellHeightAt(font, nSize);
    for (int nTries = 0; nTries < 8 && nCell != nTarget; ++nTries) {
        const int nNext = std::clamp(nSize + (nCell < nTarget ? 1 : -1), 1, kMaxFontPixelSize);
        if (nNext == nSize)
            break;
        const int nNextCell = cellHeightAt(font, nNext);
        const int nDistance = std::abs(nCell - nTarget);
        const int nNextDistance = std::abs(nNextCell - nTarget);
        if (nNextDistance > nDistance || (nNextDistance == nDistance && nNextCell > nCell))
            break;
        nSize = nNext;
        nCell = nNextCell;
    }
    return nSize;
}

int StretchForAverageWidth(const QFont& font, int nAvgWidth)
{
    const double dTarget = std::fabs(static_cast<double>(nAvgWidth));
    const double dNatural = averageWidthAt(font, 100);
    if (!(dNatural > 0) || !(dTarget > 0))
        return 100;
    int nStretch = clampStretch(100.0 * dTarget / dNatural);
    // A stretch may pick a condensed or expanded face of the family instead of
    // scaling the normal one; measure once more and correct for it.
    const double dGot = averageWidthAt(font, nStretch);
    if (dGot > 0 && std::fabs(dGot - dTarget) >= 0.5)
        nStretch = clampStretch(nStretch * dTarget / dGot);
    return nStretch;
}
