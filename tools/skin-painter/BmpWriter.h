#pragma once

#include <QByteArray>
#include <QImage>

// The bytes of a 24-bit, uncompressed Windows bitmap file of the image: file
// header, BITMAPINFOHEADER, bottom-up rows of blue, green, red padded to four
// bytes, then two zero bytes. Alpha is ignored; callers hand in opaque images.
QByteArray encodeBmp24(const QImage& image);
