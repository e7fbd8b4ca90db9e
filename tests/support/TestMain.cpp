#include <QApplication>
#include <gtest/gtest.h>

// Widget tests need an application object; it lives for the whole run. The web
// engine wants shared OpenGL contexts set before it exists.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}
