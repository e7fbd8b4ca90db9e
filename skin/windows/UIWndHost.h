#pragma once

#include "skin/drawing/BorderZones.h"
#include "skin/windows/UIWnd.h"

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
    bool event(QEvent* event) override;
    bool eventFilter(QObject* pWatched, QEvent* event) override;

private:
    CWndHit HitAt(QPoint pt) const;
    // A left press at pt (window coordinates) in a zone starts a border drag.
    bool BorderPress(const QMouseEvent& event, QPoint pt);
    // A move during a drag moves the edges; one with no button shows the zone's
    // cursor. Returns whether the drag took the move.
    bool BorderMove(const QMouseEvent& event, QPoint pt);
    void ShowZoneCursor(BorderZone eZone, QPoint pt);
    // Ends a border drag; bRestore puts the window back where the press found it
    // (Escape), otherwise it keeps its new rectangle.
    void EndBorderDrag(bool bRestore);

    CUIWnd* m_pWnd;
    // Resizing-border drag: the zone pressed, the press point on the screen and
    // the window rectangle at the press.
    int m_nDragZone = 0;
    QPoint m_ptPress;
    QRect m_rectAtPress;
    bool m_bOverrideCursor = false;  // a zone's cursor shown over a control
};
