// Reads a window's look and creates its controls from the loaded skin.

#include "skin/controls/AccessibleNames.h"
#include "skin/controls/ControlFactory.h"
#include "skin/controls/SkinButton.h"
#include "skin/document/Skin.h"
#include "skin/windows/UIWnd.h"
#include "skin/windows/UIWndHost.h"
#include "skin/windows/WindowlessCtrl.h"

namespace {
// Images are drawn often; holding them in the format the painter draws fastest
// spares a conversion on every paint.
QImage forDrawing(const QImage& image)
{
    if (image.isNull())
        return image;
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

const CSkinWindowDesc* findDesc(UINT nSkinWndID)
{
    const CSkin* pSkin = GetLoadedSkin();
    return pSkin ? pSkin->FindWindowByNumber(static_cast<int>(nSkinWndID)) : nullptr;
}
}  // namespace

void CUIWnd::LoadLookFromSkin()
{
    const CSkin* pSkin = GetLoadedSkin();
    const CSkinWindowDesc* pDesc = findDesc(m_nSkinWndID);
    if (!pSkin || !pDesc)
        return;
    const CPropertyRecord& r = pDesc->m_record;
    CWindowLook& look = m_look;
    look.strIdName = r.GetIDName();
    const CSkinRect rect = r.GetRect("Rect");
    look.sizeSkin = QSize(std::max(0, rect.Width()), std::max(0, rect.Height()));

    static constexpr const char* kStates[4] = {"BackgroundNormal", "BackgroundHighlight", "BackgroundSelected",
                                               "BackgroundDisabled"};
    for (int i = 0; i < 4; ++i)
        look.stateBk[i] = forDrawing(pSkin->LoadImage(r.GetText(kStates[i])));
    look.imgDisplayed = forDrawing(pSkin->LoadImage(r.GetText("BackgroundHide")));
    if (look.imgDisplayed.isNull())
        look.imgDisplayed = look.stateBk[0];

    look.eBkMode = static_cast<BkImageResizeMode>(r.GetChoice("BkImageResizeMode"));
    look.ptResizing = r.GetPoint("ResizingPoint");
    look.nRepeatX = std::max(1, r.GetInt("XRepeatPixel"));
    look.nRepeatY = std::max(1, r.GetInt("YRepeatPixel"));
    look.ptLayout = r.GetBool("WinResizePtSameImgResizePt") ? look.ptResizing : r.GetPoint("WindowResizingPoint");

    if (const auto bk = pSkin->FindColor(r.GetText("BackgroundColorID")))
        look.clrBackground = ToQColor(*bk);
    if (const auto mask = pSkin->FindColor(r.GetText("MaskColorResID")))
        look.clrMask = ToQColor(*mask);
    look.nTitleBarHeight = r.GetInt("TitleBarHeight");
    look.bResizing = r.GetBool("IsResizing");
    look.bResizingBorder = r.GetBool("IsResizingBorder");
    look.bLayered = r.GetBool("IsLayeredWindow");
    look.bAlpha = r.GetBool("IsAlpha");
    look.nAlpha = r.GetInt("Alpha");
    look.bUseMaskColor = r.GetBool("IsUseMaskColor");
    look.bTopmost = r.GetBool("IsTopmost");
    look.bToolWindow = r.GetBool("IsToolWindow");
    look.bAppWindow = r.GetBool("IsAppWindow");
    look.bNoActivate = r.GetBool("IsNoActivate");
    look.bAcceptFiles = r.GetBool("IsAcceptFiles");
}

void CUIWnd::CreateControlsFromSkin(const std::array<QImage, 4>& stateBkRendered)
{
    const CSkin* pSkin = GetLoadedSkin();
    const CSkinWindowDesc* pDesc = findDesc(m_nSkinWndID);
    if (!pSkin || !pDesc)
        return;
    // The controls are made in skin order, and Qt's focus chain follows the
    // order in which widgets are made, so Tab visits them in skin order and
    // wraps around. Chaining them again (QWidget::setTabOrder) would split
    // the chain at a control with widgets of its own, such as a combo box
    // with its text field and list.
    for (const CPropertyRecord& rec : pDesc->m_controls) {
        CLayoutRecord layout;
        // A kind the kit does not create is left out; the window goes on.
        if (!CreateSkinControl(*this, m_pHost, *pSkin, rec, stateBkRendered, layout))
            continue;
        if (layout.pWindowless)
            m_windowless.push_back(layout.pWindowless);
        // A later default push button takes the role from an earlier one.
        if (auto* pButton = qobject_cast<CSkinButton*>(layout.pWidget); pButton && pButton->m_bDefault)
            for (const CLayoutRecord& earlier : m_layout)
                if (auto* pEarlier = qobject_cast<CSkinButton*>(earlier.pWidget))
                    pEarlier->m_bDefault = false;
        if (rec.GetKind() == ESkinKind::CHECK && rec.GetChoice("CheckBoxType") == CSkinButton::CT_MAXIMIZEBOX)
            m_bHasMaximizeBox = true;
        m_layout.push_back(layout);
    }
    // Controls made after the window was maximised start in its state.
    SetMaximizeBoxChecks(m_pHost->isMaximized());
    NameFieldsByLabels(m_layout);
}
