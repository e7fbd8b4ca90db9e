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
    virtual void SetNavigateErrorHandler(std::function<void(const std::string& strUrl)> handler) = 0;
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

// Turns what a caller navigates to (an address, or a local file path such as the
// error page's) into the URL to load.
QUrl UrlFromNavigateText(const std::string& strText);
