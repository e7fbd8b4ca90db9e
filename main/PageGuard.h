#pragma once

#include "main/RetryPlan.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <string>

class CLoadingBar;
class IWebView;
class QWidget;

// Stands behind a view that shows the server's pages (the browser control's,
// the monitor window's). A failed navigation shows error.htm beside the
// executable, once; a failure that may pass (the network, the server's 5xx)
// also tries the page again by itself, after a pause that grows with each try
// (CRetryPlan) or at once when the system says the network is back, and the
// error page says when. Trying stops when the page comes, when the view is
// sent elsewhere, blanked or shows another page, and on a failure that trying
// will not cure. A lost session (401 or 403, or a navigation that lands on the
// login page) keeps the server's page and tells its handler. While a page
// takes longer than a moment to load, a thin bar along the top says so.
class CPageGuard : public QObject
{
public:
    // How long a load runs before the bar shows.
    static constexpr int kLoadingBarDelayMs = 400;
    static constexpr int kServerTextChars = 300;
    // How long a load may go without any progress before it counts as failed
    // for the network: a connection that is never answered (the network gone)
    // would otherwise wait for the system's own time-out, two minutes and
    // more. Only the first load of a page is cut so: its tries wait as long as
    // the engine does, so that a page that is merely slow still comes.
    static constexpr int kNoProgressMs = 30000;

    // Takes the view's failure, load and reload handlers; pHost is the widget
    // the view fills, where the bar goes. The guard may outlive the view.
    CPageGuard(IWebView& view, QWidget* pHost);
    ~CPageGuard() override;

    // Sends the view to strUrl: nothing failed before is tried any more.
    void Navigate2(const std::string& strUrl);
    // Drops what was to be tried, for an empty view (the view is emptied by
    // its owner).
    void Blank();
    // Tries the failed page now; false when no page has failed.
    bool RetryNow();
    // Whether the view shows the error page for a page that failed.
    bool HasFailed() const { return !m_strFailed.empty(); }
    // Whether a try of the failed page waits for its pause.
    bool IsRetryWaiting() const { return m_retry.isActive() || m_nPauseMs > 0; }

    // The pauses before each try (CRetryPlan) and the time a load may make no
    // progress (kNoProgressMs); tests shorten them.
    void SetRetryTimes(int nFirstPauseMs, int nMaxPauseMs, int nNoProgressMs);
    void
    SetSessionLostHandler(std::function<void(const std::string& strUrl, const std::string& strServerText)> handler);
    void SetLoginPageUrl(const std::string& strUrl) { m_strLoginPageUrl = strUrl; }

private:
    void OnFailure(const CNavigateFailure& failure);
    void OnLoad(const CPageLoad& load);
    void ShowErrorPage(const std::string& strQuery);
    void StartPause();
    void LoadStalled();
    void TryAgain();
    void Settle();
    void SessionLost(const std::string& strUrl);
    void TellSessionLost();

    IWebView& m_view;
    // The view's widget: the view may go with its window before the guard
    // (the monitor window's control), and is then no longer called.
    QPointer<QWidget> m_pViewWidget;
    QPointer<QWidget> m_pHost;
    QPointer<CLoadingBar> m_pBar;  // a child of the host
    // One timer each, reused for every try and every load.
    QTimer m_retry;
    QTimer m_barDelay;
    QTimer m_noProgress;
    int m_nProgress = 0;       // of the load under way
    bool m_bStallCut = false;  // a load of the page was cut for making no progress
    CRetryPlan m_plan;
    int m_nPauseMs = 0;            // the next try's pause, to start once its error page shows
    std::string m_strPage;         // the page shown or loading, never the error page
    std::string m_strFailed;       // the page whose error page shows
    bool m_bFailedByForm = false;  // m_strFailed was a form's: never sent again
    QElapsedTimer m_shown;         // since the page last came
    bool m_bLoading = false;
    std::function<void(const std::string&, const std::string&)> m_onSessionLost;
    std::string m_strLoginPageUrl;
    std::string m_strSessionLostUrl;  // told once its page has loaded
};
