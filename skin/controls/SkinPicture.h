#pragma once

#include "skin/drawing/DrawImage.h"
#include "skin/windows/WindowlessCtrl.h"

#include <QImage>

// A windowless picture, drawn by its window around its resizing point or
// stretched over its rectangle.
class CSkinPicture : public CWindowlessCtrl
{
public:
    CSkinPicture(CUIWnd* pParent, UINT nID, const QRect& rect, QImage image, BkImageResizeMode eMode,
                 QPoint ptResizing);

    void Draw(QPainter& painter) const override;
    const QImage& Image() const { return m_image; }

private:
    QImage m_image;
    BkImageResizeMode m_eMode;
    QPoint m_ptResizing;
};
