#pragma once

#include <QPointer>
#include <QWidget>

class QWebEnginePage;
class QWebEngineView;

// A window covering the screen that shows a page which asked for full screen.
// It takes the page from its view and gives it back when it is destroyed;
// meanwhile the view shows a blank page of the same profile. Escape asks the
// page to leave full screen.
class CFullScreenWindow : public QWidget
{
    Q_OBJECT

public:
    explicit CFullScreenWindow(QWebEngineView* pOldView);
    ~CFullScreenWindow() override;

private:
    QPointer<QWebEngineView> m_pOldView;
    QPointer<QWebEnginePage> m_pPage;
    QWebEngineView* m_pView;
    QWebEnginePage* m_pPlaceholder;
};
