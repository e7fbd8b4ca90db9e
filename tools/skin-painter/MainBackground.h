#pragma once

#include "Palette.h"

#include <QImage>

// The main window's background: the title band over the module row, the
// window's content colour in the last row (the row the window repeats down).
QImage paintMainBackground(const CPalette& palette);

// The module separator: one column of the module row with a grey line that
// fades out towards its ends.
QImage paintSeparator(const CPalette& palette, const QImage& mainBackground);

// Where the main window's controls sit on its background.
namespace MainLayout {
constexpr int kTitleBandHeight = 28;
constexpr int kModuleRowTop = 28;
constexpr int kModuleRowHeight = 75;
constexpr int kButtonTop = 3;
constexpr int kLogoLeft = 5;
constexpr int kLogoTop = 2;
constexpr int kIconLeft = 17;  // the module icon inside its 80-pixel radio button
constexpr int kIconTop = 34;
}  // namespace MainLayout
