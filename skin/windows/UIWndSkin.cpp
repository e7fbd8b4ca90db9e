// The window's look: size limits, transparency, the background drawn at the
// current size, and the layout of its controls on resize.

#include "skin/drawing/SizeLimits.h"
#include "skin/windows/UIWnd.h"
#include "skin/windows/UIWndHost.h"
#include "skin/windows/WindowlessCtrl.h"

#include <QBitmap>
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

void CUIWnd::RebuildCurrentBackground()
{
    if (!m_pHost)
        return;
    const QSize client = m_pHost->size();
    if (m_look.imgDisplayed.isNull() || client.isEmpty()) {
        m_imgCurrentBg = QImage();
        return;
    }
    QImage img(client, QImage::Format_RGB32);
    img.fill(m_clrBackground);
    {
        QPainter painter(&img);
        if (m_look.bResizing)
            DrawImageAroundPoint(painter, img.rect(), m_look.imgDisplayed, m_look.ptResizing, m_look.nRepeatX,
                                 m_look.nRepeatY);
        else
            painter.drawImage(QPoint(0, 0), m_look.imgDisplayed);
    }
    m_imgCurrentBg = std::move(img);
}

void CUIWnd::ApplyTransparency()
{
    if (!m_pHost || !m_pHost->isWindow())
        return;
    if (m_look.bLayered && m_look.bAlpha)
        m_pHost->setWindowOpacity(m_look.nAlpha / 255.0);
    // Pixels of the mask colour are cut out of the window's shape. A background
    // without such pixels needs no shape, which spares rebuilding it.
    if (!m_look.bUseMaskColor || m_imgCurrentBg.isNull() || !hasColor(m_look.imgDisplayed, m_look.clrMask.rgb())) {
        m_pHost->clearMask();
        return;
    }
    const QImage mask = m_imgCurrentBg.createMaskFromColor(m_look.clrMask.rgb() | 0xFF000000u, Qt::MaskInColor);
    m_pHost->setMask(QRegion(QBitmap::fromImage(mask)));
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
    RebuildCurrentBackground();
    LayOutControls(client);
    ApplyTransparency();
    m_pHost->update();
}
