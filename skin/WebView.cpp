/*
 * Holds one web view factory and one warm-up callback for the whole program; CreateWebView gives
 * nullptr until a factory is set, and WarmUpWebViews then does nothing without a callback.
 */
#include "skin/WebView.h"

namespace {
WebViewFactory& Factory()
{
    static WebViewFactory factory;
    return factory;
}
std::function<void()>& WarmUp()
{
    static std::function<void()> warmUp;
    return warmUp;
}
}  // namespace

void SetWebViewFactory(WebViewFactory factory)
{
    Factory() = std::move(factory);
}

std::unique_ptr<IWebView> CreateWebView(QWidget* pParent)
{
    return Factory() ? Factory()(pParent) : nullptr;
}

void SetWebViewWarmUp(std::function<void()> warmUp)
{
    WarmUp() = std::move(warmUp);
}

void WarmUpWebViews()
{
    if (WarmUp())
        WarmUp()();
}
