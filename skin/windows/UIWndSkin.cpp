// The window's look: size limits, transparency, the background drawn at the
// current size, and the layout of its controls on resize.

#include "skin/drawing/DrawImage.h"
#include "skin/drawing/SizeLimits.h"
#include "skin/windows/UIWnd.h"
#include "skin/windows/UIWndHost.h"
#include "skin/windows/WindowlessCtrl.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRegion>
#include <QScreen>

namespace {
QSize workAreaSize(const QWidget* pWidget)
{
    QScreen* pScreen = pWidget->screen() ? pWidget->screen() : QGuiApplication::primaryScreen();
    return pScreen ? pScreen->availableGeometry().size() : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

bool hasColor(const QImage& image, QRgb rgb)
{
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    const QRgb target = rgb | 0xFF000000u;
    for (int y = 0; y < img.height(); ++y) {
        const auto* pLine = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((pLine[x] | 0xFF000000u) == target)
                return true;
    }
    return false;
}
}  // namespace

void CUIWnd::ApplySizeLimits()
{
    // Top-level windows stay between their skin size and the screen's work
    // area; the largest size wins when the two disagree.
    if (!m_pHost || !m_pHost->isWindow())
        return;
    const QSize largest = workAreaSize(m_pHost);
    m_pHost->setMaximumSize(largest);
    m_pHost->setMinimumSize(ClampSize(m_look.sizeSkin, QSize(0, 0), largest));
}

void CUIWnd::PrepareBackground()
{
    // Whether the window's shape has to be cut depends only on the image, so it
    // is found once rather than at every resize.
    m_bMaskColorShown =
        m_look.bUseMaskColor && !m_look.imgDisplayed.isNull() && hasColor(m_look.imgDisplayed, m_look.clrMask.rgb());
}

void CUIWnd::PaintBackground(QPainter& painter, QSize client) const
{
    // Drawn straight from the displayed background at every paint: the painter
    // is clipped to what is being repainted, so a partial repaint reads and
    // writes only that part, and a resize allocates nothing of the window's size.
    const QRect area(QPoint(0, 0), client);
    const QImage& img = m_look.imgDisplayed;
    if (img.isNull()) {
        painter.fillRect(area, m_clrBackground);
        return;
    }
    if (!m_look.bResizing) {
        if (img.hasAlphaChannel() || img.width() < client.width() || img.height() < client.height())
            painter.fillRect(area, m_clrBackground);
        painter.drawImage(QPoint(0, 0), img);
        return;
    }
    if (img.hasAlphaChannel() || !ImageAroundPointCovers(client, img.size(), m_look.ptResizing))
        painter.fillRect(area, m_clrBackground);
    DrawImageAroundPoint(painter, area, img, m_look.ptResizing, m_look.nRepeatX, m_look.nRepeatY);
}

void CUIWnd::ApplyTransparency()
{
    if (!m_pHost || !m_pHost->isWindow())
        return;
    if (m_transparency.dOpacity < 1.0)
        m_pHost->setWindowOpacity(m_transparency.dOpacity);
    RebuildShape();
}

void CUIWnd::LayOutControls(QSize client)
{
    LayoutFrame frame;
    frame.skinSize = m_look.sizeSkin;
    frame.layoutPoint = m_look.ptLayout;
    frame.clientSize = client;
    frame.minimumSize = m_look.imgDisplayed.isNull() ? QSize(0, 0) : m_look.imgDisplayed.size();
    for (CLayoutRecord& rec : m_layout) {
        std::optional<int> nKeptHeight;
        if (rec.bCombo && rec.pWidget)
            nKeptHeight = rec.pWidget->height();
        const std::optional<QRect> placed = LayoutControl(rec.item, frame, nKeptHeight);
        if (!placed)
            continue;
        if (rec.pWidget) {
            if (rec.pWidget->geometry() != *placed)
                rec.pWidget->setGeometry(*placed);
        } else if (rec.pWindowless && rec.pWindowless->GetRect() != *placed) {
            m_pHost->update(rec.pWindowless->GetRect());
            rec.pWindowless->SetRect(*placed);
            m_pHost->update(*placed);
        }
    }
}

void CUIWnd::OnHostResized(UINT nType, QSize client)
{
    if (nType == SIZE_MINIMIZED)
        return;
    LayOutControls(client);
    RebuildShape();
    m_pHost->update();
}
