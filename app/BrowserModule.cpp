#include "app/BrowserModule.h"

#include "app/SupportLog.h"
#include "skin/controls/WebView.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QtGui/qtguiglobal.h>

// A Qt built without OpenGL (some Windows builds) has no share context to make:
// the engine, if any, then renders in software.
#if QT_CONFIG(opengl)
#include <QOpenGLContext>
#include <QSurfaceFormat>

// The application's OpenGL share context, which the web engine renders
// through; Qt GUI exports both, for the engine's own start-up.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* pContext);
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
QT_END_NAMESPACE
#endif

namespace {

std::string g_strModulePath;

#if QT_CONFIG(opengl)
QOpenGLContext* g_pShareContext = nullptr;

void releaseShareContext()
{
    if (qt_gl_global_share_context() == g_pShareContext)
        qt_gl_set_global_share_context(nullptr);
    delete g_pShareContext;
    g_pShareContext = nullptr;
}

// The engine wants the share context before it starts. Made now, after the
// login window is shown, rather than by the application object at start-up.
// Without OpenGL the engine renders in software and says so itself.
void makeShareContext()
{
    if (qt_gl_global_share_context())
        return;
    auto* pContext = new QOpenGLContext;
    pContext->setFormat(QSurfaceFormat::defaultFormat());
    // Kept even when it cannot be made, as the application object keeps its
    // own: the engine reads the share context's format at its start and
    // crashes on none, while an invalid one makes it render in software.
    if (!pContext->create())
        SupportLog("browser: no OpenGL context could be made; the engine renders in software");
    g_pShareContext = pContext;
    qt_gl_set_global_share_context(pContext);
    qAddPostRoutine(releaseShareContext);
}
#else
void makeShareContext() {}
#endif

// Loads the module once; whether its entry point ran.
bool loadModule()
{
    static const bool bLoaded = [] {
        makeShareContext();
        // The module stays loaded for the life of the process.
        QLibrary library(QString::fromStdString(g_strModulePath));
        auto entry = reinterpret_cast<void (*)()>(library.resolve(kBrowserModuleEntry));
        if (!entry) {
            SupportLog("browser: module not loaded: " + library.errorString().toStdString());
            return false;
        }
        entry();
        return true;
    }();
    return bLoaded;
}

}  // namespace

void InstallBrowserModuleLoader(const std::string& strModulePath)
{
    g_strModulePath = strModulePath;
    // Each hook loads the module, whose entry point installs the engine's own
    // hooks, and calls the hook again; without the module the calls end here.
    SetWebViewFactory(
        [](QWidget* pParent) -> std::unique_ptr<IWebView> { return loadModule() ? CreateWebView(pParent) : nullptr; });
    SetWebViewWarmUp([] {
        if (loadModule())
            WarmUpWebViews();
    });
    SetWebViewTrustedServerHandler([](const std::string& strServer) {
        if (loadModule())
            SetWebViewTrustedServer(strServer);
    });
}
