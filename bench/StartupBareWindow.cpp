// Whole-process start-up of a bare Qt window, the least any window of the
// client costs: from process start to a plain QWidget of the login window's
// size shown and painted. With --share-gl-contexts the application asks for
// Qt::AA_ShareOpenGLContexts first, as the client does for its web engine, so
// the two runs together show what that attribute costs on its own. With
// --text-fields the window holds, in plain Qt widgets, the text the login
// window shows: two line edits and two combo boxes (the server address and the
// user types 普通用户 / 管理员) in the skin's 12-pixel Tahoma, so that the run
// shows what a window with that text costs beyond one without. Nothing of the
// web engine is linked into this program.
//
// One run per process; bench/process-timings runs it and takes medians.
#include "bench/FirstShown.h"
#include "bench/ProcessCensus.h"
#include "bench/StartupClock.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include <cstring>

namespace {

// The login window's text, where the login window has it.
void addTextFields(QWidget& window)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(12);
    window.setFont(font);
    auto* pServer = new QComboBox(&window);
    pServer->setEditable(true);
    pServer->addItem(QStringLiteral("127.0.0.1:8080"));
    pServer->setGeometry(236, 170, 240, 24);
    auto* pType = new QComboBox(&window);
    pType->addItems({QStringLiteral("普通用户"), QStringLiteral("管理员")});
    pType->setCurrentIndex(1);
    pType->setGeometry(236, 206, 240, 24);
    auto* pUser = new QLineEdit(&window);
    pUser->setGeometry(236, 242, 240, 24);
    auto* pPassword = new QLineEdit(&window);
    pPassword->setEchoMode(QLineEdit::Password);
    pPassword->setGeometry(236, 278, 240, 24);
    pUser->setFocus();
}

}  // namespace

int main(int argc, char** argv)
{
    CStartupClock clock;
    bool bShareContexts = false;
    bool bTextFields = false;
    for (int i = 1; i < argc; ++i) {
        bShareContexts = bShareContexts || std::strcmp(argv[i], "--share-gl-contexts") == 0;
        bTextFields = bTextFields || std::strcmp(argv[i], "--text-fields") == 0;
    }
    if (bShareContexts)
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    clock.Fact("share_gl_contexts", bShareContexts ? "1" : "0");
    clock.Fact("text_fields", bTextFields ? "1" : "0");

    QApplication app(argc, argv);
    clock.Mark("app");

    QWidget window;
    window.resize(626, 440);
    if (bTextFields)
        addTextFields(window);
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
