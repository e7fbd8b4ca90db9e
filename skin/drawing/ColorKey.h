#pragma once

#include <QImage>
#include <QRegion>
#include <QRgb>

// Colour-key transparency: the pixels of a window that are exactly the mask
// colour are not part of it.

// The region of the pixels of image whose value is exactly argb (alpha
// included: an opaque colour matches only opaque pixels, 0 matches the fully
// transparent ones of a premultiplied image), moved by ptOffset. Rows of equal
// runs are merged, so a large block is a few rectangles.
QRegion PixelRegionOfValue(const QImage& image, QRgb argb, QPoint ptOffset = {});

// Makes every opaque pixel of colour rgb within area (pixel coordinates of the
// image) fully transparent. Only images with an alpha channel in one of the
// 32-bit formats are changed; returns whether the image could be keyed.
bool ClearColorKeyPixels(QImage& image, QRgb rgb, const QRegion& area);
