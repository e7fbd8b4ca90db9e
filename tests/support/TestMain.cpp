#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Widget tests need an application object; it lives for the whole run. The web
// engine wants shared OpenGL contexts set before it exists.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // What the client keeps between runs (its support log) goes to a directory
    // of the run's own, not to the user's.
    QTemporaryDir stateDir;
    qputenv("XDG_STATE_HOME", stateDir.path().toUtf8());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const int nResult = RUN_ALL_TESTS();
    // Windows the tests destroyed are deleted before the application object
    // and the web engine's profile it owns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return nResult;
}
