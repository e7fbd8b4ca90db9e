#pragma once

#include <QWidget>

#include <memory>

class CDownloadBar;
class CWebEngineView;
class CWebPage;

// A separate window of the client for a page that a page opened (window.open,
// a link with target _blank, "open in new window"): a browser view like the
// one it came from, in the same profile. It takes the size the page asks for,
// follows the page's title and closes when the page calls window.close().
// It belongs to the opener's top-level window and closes with it.
class CPopupWindow : public QWidget
{
    Q_OBJECT

public:
    CPopupWindow(QWidget* pOpener, CDownloadBar* pOpenerDownloads);
    ~CPopupWindow() override;

    CWebEngineView& View() const { return *m_pView; }
    CWebPage* Page() const;

private:
    void ApplyRequestedGeometry(const QRect& geometry);

    std::unique_ptr<CWebEngineView> m_pView;
};
