#pragma once

#include "skin/WebView.h"

#include <QFrame>
#include <QPointer>
#include <QUrl>

class QWebEngineView;
class QWebEngineProfile;

// A web view on Qt WebEngine, in the process's one profile. The frame around it
// draws the sunken border unless the host flags hide it.
class CWebEngineView : public IWebView
{
public:
    explicit CWebEngineView(QWidget* pParent);
    ~CWebEngineView() override;

    QWidget* Widget() override;
    void Navigate2(const std::string& strUrl) override;
    void SetHostFlags(bool bNoBorder, bool bNoScrollBars, bool bNoContextMenu) override;
    void SetNavigateErrorHandler(std::function<void(const std::string& strUrl)> handler) override;
    std::string CurrentUrl() const override;

    QWebEngineView* View() const { return m_pView; }

private:
    // The frame belongs to the parent widget, which may be destroyed first.
    QPointer<QFrame> m_pFrame;
    QWebEngineView* m_pView;
    std::function<void(const std::string&)> m_onError;
};

// The process's one browser profile, kept in memory: nothing of the user's
// browsing is written to disk.
QWebEngineProfile* ProcessWebProfile();

// Makes the kit create its browser views with CWebEngineView.
void RegisterWebEngineViews();

// Turns what a caller navigates to (an address, or a local file path such as the
// error page's) into the URL to load.
QUrl UrlFromNavigateText(const std::string& strText);
