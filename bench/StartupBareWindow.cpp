// Whole-process start-up of a bare Qt window, the least any window of the
// client costs: from process start to a plain QWidget of the login window's
// size shown and painted. With --share-gl-contexts the application asks for
// Qt::AA_ShareOpenGLContexts first, as the client does for its web engine, so
// the two runs together show what that attribute costs on its own. Nothing of
// the web engine is linked into this program.
//
// One run per process; bench/process-timings runs it and takes medians.
#include "bench/FirstShown.h"
#include "bench/ProcessCensus.h"
#include "bench/StartupClock.h"

#include <QApplication>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv)
{
    CStartupClock clock;
    bool bShareContexts = false;
    for (int i = 1; i < argc; ++i)
        bShareContexts = bShareContexts || std::strcmp(argv[i], "--share-gl-contexts") == 0;
    if (bShareContexts)
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    clock.Fact("share_gl_contexts", bShareContexts ? "1" : "0");

    QApplication app(argc, argv);
    clock.Mark("app");

    QWidget window;
    window.resize(626, 440);
    CFirstShown shown([&window](QWindow* pWindow) { return pWindow == window.windowHandle(); },
                      [&] {
                          clock.Mark("shown");
                          clock.Fact("threads_at_shown", std::to_string(processcensus::threadCount()));
                          QCoreApplication::quit();
                      });
    app.installEventFilter(&shown);
    window.show();
    QApplication::exec();

    clock.Print();
    return shown.Done() ? 0 : 1;
}
