#pragma once

#include <QFont>
#include <QFontDatabase>
#include <QString>
#include <QStringList>

#include <cstdint>

// The rules by which a logical-font record becomes a Qt font, one per field
// that Qt has no direct notion of. Each is a function of its inputs and the
// installed fonts, so tests call them directly.

// The largest pixel size and the stretch range Qt accepts.
inline constexpr int kMaxFontPixelSize = 0xFFFF;
inline constexpr int kMinFontStretch = 1;
inline constexpr int kMaxFontStretch = 4000;

// The writing system a character-set code asks the face to write. Codes that
// name no particular script (DEFAULT_CHARSET, OEM_CHARSET, unknown codes) give
// QFontDatabase::Any, which constrains nothing.
QFontDatabase::WritingSystem WritingSystemOfCharSet(std::uint8_t nCharSet);

// Of candidates (families that write eSystem, in the database's order), the
// one a substitute face is taken from: a family whose name carries the
// writing system's regional tag ("JP" for Japanese, "SC" for simplified
// Chinese) comes first, then one whose name fits the style hint (serif,
// monospace, else neither); ties go to the earlier candidate. Empty when there
// are no candidates.
QString PickFamilyForWritingSystem(const QStringList& candidates, QFontDatabase::WritingSystem eSystem,
                                   QFont::StyleHint eHint);

// The family that draws font for eSystem: the family Qt matches for the
// request (the named face when installed, else Qt's own substitute) when it
// writes that system, otherwise the installed family PickFamilyForWritingSystem
// chooses. When no installed family writes it, Qt's match stays.
QString ChooseFontFamily(const QFont& font, QFontDatabase::WritingSystem eSystem);

// The pixel size at which font's ascent plus descent (its cell height) comes
// closest to nCellHeight, found from the metrics at a trial size and checked
// at the sizes beside the scaled one. At least 1, at most kMaxFontPixelSize.
int PixelSizeForCellHeight(const QFont& font, int nCellHeight);

// The stretch (percent) that makes font's average character width nAvgWidth
// pixels, from its width at stretch 100; within kMinFontStretch and
// kMaxFontStretch. 100 when the width cannot be measured.
int StretchForAverageWidth(const QFont& font, int nAvgWidth);
