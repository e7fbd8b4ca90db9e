#pragma once

#include "Palette.h"

#include <QImage>
#include <QString>

// The login window's controls, each drawn on the part of the login background
// it covers. State order: Normal, Highlight, Selected, Disabled, then for the
// check box the same four checked.

// A 172x19 text field; with a drop-down arrow at its right end for the combo boxes.
QImage paintFieldStrip(const CPalette& palette, const QImage& backdrop, bool bDropArrow);

// The 20x18 remember-password box: white, with a black tick when checked.
QImage paintCheckStrip(const CPalette& palette, const QImage& backdrop);

// A 96x20 rounded button with its label; the primary one is the brighter.
QImage paintButtonStrip(const CPalette& palette, const QImage& backdrop, const QString& strLabel, bool bPrimary);
