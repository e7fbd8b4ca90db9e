#pragma once

#include <QImage>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QPainter;

// Horizontal placement of a foreground image; the numbers are those the skin
// document's ForegroundAlignMode Horizontal names stand for.
enum class ForegroundAlignHorizontal : int {
    Center = 0,
    Left = 1,
    Right = 2,
    Stretch = 3,  // placed as Left; the image keeps its size
};

// Vertical placement (ForegroundAlignMode Vertical).
enum class ForegroundAlignVertical : int {
    Center = 0,
    Top = 1,
    Bottom = 2,
    Stretch = 3,  // placed as Top; the image keeps its size
};

// The top-left corner of a foreground image of the given size inside client
// less margin. Centring divides the free space by two, truncating toward zero,
// so an image larger than the area overhangs both sides alike. Right and Bottom
// put the image's far edge on the area's (exclusive) far edge.
QPoint PlaceForeground(const QRect& client, const QMargins& margin, QSize image, ForegroundAlignHorizontal eHorizontal,
                       ForegroundAlignVertical eVertical);

// The image as it is drawn: an image without alpha channel gets its pixels of
// colour RGB 255, 0, 255 made transparent; an image with one is returned as it
// is (its own alpha decides). Done once when the image is loaded, so that
// painting is a plain blend.
QImage ForegroundWithMaskTransparent(const QImage& image);

// Draws a foreground image with its top-left corner at pos: blended when it has
// an alpha channel, otherwise with its magenta pixels left out. An image that
// already went through ForegroundWithMaskTransparent draws without further
// work.
void DrawForeground(QPainter& painter, QPoint pos, const QImage& image);
