/*
 * Reads the renderer's name through the application's shared OpenGL context and compares it with
 * known software rasterisers; the result decides whether Qt Quick is switched to its software
 * scene graph. A missing context or an unreadable name also leads to software. Only the first call
 * decides; later ones return at once.
 */
#include "browser/PageComposition.h"

#include "app/SupportLog.h"

#include <QQuickWindow>
#include <QSGRendererInterface>

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

// A Qt built without OpenGL (some Windows builds) has no share context to read:
// its pages are composed in software.
#if QT_CONFIG(opengl)
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

namespace {

// The renderer's name, or empty when the context cannot be made current.
std::string rendererOf(QOpenGLContext& context)
{
    // An offscreen surface lets the context be made current without a window; it takes the
    // context's format, as the two must be compatible.
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return {};
    const auto* pName = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    // Copied before the context is released, since the string belongs to OpenGL; a null name
    // becomes empty.
    std::string strName = pName ? pName : "";
    context.doneCurrent();
    return strName;
}

}  // namespace
#endif

bool IsSoftwareOpenGLRenderer(const std::string& strRenderer)
{
    std::string strLower = strRenderer;
    // The lambda takes unsigned char because tolower is undefined for negative values other than
    // EOF.
    std::transform(strLower.begin(), strLower.end(), strLower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static constexpr std::array<std::string_view, 5> kSoftware = {"llvmpipe", "softpipe", "software rasterizer",
                                                                  "swiftshader", "gdi generic"};
    // A match anywhere counts, as drivers add details around the name: "llvmpipe (LLVM, 256 bits)"
    // is found by "llvmpipe".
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

#if QT_CONFIG(opengl)
    QOpenGLContext* pShare = QOpenGLContext::globalShareContext();
    const std::string strRenderer = pShare ? rendererOf(*pShare) : std::string();
#else
    const std::string strRenderer;
#endif
    if (!strRenderer.empty() && !IsSoftwareOpenGLRenderer(strRenderer)) {
        SupportLog("browser: pages composed with OpenGL on " + strRenderer);
        return;
    }
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    SupportLog("browser: pages composed in software; OpenGL renderer: "
               + (strRenderer.empty() ? std::string("none") : strRenderer));
}
