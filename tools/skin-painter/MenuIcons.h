#pragma once

#include "Palette.h"

#include <QImage>
#include <QString>

// The eight 45x45 state images of a module icon: the white symbol of the SVG
// source on a round plate, blue (Normal), light orange (Highlight), orange
// (Selected), grey (Disabled), orange in the four checked states. Outside the
// plate the images hold the kit's transparent colour, magenta; the plate's
// soft edge is blended with the backdrop the icon is shown on.
QImage paintMenuIconStrip(const CPalette& palette, const QImage& backdrop, const QString& strSymbolSvg);
