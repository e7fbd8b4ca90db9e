#pragma once

#include <QImage>

#include <string>
#include <string_view>

// The images a skin names are stored as resources under a name made from the
// file name: "I", the bytes of the lower-cased base name (UTF-16 units, low
// byte then high byte, zero bytes dropped) as upper-case hexadecimal digits,
// then the lower-cased extension with its dot. Any directory part is dropped.
// "main_bg.bmp" becomes "I6D61696E5F6267.bmp".
std::string ImageResourceName(std::string_view fileName);

// Bitmaps (extension ".bmp" in any case) are stored under this resource type;
// every other image under the skin's own resource type.
inline constexpr std::string_view kBitmapResourceType = "BITMAP";
std::string_view ImageResourceType(std::string_view fileName, std::string_view skinResourceType);

// A bitmap file's image. Uncompressed 24-bit bitmaps (what skins are made of)
// are converted straight from their rows, bottom-up or top-down, to 32-bit
// RGB, the image Qt's reader makes of them; every other file goes to Qt's
// reader, told the format, so no image plugin is loaded to guess it. Null when
// the data is no readable bitmap.
QImage DecodeBitmap(const QByteArray& bytes);

// The format an image file's first bytes announce, as Qt's readers name it:
// "BMP", "PNG", "JPEG", "GIF" or "ICO" (icons and cursors); empty for any other.
QByteArray ImageFormatOf(const QByteArray& bytes);

// An image file decoded by the reader its first bytes call for (bitmaps by
// DecodeBitmap), so that no image plugin is loaded and asked to guess; data of
// another format is left to Qt's guess. Null when it cannot be decoded.
QImage DecodeImage(const QByteArray& bytes);

// The image a skin names, decoded from the current resources; a null image
// when the name is empty, the resource is missing or it cannot be decoded.
QImage LoadSkinImage(std::string_view fileName, std::string_view skinResourceType);

// A control image adapted to the screen's resolution: when the screen's dots
// per inch differ from those the skin was drawn for, the image is stretched to
// width * nScreenX / nLogPixelsX by height * nScreenY / nLogPixelsY (each
// truncated, nearest-pixel so that colour-key pixels stay exact). The image is
// returned unchanged when the resolutions agree, when either skin value is not
// a positive number (0 and -1 mean "not given"), or when the result would be
// empty or larger than 32767 pixels in either direction.
QImage RescaleForDpi(const QImage& image, int nScreenX, int nScreenY, int nLogPixelsX, int nLogPixelsY);
