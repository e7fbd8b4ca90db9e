#include "browser/PageComposition.h"

#include "app/SupportLog.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace {

// The renderer's name, or empty when the context cannot be made current.
std::string rendererOf(QOpenGLContext& context)
{
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return {};
    const auto* pName = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    std::string strName = pName ? pName : "";
    context.doneCurrent();
    return strName;
}

}  // namespace

bool IsSoftwareOpenGLRenderer(const std::string& strRenderer)
{
    std::string strLower = strRenderer;
    std::transform(strLower.begin(), strLower.end(), strLower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static constexpr std::array<std::string_view, 5> kSoftware = {"llvmpipe", "softpipe", "software rasterizer",
                                                                  "swiftshader", "gdi generic"};
    return std::any_of(kSoftware.begin(), kSoftware.end(),
                       [&](std::string_view name) { return strLower.find(name) != std::string::npos; });
}

void ChoosePageComposition()
{
    static bool bChosen = false;
    if (bChosen)
        return;
    bChosen = true;
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") || qEnvironmentVariableIsSet("QMLSCENE_DEVICE"))
        return;

    QOpenGLContext* pShare = QOpenGLContext::globalShareContext();
    const std::string strRenderer = pShare ? rendererOf(*pShare) : std::string();
    if (!strRenderer.empty() && !IsSoftwareOpenGLRenderer(strRenderer)) {
        SupportLog("browser: pages composed with OpenGL on " + strRenderer);
        return;
    }
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    SupportLog("browser: pages composed in software; OpenGL renderer: "
               + (strRenderer.empty() ? std::string("none") : strRenderer));
}
