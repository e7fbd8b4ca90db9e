#include "browser/FullScreenWindow.h"

#include "browser/WebProfile.h"

#include <QShortcut>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

CFullScreenWindow::CFullScreenWindow(QWebEngineView* pOldView)
    : QWidget(pOldView->window(), Qt::Window), m_pOldView(pOldView), m_pPage(pOldView->page()),
      m_pView(new QWebEngineView(this)), m_pPlaceholder(new QWebEnginePage(ProcessWebProfile(), this))
{
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(m_pView);
    m_pView->setPage(m_pPage);
    // A view without a page would make itself one in the default profile, on
    // disk, the next time it is shown or hidden.
    pOldView->setPage(m_pPlaceholder);
    connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, m_pView,
            [this] { m_pView->triggerPageAction(QWebEnginePage::ExitFullScreen); });
    showFullScreen();
}

CFullScreenWindow::~CFullScreenWindow()
{
    // Both views keep a page at every step: the placeholder comes here, then
    // the page goes back.
    m_pView->setPage(m_pPlaceholder);
    if (m_pOldView && m_pPage)
        m_pOldView->setPage(m_pPage);
}
