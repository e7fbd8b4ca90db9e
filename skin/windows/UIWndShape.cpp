// The window's shape under the mask colour: the pixels of that colour that the
// window and its skin controls draw are cut out of it.

#include "skin/document/ElementKinds.h"
#include "skin/drawing/ColorKey.h"
#include "skin/windows/UIWnd.h"
#include "skin/windows/UIWndHost.h"
#include "skin/windows/WindowlessCtrl.h"

#include <QPainter>

namespace {
// Renders pCtrl and its children alone, onto transparency, as it paints on the
// screen (its own drawing shows the window's background where it lets it through).
QImage renderControl(QWidget* pCtrl)
{
    QImage img(pCtrl->size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter painter(&img);
    pCtrl->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    return img;
}

// The part of a child that covers the window: its mask, else its rectangle.
QRegion coveredBy(const QWidget* pChild)
{
    const QRegion mask = pChild->mask();
    return mask.isEmpty() ? QRegion(pChild->rect()) : mask;
}
}  // namespace

QWidget* CUIWnd::SkinControlOf(const QWidget* pWidget) const
{
    if (!m_pHost)
        return nullptr;
    while (pWidget && pWidget->parentWidget() != m_pHost) {
        if (pWidget->isWindow())
            return nullptr;
        pWidget = pWidget->parentWidget();
    }
    if (!pWidget)
        return nullptr;
    for (const CLayoutRecord& rec : m_layout)
        if (rec.pWidget == pWidget)
            return rec.nKind == static_cast<int>(ESkinKind::HTMLCTRL) ? nullptr : rec.pWidget;
    return nullptr;
}

QRegion CUIWnd::PaintedKeyRegion() const
{
    const QRect client(QPoint(0, 0), m_pHost->size());
    const QRgb key = m_look.clrMask.rgb() | 0xFF000000u;
    // The background is looked at only where it can hold the mask colour; the
    // windowless controls are small and looked at always.
    QRegion area;
    if (m_bMaskColorShown || (m_clrBackground.rgb() | 0xFF000000u) == key)
        area = client;
    else
        for (const CWindowlessCtrl* pCtrl : m_windowless)
            if (pCtrl->IsShown())
                area |= pCtrl->GetRect();
    area &= client;
    if (area.isEmpty())
        return {};
    const QRect bounds = area.boundingRect();
    QImage img(bounds.size(), QImage::Format_RGB32);
    {
        QPainter painter(&img);
        painter.translate(-bounds.topLeft());
        painter.setClipRegion(area);
        Paint(painter);
    }
    return PixelRegionOfValue(img, key, bounds.topLeft()) & area;
}

const CUIWnd::CCtrlCut& CUIWnd::ControlCut(QWidget* pCtrl)
{
    CCtrlCut& cut = m_ctrlCuts[pCtrl];
    if (!cut.bRepainted && cut.size == pCtrl->size())
        return cut;
    const QImage img = renderControl(pCtrl);
    cut.size = pCtrl->size();
    cut.rgnKey = PixelRegionOfValue(img, m_look.clrMask.rgb() | 0xFF000000u);
    cut.rgnClear = PixelRegionOfValue(img, 0);
    cut.bRepainted = false;
    return cut;
}

void CUIWnd::NoteControlRepainted(QWidget* pCtrl)
{
    if (!m_transparency.bShape || !m_pHost)
        return;
    auto it = m_ctrlCuts.find(pCtrl);
    if (it != m_ctrlCuts.end() && it->second.bRepainted)
        return;
    if (it != m_ctrlCuts.end())
        it->second.bRepainted = true;
    m_pHost->PostShapeRebuild();
}

bool CUIWnd::ShownLookChanged(const QWidget* pWidget, std::optional<size_t> nPrint)
{
    if (!nPrint)
        return true;
    const auto [it, bFirst] = m_shownPrints.try_emplace(pWidget, *nPrint);
    if (bFirst)
        return true;
    const bool bChanged = it->second != *nPrint;
    it->second = *nPrint;
    return bChanged;
}

void CUIWnd::RebuildShape()
{
    // Rendering a control of a window not shown yet delivers the window's
    // pending resize, which comes back here: the rebuild under way does it.
    if (!m_pHost || m_bBuildingShape)
        return;
    if (!m_transparency.bShape || !m_pHost->isWindow()) {
        if (!m_pHost->mask().isEmpty())
            m_pHost->clearMask();
        return;
    }
    m_rgnPaintedKey = PaintedKeyRegion();
    ApplyShape();
}

void CUIWnd::RebuildShapeOfRepaintedControls()
{
    if (m_pHost && !m_bBuildingShape && m_transparency.bShape && m_pHost->isWindow())
        ApplyShape();
}

void CUIWnd::ApplyShape()
{
    // The children in their stacking order, each over what lies below it: a
    // skin control's own mask-coloured pixels are cut, and it covers the cut of
    // the window beneath it except where it paints nothing; any other child
    // (a browser view) covers it whole.
    m_bBuildingShape = true;
    QRegion rgnCut = m_rgnPaintedKey;
    for (QObject* pObject : m_pHost->children()) {
        auto* pChild = qobject_cast<QWidget*>(pObject);
        if (!pChild || pChild->isWindow() || !pChild->isVisibleTo(m_pHost))
            continue;
        QRegion rgnCovered = coveredBy(pChild);
        if (SkinControlOf(pChild) == pChild) {
            const CCtrlCut& cut = ControlCut(pChild);
            rgnCovered -= cut.rgnClear;
            rgnCut -= rgnCovered.translated(pChild->pos());
            rgnCut |= (cut.rgnKey & coveredBy(pChild)).translated(pChild->pos());
        } else {
            rgnCut -= rgnCovered.translated(pChild->pos());
        }
    }
    m_bBuildingShape = false;
    const QRect client(QPoint(0, 0), m_pHost->size());
    rgnCut &= client;
    // An empty region means no shape to Qt: a window without mask-coloured
    // pixels (or, the one case lost, with nothing but them) is shown whole.
    const QRegion rgnShape = rgnCut.isEmpty() ? QRegion() : QRegion(client) - rgnCut;
    if (rgnShape.isEmpty()) {
        if (!m_pHost->mask().isEmpty())
            m_pHost->clearMask();
    } else if (rgnShape != m_pHost->mask()) {
        m_pHost->setMask(rgnShape);
    }
}
