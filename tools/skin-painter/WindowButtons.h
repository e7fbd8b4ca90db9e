#pragma once

#include "Palette.h"

#include <QImage>

enum class EWindowGlyph { Minimize, Close };

// The four state images (Normal, Highlight, Selected, Disabled) of a 20x20
// minimise or close button drawn on the backdrop it sits on; the close button
// turns red under the mouse and while pressed.
QImage paintWindowButtonStrip(const CPalette& palette, const QImage& backdrop, EWindowGlyph glyph);

// The eight state images of the maximise check box: the maximise frame in the
// four unchecked states, the restore symbol in the four checked ones.
QImage paintMaximizeStrip(const CPalette& palette, const QImage& backdrop);
