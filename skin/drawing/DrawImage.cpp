#include "skin/drawing/DrawImage.h"

#include <QBrush>
#include <QPainter>

#include <algorithm>
#include <array>

namespace {

// A run of destination pixels along one axis and the image pixels that fill it.
// A copied run takes nLength image pixels from nSource one to one; a band
// repeats the nSourceLength pixels from nSource, starting the repetition at
// destination pixel nPhase.
struct Span
{
    int nDest = 0;
    int nLength = 0;
    int nSource = 0;
    int nSourceLength = 0;
    int nPhase = 0;
};

// The spans of one axis: at most a leading part, a band and a trailing part.
struct AxisSpans
{
    std::array<Span, 3> spans;
    int nCount = 0;

    void Add(const Span& span) { spans[static_cast<std::size_t>(nCount++)] = span; }
    const Span* begin() const { return spans.data(); }
    const Span* end() const { return spans.data() + nCount; }
};

// Adds a copied part, clipped to the image [0, nImageSize) and to the
// destination [0, nDestSize).
void addCopiedPart(AxisSpans& axis, int nDest, int nSource, int nLength, int nImageSize, int nDestSize)
{
    const int nShift = std::max({0, -nSource, -nDest});
    nDest += nShift;
    nSource += nShift;
    nLength = std::min({nLength - nShift, nImageSize - nSource, nDestSize - nDest});
    if (nLength > 0)
        axis.Add({nDest, nLength, nSource, nLength, nDest});
}

// Splits one axis of the destination around the resizing point.
AxisSpans splitAxis(int nDestSize, int nImageSize, int nPoint, int nRepeat)
{
    AxisSpans axis;
    if (nImageSize >= nDestSize) {
        addCopiedPart(axis, 0, 0, nDestSize, nImageSize, nDestSize);
        return axis;
    }
    // Points below -1 or beyond the image select the same pixels as -1 and the
    // image size do; clamping keeps the arithmetic below from overflowing.
    nPoint = std::clamp(nPoint, -1, nImageSize);
    addCopiedPart(axis, 0, 0, nPoint, nImageSize, nDestSize);
    if (nPoint >= 0 && nPoint < nImageSize) {
        const int nBandEnd = std::min(nPoint + nDestSize - nImageSize + 1, nDestSize);
        const int nStrip = std::min(std::max(nRepeat, 1), nImageSize - nPoint);
        if (nBandEnd > nPoint)
            axis.Add({nPoint, nBandEnd - nPoint, nPoint, nStrip, nPoint});
    }
    const int nTrailing = nImageSize - nPoint - 1;
    addCopiedPart(axis, std::max(nPoint, nDestSize - nTrailing), nPoint + 1, nTrailing, nImageSize, nDestSize);
    return axis;
}

// Texture fills copy the tile in runs of its width, so a narrow tile is first
// repeated into one about this wide; that cuts the main window's 4-column strip
// fill several times over.
constexpr int kMinTextureWidth = 1024;

// The tile repeated across to at least nWidth pixels (a multiple of its width,
// so that repeating the result from the same origin gives the same pixels).
QImage widenTile(const QImage& tile, int nWidth)
{
    const int nCopies = (nWidth + tile.width() - 1) / tile.width();
    QImage wide(tile.width() * nCopies, tile.height(),
                tile.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    QPainter painter(&wide);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(wide.rect(), QBrush(tile));
    return wide;
}

// Fills target with tile repeated from origin. A single pixel is a plain colour
// fill; a single column that only has to be stretched across is one
// nearest-pixel scaled draw; anything else is a texture fill, which copies whole
// rows of the tile.
void fillTiled(QPainter& painter, const QRect& target, const QImage& tile, QPoint origin)
{
    if (tile.size() == QSize(1, 1)) {
        painter.fillRect(target, tile.pixelColor(0, 0));
        return;
    }
    if (tile.width() == 1 && tile.height() == target.height() && origin.y() == target.y()) {
        painter.drawImage(target, tile);
        return;
    }
    const int nWidth = std::min(target.width(), kMinTextureWidth);
    painter.setBrushOrigin(origin);
    painter.fillRect(target, QBrush(tile.width() < nWidth ? widenTile(tile, nWidth) : tile));
}

void setCompositionFor(QPainter& painter, const QImage& image)
{
    painter.setCompositionMode(image.hasAlphaChannel() ? QPainter::CompositionMode_SourceOver
                                                       : QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

}  // namespace

void DrawImageAroundPoint(QPainter& painter, const QRect& dest, const QImage& image, QPoint resizingPoint, int nRepeatX,
                          int nRepeatY)
{
    if (image.isNull() || dest.width() <= 0 || dest.height() <= 0)
        return;
    const AxisSpans columns = splitAxis(dest.width(), image.width(), resizingPoint.x(), nRepeatX);
    const AxisSpans rows = splitAxis(dest.height(), image.height(), resizingPoint.y(), nRepeatY);

    // A part wholly outside the painter's clip (a control drawing only the
    // window's background under itself) is neither prepared nor drawn.
    const bool bClipped = painter.hasClipping();
    const QRect clip = bClipped ? painter.clipBoundingRect().toAlignedRect() : QRect();
    painter.save();
    setCompositionFor(painter, image);
    for (const Span& row : rows) {
        for (const Span& column : columns) {
            const QRect target(dest.x() + column.nDest, dest.y() + row.nDest, column.nLength, row.nLength);
            if (bClipped && !target.intersects(clip))
                continue;
            const QRect source(column.nSource, row.nSource, column.nSourceLength, row.nSourceLength);
            if (source.size() == target.size())
                painter.drawImage(target.topLeft(), image, source);
            else
                fillTiled(painter, target, image.copy(source), QPoint(dest.x() + column.nPhase, dest.y() + row.nPhase));
        }
    }
    painter.restore();
}

bool ImageAroundPointCovers(QSize destSize, QSize imageSize, QPoint resizingPoint)
{
    const auto covers = [](int nDestSize, int nImageSize, int nPoint) {
        int nCovered = 0;
        for (const Span& span : splitAxis(nDestSize, nImageSize, nPoint, 1))
            nCovered += span.nLength;
        return nCovered >= nDestSize;
    };
    return covers(destSize.width(), imageSize.width(), resizingPoint.x())
           && covers(destSize.height(), imageSize.height(), resizingPoint.y());
}

void DrawBackground(QPainter& painter, const QRect& dest, const QImage& image, BkImageResizeMode eMode,
                    QPoint resizingPoint, int nRepeatX, int nRepeatY)
{
    if (image.isNull() || dest.width() <= 0 || dest.height() <= 0)
        return;
    switch (eMode) {
    case BkImageResizeMode::Stretch:
    case BkImageResizeMode::Tile:
    case BkImageResizeMode::Center: break;
    default: DrawImageAroundPoint(painter, dest, image, resizingPoint, nRepeatX, nRepeatY); return;
    }

    painter.save();
    setCompositionFor(painter, image);
    if (eMode == BkImageResizeMode::Stretch) {
        painter.drawImage(dest, image);
    } else if (eMode == BkImageResizeMode::Tile) {
        fillTiled(painter, dest, image, dest.topLeft());
    } else {
        const QPoint pos =
            dest.topLeft() + QPoint((dest.width() - image.width()) / 2, (dest.height() - image.height()) / 2);
        const QRect target = QRect(pos, image.size()) & dest;
        if (!target.isEmpty())
            painter.drawImage(target.topLeft(), image, target.translated(-pos));
    }
    painter.restore();
}

QImage RenderBackground(const QImage& image, QSize size, BkImageResizeMode eMode, QPoint resizingPoint, int nRepeatX,
                        int nRepeatY)
{
    if (image.isNull())
        return {};
    if (eMode == BkImageResizeMode::Center)
        return image;
    if (size.isEmpty())
        return {};
    const bool bAlpha = image.hasAlphaChannel();
    QImage result(size, bAlpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    result.fill(bAlpha ? Qt::transparent : Qt::black);
    QPainter painter(&result);
    DrawBackground(painter, result.rect(), image, eMode, resizingPoint, nRepeatX, nRepeatY);
    painter.end();
    return result;
}
