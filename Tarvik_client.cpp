#include "app/ClientApp.h"
#include "app/QtTranslations.h"
#include "browser/WebEngineView.h"
#include "main/MainWnd.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv)
{
    // The web engine shares OpenGL contexts with the widgets; Qt wants this set
    // before the application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // The process ends when the main window is destroyed, not when its last
    // visible window (such as the login window) goes away.
    QApplication::setQuitOnLastWindowClosed(false);
    // Qt's dialogs and the web engine speak the desktop's language.
    InstallQtTranslations(QLocale::system());

    // Browser views are made by the web engine; it starts only when the first
    // one is created or the main window warms it up.
    RegisterWebEngineViews();

    CClientApp theApp([] { return new CMainWnd; });
    return theApp.Run();
}
