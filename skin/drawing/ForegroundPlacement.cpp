/*
 * Places a control's foreground image and paints it, keying out magenta when the image has no
 * alpha channel. Placement is plain rectangle arithmetic and needs no painter. Keying produces an
 * image with alpha, so DrawForeground can blend keyed and true alpha images alike.
 */
#include "skin/drawing/ForegroundPlacement.h"

#include <QPainter>

QPoint PlaceForeground(const QRect& client, const QMargins& margin, QSize image, ForegroundAlignHorizontal eHorizontal,
                       ForegroundAlignVertical eVertical)
{
    const QRect area = client.marginsRemoved(margin);
    // Far edges are exclusive: an area starting at 10 and 100 wide ends at 110, so a 30-wide image
    // placed Right starts at 80.
    const int nAreaRight = area.left() + area.width();
    const int nAreaBottom = area.top() + area.height();

    int nX = area.left();
    if (eHorizontal == ForegroundAlignHorizontal::Center)
        nX = area.left() + (area.width() - image.width()) / 2;
    else if (eHorizontal == ForegroundAlignHorizontal::Right)
        nX = nAreaRight - image.width();

    int nY = area.top();
    if (eVertical == ForegroundAlignVertical::Center)
        nY = area.top() + (area.height() - image.height()) / 2;
    else if (eVertical == ForegroundAlignVertical::Bottom)
        nY = nAreaBottom - image.height();
    return {nX, nY};
}

QImage ForegroundWithMaskTransparent(const QImage& image)
{
    if (image.isNull() || image.hasAlphaChannel())
        return image;
    // Converted from a format without alpha every pixel is opaque, so the
    // premultiplied pixels equal the plain ones and the mask test can compare them.
    QImage keyed = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    constexpr QRgb kMask = qRgb(255, 0, 255);
    for (int y = 0; y < keyed.height(); ++y) {
        auto* pLine = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x) {
            // The comparison includes alpha, which qRgb sets to 255; zero is the premultiplied
            // form of fully transparent.
            if (pLine[x] == kMask)
                pLine[x] = 0;
        }
    }
    return keyed;
}

void DrawForeground(QPainter& painter, QPoint pos, const QImage& image)
{
    if (image.isNull())
        return;
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // An image not keyed beforehand is converted and scanned again at each paint.
    painter.drawImage(pos, image.hasAlphaChannel() ? image : ForegroundWithMaskTransparent(image));
    painter.restore();
}
