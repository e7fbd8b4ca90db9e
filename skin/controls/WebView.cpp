/*
 * Keeps the hooks through which a browser layer serves the skin controls, and works out the
 * address of the error page. Each hook is one variable for the whole program: its setter replaces
 * it, and calling it while unset does nothing or, for the factory, yields a null view.
 */
#include "skin/controls/WebView.h"

#include "platform/ExeDirectory.h"

#include <QDir>
#include <QUrl>

namespace {
WebViewFactory& Factory()
{
    // Built on first use, so a hook can be set from another file's static initialisation whatever
    // the order.
    static WebViewFactory factory;
    return factory;
}
std::function<void()>& WarmUp()
{
    static std::function<void()> warmUp;
    return warmUp;
}
std::function<void(const std::string&)>& TrustedServerHandler()
{
    static std::function<void(const std::string&)> handler;
    return handler;
}
}  // namespace

void SetWebViewFactory(WebViewFactory factory)
{
    Factory() = std::move(factory);
}

// Each hook is called through a copy: a hook may install its successor while
// it runs (a loader handing over to what it loaded).
std::unique_ptr<IWebView> CreateWebView(QWidget* pParent)
{
    const WebViewFactory factory = Factory();
    return factory ? factory(pParent) : nullptr;
}

void SetWebViewWarmUp(std::function<void()> warmUp)
{
    WarmUp() = std::move(warmUp);
}

void WarmUpWebViews()
{
    const std::function<void()> warmUp = WarmUp();
    if (warmUp)
        warmUp();
}

void SetWebViewTrustedServerHandler(std::function<void(const std::string& strServer)> handler)
{
    TrustedServerHandler() = std::move(handler);
}

void SetWebViewTrustedServer(const std::string& strServer)
{
    const std::function<void(const std::string&)> handler = TrustedServerHandler();
    if (handler)
        handler(strServer);
}

QUrl UrlFromNavigateText(const std::string& strText)
{
    const QString text = QString::fromStdString(strText);
    // Read as an address, a Windows path such as C:\app\error.htm would have C for its scheme, so
    // absolute paths are turned into file URLs instead.
    if (QDir::isAbsolutePath(text) && !text.contains(QStringLiteral("://")))
        return QUrl::fromLocalFile(QDir::fromNativeSeparators(text));
    return QUrl(text);
}

std::string ErrorPagePath()
{
    return GetExeDirectory() + QDir::separator().toLatin1() + "error.htm";
}

std::string ErrorPageUrl(const std::string& strQuery)
{
    QUrl url = UrlFromNavigateText(ErrorPagePath());
    if (!strQuery.empty())
        url.setQuery(QString::fromStdString(strQuery));
    return url.toString().toStdString();
}

bool IsErrorPageUrl(const std::string& strUrl)
{
    // Both sides go through the same conversion, so a path and its file URL compare equal.
    return UrlFromNavigateText(strUrl).adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment)
           == UrlFromNavigateText(ErrorPagePath());
}
