#include "browser/PopupWindow.h"

#include "browser/BrowserDialogs.h"
#include "browser/WebEngineView.h"
#include "browser/WebPage.h"

#include <QScreen>
#include <QVBoxLayout>

namespace {
// The top-level window that owns pWidget's window: popups of popups all belong
// to the first window, so none outlives it.
QWidget* rootWindow(QWidget* pWidget)
{
    QWidget* pRoot = pWidget->window();
    while (pRoot->parentWidget())
        pRoot = pRoot->parentWidget()->window();
    return pRoot;
}

constexpr QSize kDefaultSize(1024, 768);
}  // namespace

CPopupWindow::CPopupWindow(QWidget* pOpener, CDownloadBar* pOpenerDownloads)
    : QWidget(pOpener ? rootWindow(pOpener) : nullptr, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(DialogCaption());
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    m_pView = std::make_unique<CWebEngineView>(this);
    // The window's frame is the border: the page fills the client area, so the
    // size a page asks for is the size it gets.
    m_pView->SetHostFlags({.bNoBorder = true});
    pLayout->addWidget(m_pView->Widget());
    CWebPage* pPage = m_pView->Page();
    pPage->SetOpenerDownloadBar(pOpenerDownloads);

    connect(pPage, &QWebEnginePage::windowCloseRequested, this, &QWidget::close);
    connect(pPage, &QWebEnginePage::geometryChangeRequested, this, &CPopupWindow::ApplyRequestedGeometry);
    connect(pPage, &QWebEnginePage::titleChanged, this,
            [this](const QString& strTitle) { setWindowTitle(strTitle.isEmpty() ? DialogCaption() : strTitle); });

    const QWidget* pAnchor = parentWidget();
    const QRect area = (pAnchor ? pAnchor->screen() : screen())->availableGeometry();
    resize(kDefaultSize.boundedTo(area.size() * 9 / 10));
    move((pAnchor ? pAnchor->frameGeometry().center() : area.center()) - rect().center());
    show();
}

CPopupWindow::~CPopupWindow() = default;

CWebPage* CPopupWindow::Page() const
{
    return m_pView->Page();
}

void CPopupWindow::ApplyRequestedGeometry(const QRect& geometry)
{
    if (geometry.isEmpty())
        return;
    // The page asks for the size of its content; it is kept on screen, around
    // the window's present centre.
    const QRect area = screen()->availableGeometry();
    const QPoint centre = frameGeometry().center();
    resize(geometry.size().boundedTo(area.size()));
    QRect frame = frameGeometry();
    frame.moveCenter(centre);
    frame.moveLeft(std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() - frame.width())));
    frame.moveTop(std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() - frame.height())));
    move(frame.topLeft());
}
