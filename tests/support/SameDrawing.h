#pragma once

#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdlib>

// Whether two drawings are the same picture. Qt's raster engine takes different
// code paths on different processors, so anti-aliased edges may be shaded a few
// levels apart; anything drawn differently (another colour, a moved or missing
// shape) changes far more pixels than the allowance of 0.1 % (at least 16).
inline bool SameDrawing(const QImage& a, const QImage& b, QString* pWhy = nullptr)
{
    if (a.size() != b.size() || a.isNull()) {
        if (pWhy)
            *pWhy = QStringLiteral("sizes differ");
        return false;
    }
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    qint64 nDiffering = 0;
    for (int row = 0; row < x.height(); ++row) {
        const QRgb* px = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const QRgb* py = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            const int nDelta =
                std::max({std::abs(qRed(px[col]) - qRed(py[col])), std::abs(qGreen(px[col]) - qGreen(py[col])),
                          std::abs(qBlue(px[col]) - qBlue(py[col])), std::abs(qAlpha(px[col]) - qAlpha(py[col]))});
            nDiffering += nDelta > 8 ? 1 : 0;
        }
    }
    const qint64 nAllowed = std::max<qint64>(16, qint64(x.width()) * x.height() / 1000);
    if (pWhy)
        *pWhy = QStringLiteral("%1 pixels differ, %2 allowed").arg(nDiffering).arg(nAllowed);
    return nDiffering <= nAllowed;
}
