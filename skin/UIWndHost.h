#pragma once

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

private:
    CUIWnd* m_pWnd;
};
