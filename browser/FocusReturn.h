#pragma once

#include <QPointer>
#include <QWidget>

// Gives the keyboard focus back to a view when a dialog opened over it has
// closed. The web view does not take it back by itself, so without this the
// browser keys (find, print, zoom) did nothing until the page was clicked.
class CFocusReturn
{
public:
    explicit CFocusReturn(QWidget* pView) : m_pView(pView) {}
    ~CFocusReturn()
    {
        if (!m_pView || !m_pView->isVisible())
            return;
        m_pView->activateWindow();
        m_pView->setFocus(Qt::OtherFocusReason);
    }
    CFocusReturn(const CFocusReturn&) = delete;
    CFocusReturn& operator=(const CFocusReturn&) = delete;

private:
    QPointer<QWidget> m_pView;
};
