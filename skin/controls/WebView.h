#pragma once

#include <functional>
#include <memory>
#include <string>

class QUrl;
class QWidget;

// How a browser view is hosted; a skin HTML control takes them from its
// properties, the other views set them in code.
struct CHtmlHostFlags
{
    bool bNoBorder = false;       // IsHideBorder: no three-dimensional border
    bool bNoScrollBars = false;   // IsHideScrollBar
    bool bNoContextMenu = false;  // IsHideContextMenu: no browser context menu
};

// A navigation that failed, as the view saw it: enough for its host to tell a
// failure that trying again may cure from one it will not.
struct CNavigateFailure
{
    std::string strUrl;            // the address that failed (a frame's, for a frame)
    int nHttpStatus = 0;           // the answer's HTTP status; 0 when no answer came
    int nNetError = 0;             // the engine's network error (negative), 0 when none is known
    bool bMainFrame = true;        // the page itself, not one of its frames
    bool bFormSubmission = false;  // sent by a form: sending it again could post twice
    bool bRendererGone = false;    // the page's renderer ended and its recovery stopped reloading
};

// A main-frame load of the view's page, as it goes.
struct CPageLoad
{
    enum EStage {
        Started,
        Progress,
        Finished,
    };
    EStage eStage = Started;
    std::string strUrl;
    int nPercent = 0;  // Progress: how much has loaded, 0 to 100
    bool bOk = false;  // Finished: the page arrived (an HTTP error status is no success)
};

// What the kit needs of an embedded web browser. The browser layer provides the
// implementation and registers a factory at start-up, so the kit itself never
// includes a web engine and windows without a browser start without one.
class IWebView
{
public:
    virtual ~IWebView() = default;

    // The view's widget, a child of the parent given to the factory.
    virtual QWidget* Widget() = 0;
    // Starts loading url; returns at once.
    virtual void Navigate2(const std::string& strUrl) = 0;
    // Host options: no three-dimensional border, no scroll bars, no context menu.
    virtual void SetHostFlags(const CHtmlHostFlags& flags) = 0;
    // Called on the user-interface thread whenever a navigation of the page or of
    // one of its frames fails.
    virtual void SetNavigateErrorHandler(std::function<void(const CNavigateFailure& failure)> handler) = 0;
    // Called on the user-interface thread as the page's main-frame loads start,
    // progress and finish. Views that cannot tell do nothing.
    virtual void SetLoadHandler(std::function<void(const CPageLoad& load)>) {}
    // Called when the user asks the view to reload (F5); the handler returns
    // true when it has dealt with the key itself, otherwise the page reloads.
    virtual void SetReloadHandler(std::function<bool()>) {}
    // Passes the text of the page now shown, as plain text, to onText (at once
    // or later, on the user-interface thread); empty where there is none.
    virtual void ReadPageText(std::function<void(const std::string& strText)> onText) { onText(std::string()); }
    // The address of the page shown or being loaded.
    virtual std::string CurrentUrl() const = 0;
    // Empties the view for the next user: stops what is loading, shows an empty
    // page with no history to go back to and closes what the page had open.
    // Returns once the empty page is shown, which a later navigation replaces.
    virtual void Blank() = 0;
    // Starts what shows the view's pages (the engine's renderer, on its empty
    // document) ahead of the first navigation, which then need not wait for
    // it. Nothing is requested. Views without such a helper do nothing.
    virtual void StartRenderer() {}
};

using WebViewFactory = std::function<std::unique_ptr<IWebView>(QWidget* pParent)>;

void SetWebViewFactory(WebViewFactory factory);
// A new view as a child of pParent, or nullptr when no browser is available.
std::unique_ptr<IWebView> CreateWebView(QWidget* pParent);

// What starting the browser ahead of its first view does; the main window
// runs it while the login window waits for the user.
void SetWebViewWarmUp(std::function<void()> warmUp);
void WarmUpWebViews();

// Tells the browser which server the user logged in to: only that server's pages
// may ask for the location or full screen. The browser layer registers what
// this does; without a browser it does nothing.
void SetWebViewTrustedServerHandler(std::function<void(const std::string& strServer)> handler);
void SetWebViewTrustedServer(const std::string& strServer);

// The local error page shown after a failed navigation: error.htm in the
// executable's directory.
std::string ErrorPagePath();
// The error page's address with a query that its script reads: "retry=N" (it
// will be tried again in N seconds), "reason=renderer" (the page's renderer
// kept ending). Without script the page shows its plain text.
std::string ErrorPageUrl(const std::string& strQuery);
// Whether strUrl (an address or a path) is the error page, with any query.
bool IsErrorPageUrl(const std::string& strUrl);

// Turns what a caller navigates to (an address, or a local file path such as the
// error page's) into the URL to load.
QUrl UrlFromNavigateText(const std::string& strText);
