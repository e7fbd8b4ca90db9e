// The browser module as the client loads it: this program is linked as the
// client is (no web engine; the program's own functions exported for the
// module) and starts as the client does, without the OpenGL attribute.
#include "app/BrowserModule.h"
#include "app/SupportLog.h"
#include "skin/controls/WebView.h"

#include <QApplication>
#include <QFile>
#include <QLibrary>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The engine's view in a browser view's widget (the widget or a child of it),
// known by its class name, as the engine is not linked here.
QWidget* engineViewIn(QWidget* pWidget)
{
    if (pWidget->inherits("QWebEngineView"))
        return pWidget;
    for (QWidget* pChild : pWidget->findChildren<QWidget*>())
        if (pChild->inherits("QWebEngineView"))
            return pChild;
    return nullptr;
}

bool openGLAvailable()
{
    QOpenGLContext context;
    return context.create();
}

// The name of the renderer a new OpenGL context gets, or empty without one.
std::string openGLRenderer()
{
    QOpenGLContext context;
    QOffscreenSurface surface;
    surface.create();
    if (!context.create() || !context.makeCurrent(&surface))
        return {};
    const auto* pName = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    return pName ? pName : "";
}

TEST(BrowserModule, FirstUseLoadsTheModuleWhoseViewsLoadPages)
{
    InstallBrowserModuleLoader(TARVIK_BROWSER_MODULE_PATH);
    // Nothing of the engine before the first use.
    EXPECT_EQ(QOpenGLContext::globalShareContext(), nullptr);

    QWidget host;
    host.resize(400, 300);
    std::unique_ptr<IWebView> pView = CreateWebView(&host);
    ASSERT_NE(pView, nullptr) << "the module was not loaded";
    QWidget* pEngineView = engineViewIn(pView->Widget());
    ASSERT_NE(pEngineView, nullptr);
    // The engine crashes at its start without a share context; where OpenGL
    // is missing it gets an invalid one and renders in software.
    ASSERT_NE(QOpenGLContext::globalShareContext(), nullptr) << "the engine got no share context";
    EXPECT_EQ(QOpenGLContext::globalShareContext()->isValid(), openGLAvailable());

    // The hooks now belong to the engine: a page loads in a view.
    QSignalSpy loaded(pEngineView, SIGNAL(loadFinished(bool)));
    host.show();
    pView->Navigate2(QUrl::fromLocalFile(TARVIK_SOURCE_DIR "/browser/error.htm").toString().toStdString());
    ASSERT_TRUE(loaded.wait(60000)) << "no page load finished";
    EXPECT_TRUE(loaded.first().first().toBool());
    pView.reset();
}

TEST(BrowserModule, ChoosesHowPagesAreComposedBeforeTheEngineStarts)
{
    const bool bChosenByEnvironment = qEnvironmentVariableIsSet("QT_QUICK_BACKEND");
    InstallBrowserModuleLoader(TARVIK_BROWSER_MODULE_PATH);
    WarmUpWebViews();

    QFile log(QString::fromStdString(SupportLogDirectory()) + "/client.log");
    const QString strLog = log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    if (bChosenByEnvironment) {
        EXPECT_FALSE(strLog.contains("browser: pages composed")) << "the environment's choice was overruled";
        EXPECT_TRUE(QQuickWindow::sceneGraphBackend().isEmpty());
        return;
    }
    const bool bSoftware = QQuickWindow::sceneGraphBackend() == QLatin1String("software");
    // The choice made is the one in effect, and the log says on which renderer.
    EXPECT_EQ(strLog.count("browser: pages composed"), 1) << strLog.toStdString();
    EXPECT_EQ(strLog.contains("browser: pages composed in software"), bSoftware) << strLog.toStdString();
    const std::string strRenderer = openGLRenderer();
    if (strRenderer.empty()) {
        EXPECT_TRUE(bSoftware) << "without OpenGL pages can only be composed in software";
    } else if (strRenderer.find("llvmpipe") != std::string::npos) {
        EXPECT_TRUE(bSoftware) << "OpenGL draws in software here: " << strRenderer;
    }
}

TEST(BrowserModule, EveryFunctionTheModuleCallsIsInTheProgram)
{
    // The client binds the module's calls lazily; here all of them are bound
    // at once, so one the program lacks fails now rather than at its first call.
    QLibrary module(TARVIK_BROWSER_MODULE_PATH);
    module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    EXPECT_TRUE(module.load()) << module.errorString().toStdString();
    EXPECT_NE(module.resolve(kBrowserModuleEntry), nullptr);
}

TEST(BrowserModule, AMissingModuleLeavesNoViewsAndSaysWhy)
{
    InstallBrowserModuleLoader(TARVIK_BINARY_DIR "/no-such-module.so");
    QWidget host;
    EXPECT_EQ(CreateWebView(&host), nullptr);
    WarmUpWebViews();
    SetWebViewTrustedServer("127.0.0.1:8480");
    EXPECT_EQ(CreateWebView(&host), nullptr);

    QFile log(QString::fromStdString(SupportLogDirectory()) + "/client.log");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll().count("browser: module not loaded"), 1) << "the failure is logged once";
}

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QTemporaryDir stateDir;
    qputenv("XDG_STATE_HOME", stateDir.path().toUtf8());
    QApplication app(argc, argv);
    const int nResult = RUN_ALL_TESTS();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return nResult;
}
