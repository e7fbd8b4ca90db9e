#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QString>

// Drawing helpers shared by the painters of the skin's bitmaps.

// A transparent canvas, or a copy of a backdrop to draw on.
QImage newCanvas(int nWidth, int nHeight);
QImage newCanvas(const QImage& backdrop);

// The face every text of the bitmaps is set in, at a pixel size.
QFont uiFont(int nPixelSize, QFont::Weight weight = QFont::Normal);

// Throws std::runtime_error unless the face above is installed; without it the
// bitmaps would silently come out in another font.
void requireUiFont();

// An SVG source (a resource path) rendered into a transparent image of the size.
QImage renderSvg(const QString& strPath, int nWidth, int nHeight);

// The state images side by side, left to right.
QImage joinStrip(const QList<QImage>& parts);

// a + (b - a) * t for each channel, alpha included.
QColor mixColors(const QColor& a, const QColor& b, double t);

// The colour with its alpha replaced.
QColor withAlpha(QColor color, double alpha);
