#include "app/ClientApp.h"
#include "app/ProgramVersion.h"
#include "app/QtTranslations.h"
#include "app/SupportLog.h"
#include "main/MainWnd.h"
#if defined(TARVIK_BROWSER_MODULE_FILE)
#include "app/BrowserModule.h"
#elif defined(TARVIK_WEB_ENGINE)
#include "browser/WebEngineView.h"
#endif

#include <QApplication>
#include <QLocale>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("Tarvik_client %s\n", ProgramVersion().c_str());
        return 0;
    }
#if defined(TARVIK_WEB_ENGINE) && !defined(TARVIK_BROWSER_MODULE_FILE)
    // The web engine shares OpenGL contexts with the widgets; linked into the
    // program, it wants this set before the application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
#endif
    QApplication app(argc, argv);
    // The process ends when the main window is destroyed, not when its last
    // visible window (such as the login window) goes away.
    QApplication::setQuitOnLastWindowClosed(false);
    // Qt's dialogs and the web engine speak the desktop's language.
    InstallQtTranslations(QLocale::system());

    // Browser views are made by the web engine; it starts only when the first
    // one is created or the main window warms it up while the login window
    // waits. Loaded as a module, it is not even loaded before then. A build
    // without the web engine has no views: module pages stay empty.
#if defined(TARVIK_BROWSER_MODULE_FILE)
    InstallBrowserModuleLoader(QCoreApplication::applicationDirPath().toStdString() + "/" TARVIK_BROWSER_MODULE_FILE);
#elif defined(TARVIK_WEB_ENGINE)
    RegisterWebEngineViews();
#endif

    SupportLog("start: Tarvik_client " + ProgramVersion());
    CClientApp theApp([] { return new CMainWnd; });
    const int nExitCode = theApp.Run();
    SupportLog("exit: code " + std::to_string(nExitCode));
    return nExitCode;
}
