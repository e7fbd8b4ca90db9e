#pragma once

#include "skin/drawing/BorderZones.h"
#include "skin/windows/UIWnd.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

class QMouseEvent;

// The platform window of a CUIWnd. It turns Qt's events into the window's
// messages, in this one place, and draws the window.
class CUIWndHost : public QWidget
{
    Q_OBJECT
public:
    CUIWndHost(CUIWnd* pWnd, QWidget* pParent, Qt::WindowFlags flags);
    ~CUIWndHost() override;

    CUIWnd* Owner() const { return m_pWnd; }
    void Detach() { m_pWnd = nullptr; }
    // Rebuilds the window's shape for the controls that painted since, once
    // control is back in the event loop (several paints, one rebuild).
    void PostShapeRebuild();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* pWatched, QEvent* event) override;

private:
    // What a left-button drag with the mouse does to the window.
    enum class EDrag { None, Border, Move };

    CWndHit HitAt(QPoint pt) const;
    // A left press at pt (window coordinates) in a zone starts a border drag.
    bool BorderPress(const QMouseEvent& event, QPoint pt);
    // A left press in the title band moves the window: by the window manager
    // where it will, otherwise by a drag of our own.
    bool BandPress(const QMouseEvent& event, QPoint pt);
    // A move during a drag moves the edges or the window; one with no button
    // shows the zone's cursor. Returns whether the drag took the move.
    bool DragMove(const QMouseEvent& event, QPoint pt);
    void ShowZoneCursor(BorderZone eZone, QPoint pt);
    // Ends a drag; bRestore puts the window back where the press found it
    // (Escape), otherwise it keeps its new place and size.
    void EndDrag(bool bRestore);
    // A skin control of a colour-keyed window paints, then its mask-coloured
    // pixels are cleared; every control's paint is noted for the shape.
    bool FilterControlPaint(QWidget* pWidget, QEvent* event);

    CUIWnd* m_pWnd;
    // The drag in progress: what it moves, the zone pressed (a border drag),
    // the press point on the screen and the window rectangle at the press.
    EDrag m_eDrag = EDrag::None;
    BorderZone m_eDragZone = BorderZone::None;
    QPoint m_ptPress;
    QRect m_rectAtPress;
    QPoint m_posAtPress;
    bool m_bOverrideCursor = false;     // a zone's cursor shown over a control
    QWidget* m_pPaintingNow = nullptr;  // the control whose paint is passed on
    bool m_bShapeRebuildPosted = false;
    // The window that was active last before this one, to which a window that
    // is never activated hands the activation back.
    QPointer<QWidget> m_pLastActive;
};
