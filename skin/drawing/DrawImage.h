#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

class QPainter;

// How an image fills an area larger or smaller than itself; the numbers are
// those the skin document's BkImageResizeMode names stand for, so a value read
// from the skin converts with static_cast.
enum class BkImageResizeMode : int {
    NineGrid = 1,  // "9Grid": around a resizing point (DrawImageAroundPoint)
    Stretch = 2,   // "Stretch": scaled to the area
    Tile = 3,      // "Tile": repeated from the area's top-left corner
    Center = 4,    // "Center": the image unscaled
};

// Draws image into dest around the resizing point. When the image is at least
// as large as dest in both directions its top-left part is copied unscaled.
// Otherwise it is cut only in the direction(s) where it is smaller: across, the
// columns left of resizingPoint.x() keep their place at the left edge, the
// columns right of it keep their distance to the right edge, and the band in
// between (as wide as dest is wider than the image, plus one) is filled with
// the nRepeatX columns starting at resizingPoint.x(), repeated from the band's
// left edge and clipped at its end; down likewise with resizingPoint.y() and
// nRepeatY. A repeat of 1 stretches one column or row.
//
// Nothing outside the image is ever read: parts are clipped to the image and to
// dest, and a band whose strip would start outside the image is left out. So a
// resizing point at or beyond the image's size (a 1-pixel-wide separator drawn
// 2 pixels wide with point 2, 2) draws the image's columns at the left and
// leaves the rest of dest as it was.
//
// An image with an alpha channel is blended over what dest holds; any other
// image replaces it. The painter's state is restored on return. Images in
// Format_RGB32 or Format_ARGB32_Premultiplied (24-bit bitmaps load as the
// former) are drawn without a conversion at each paint.
void DrawImageAroundPoint(QPainter& painter, const QRect& dest, const QImage& image, QPoint resizingPoint,
                          int nRepeatX = 1, int nRepeatY = 1);

// Whether DrawImageAroundPoint with an image of imageSize covers every pixel of
// a dest of destSize (it leaves pixels untouched when the resizing point lies
// outside the image in a direction the image has to grow in).
bool ImageAroundPointCovers(QSize destSize, QSize imageSize, QPoint resizingPoint);

// Draws image into dest by eMode: NineGrid as DrawImageAroundPoint; Stretch
// scaled to dest (nearest pixel); Tile repeated from dest's top-left corner;
// Center unscaled and centred in dest, clipped to it. Values outside the enum
// draw as NineGrid. Alpha images blend, others replace, as above.
void DrawBackground(QPainter& painter, const QRect& dest, const QImage& image, BkImageResizeMode eMode,
                    QPoint resizingPoint, int nRepeatX = 1, int nRepeatY = 1);

// A window's state background rendered at the window's skin size: NineGrid,
// Stretch and Tile as DrawBackground into a new image of that size (32-bit,
// with alpha when the source has it; pixels no part covers are transparent, or
// black without alpha). Center returns the image as it is, whatever its size.
// A null image gives a null image.
QImage RenderBackground(const QImage& image, QSize size, BkImageResizeMode eMode, QPoint resizingPoint,
                        int nRepeatX = 1, int nRepeatY = 1);
