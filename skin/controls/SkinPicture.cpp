/*
 * Draws one image for a windowless control. A null image or an empty rectangle draws nothing, and
 * every resize mode other than Stretch is drawn around the resizing point.
 */
#include "skin/controls/SkinPicture.h"

#include <QPainter>

CSkinPicture::CSkinPicture(CUIWnd* pParent, UINT nID, const QRect& rect, QImage image, BkImageResizeMode eMode,
                           QPoint ptResizing)
    : CWindowlessCtrl(pParent, nID, rect), m_image(std::move(image)), m_eMode(eMode), m_ptResizing(ptResizing)
{}

void CSkinPicture::Draw(QPainter& painter) const
{
    if (m_image.isNull() || GetRect().isEmpty())
        return;
    if (m_eMode == BkImageResizeMode::Stretch)
        DrawBackground(painter, GetRect(), m_image, BkImageResizeMode::Stretch, m_ptResizing);
    else
        DrawImageAroundPoint(painter, GetRect(), m_image, m_ptResizing, 1, 1);
}
