#pragma once

#include <QImage>

// The application's logo, drawn on its place in the main window's title band.
QImage paintLogo(const QImage& mainBackground);

// The application icon: the same mark, large and on a transparent ground,
// nSize pixels square.
QImage paintAppIcon(int nSize = 128);
