#pragma once

#include <QRect>
#include <QWidget>

class CUIWnd;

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

private:
    bool BorderArmed() const;

    CUIWnd* m_pWnd;
    // Resizing-border drag: the zone pressed, the press point on the screen and
    // the window rectangle at the press.
    int m_nDragZone = 0;
    QPoint m_ptPress;
    QRect m_rectAtPress;
};
