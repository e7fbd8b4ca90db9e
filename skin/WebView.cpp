#include "skin/WebView.h"

namespace {
WebViewFactory& Factory()
{
    static WebViewFactory factory;
    return factory;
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
