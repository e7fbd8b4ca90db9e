#pragma once

#include "browser/WebProfile.h"
#include "skin/controls/WebView.h"

#include <QElapsedTimer>
#include <QFrame>
#include <QPointer>
#include <QUrl>

class CDownloadBar;
class CFindBar;
class CFrameErrorWatch;
class CWebPage;
class QWebEngineLoadingInfo;
class QWebEngineView;

// A web view on Qt WebEngine, in the process's one profile, with its page, a
// find bar and a download bar below the page, and the browser's keys: F5
// reloads, Ctrl+F finds, Ctrl+P prints, Ctrl+plus, Ctrl+minus and Ctrl+0 zoom,
// Alt+Left and Alt+Right go back and forward. The frame around it draws the
// sunken border unless the host flags hide it.
class CWebEngineView : public IWebView
{
public:
    explicit CWebEngineView(QWidget* pParent);
    ~CWebEngineView() override;

    QWidget* Widget() override;
    void Navigate2(const std::string& strUrl) override;
    void SetHostFlags(const CHtmlHostFlags& flags) override;
    void SetNavigateErrorHandler(std::function<void(const CNavigateFailure& failure)> handler) override;
    void SetLoadHandler(std::function<void(const CPageLoad& load)> handler) override;
    void SetReloadHandler(std::function<bool()> handler) override;
    void ReadPageText(std::function<void(const std::string& strText)> onText) override;
    std::string CurrentUrl() const override;
    void Blank() override;
    void StartRenderer() override;

    QWebEngineView* View() const { return m_pView; }
    CWebPage* Page() const { return m_pPage; }
    // The find bar, made on first use (Ctrl+F).
    CFindBar* FindBar();
    CDownloadBar* DownloadBar() const { return m_pDownloadBar; }
    // The page's renderer ended and its recovery stopped reloading strUrl.
    void ReportRendererGone(const std::string& strUrl);

private:
    void AddShortcuts();
    void Zoom(int nDirection);

    // The frame belongs to the parent widget, which may be destroyed first.
    QPointer<QFrame> m_pFrame;
    QWebEngineView* m_pView;
    // Used directly, never through the view: while the page is shown full
    // screen the view holds another one.
    CWebPage* m_pPage;
    CFindBar* m_pFindBar = nullptr;
    CDownloadBar* m_pDownloadBar;
    CNavigateFailure FailureOfLoad(const QWebEngineLoadingInfo& info) const;
    void ReportNavigateError(const CNavigateFailure& failure);
    void ReportLoad(const QWebEngineLoadingInfo& info);
    void ReportFrameError();
    void ShowAfterBlank(const QWebEngineLoadingInfo& info);
    void Load(const QUrl& url);

    // How long a second report of the same failed address counts as the same one.
    static constexpr int kRepeatWindowMs = 2000;
    // How long Blank waits for the empty page; only a renderer that does not
    // answer (a script that never returns) takes longer.
    static constexpr int kBlankWaitMs = 5000;

    std::function<void(const CNavigateFailure&)> m_onError;
    std::function<void(const CPageLoad&)> m_onLoad;
    std::function<bool()> m_onReload;
    // The main frame's navigation under way came from a form.
    bool m_bFormNavigation = false;
    // Where the main frame's navigation under way goes (a renderer's own
    // navigation, a form's, is not yet the page's requested address).
    QUrl m_mainNavigationUrl;
    // The engine showed its error page while the page loaded: a frame's
    // failure, unless the page's own load fails.
    bool m_bFrameErrorPending = false;
    // Made with the error handler: follows the HTTP status of every document of
    // the page, frames included. Until it follows them a navigation waits in
    // m_pendingUrl, so that no frame's failure goes unseen.
    CFrameErrorWatch* m_pFrameWatch = nullptr;
    QUrl m_pendingUrl;
    std::string m_strLastError;
    QElapsedTimer m_sinceLastError;
    bool m_bBlanking = false;
    // A blank that did not land hides the view until this page or the empty
    // one does.
    bool m_bHiddenByBlank = false;
    QUrl m_urlAfterBlank;
};

// Makes the kit create its browser views with CWebEngineView, warm the engine
// up through the process's profile and pass the trusted server to the
// permission gate.
void RegisterWebEngineViews();
