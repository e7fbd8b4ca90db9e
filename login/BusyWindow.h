#pragma once

#include <QObject>

#include <functional>

class QWidget;

// While a window waits for work it started (the login post), it takes no
// input: keys, clicks and wheel turns meant for it are dropped, not kept for
// later, and the cursor shows that the program is busy. Escape, a press on its
// close box and the system's close ask for the work to be cancelled instead;
// the window stays. Other windows (a dialog the work opens) are not affected.
class CBusyWindow : public QObject
{
public:
    CBusyWindow(QWidget* pWindow, QWidget* pCloseBox, std::function<void()> onCancel);
    ~CBusyWindow() override;
    CBusyWindow(const CBusyWindow&) = delete;
    CBusyWindow& operator=(const CBusyWindow&) = delete;

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override;

private:
    QWidget* m_pWindow;
    QWidget* m_pCloseBox;
    std::function<void()> m_onCancel;
};
