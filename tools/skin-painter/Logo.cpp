/*
 * Renders the one logo SVG in two ways: over a piece cut from the main background, and alone on
 * transparency at a requested size.
 */
#include "Logo.h"

#include "MainBackground.h"
#include "PaintKit.h"

#include <QPainter>

namespace {
const char* const kLogoSvg = ":/painter/icons/logo.svg";
constexpr int kLogoSize = 25;
}  // namespace

QImage paintLogo(const QImage& mainBackground)
{
    using namespace MainLayout;
    // The cut must lie where the window shows the logo, or the gradient behind it would not meet
    // the band around it.
    QImage image = newCanvas(mainBackground.copy(kLogoLeft, kLogoTop, kLogoSize, kLogoSize));
    QPainter painter(&image);
    painter.drawImage(0, 0, renderSvg(QString::fromLatin1(kLogoSvg), kLogoSize, kLogoSize));
    return image;
}

QImage paintAppIcon(int nSize)
{
    return renderSvg(QString::fromLatin1(kLogoSvg), nSize, nSize);
}
