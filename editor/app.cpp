/*
 * Makes the single App object with its version numbers, then runs the two start-up steps and the
 * event loop. On the loop's first turn, the Opening event sets the line break and the program
 * name, clears the show name, refreshes the main window and opens the about box. Each start-up
 * step and the Opening event run inside platform::guard.
 */
#include "editor/app.h"

#include "editor/filetypes.h"
#include "editor/menubar1.h"
#include "editor/module1.h"
#include "editor/window1.h"
#include "platform/exceptions.h"

#include <QApplication>
#include <QTimer>

namespace {
App* g_app = nullptr;
}

App* App::instance() { return g_app; }

App* App::create() {
    // A second call to create returns the first object unchanged.
    if (!g_app) {
        g_app = new App();
        g_app->MajorVersion = 2;
        g_app->MinorVersion = 2;
        g_app->BugVersion = 2;
        g_app->NonReleaseVersion = 0;
        g_app->StageCode = 2;
        g_app->LongVersion = QStringLiteral("2022");
        g_app->ShortVersion = QString();
        g_app->PackageInfo = QString();
    }
    return g_app;
}

void App::Event_Opening() {
    // CR is set before about(), which builds its label text from it.
    Module1::CR = QStringLiteral("\n");
    Module1::appname = QStringLiteral("Pagewick.app");
    Module1::showname = QString();
    Window1::instance()->Refresh();
    Module1::about();
}

namespace startup {

void EarlyStartup() {
    // High-resolution screens and the system's light or dark appearance are
    // followed by Qt 6 itself.
    FileTypes::_Initialize();
    App::create();
    MenuBar1::instance();
}

void LateStartup() { Window1::instance(); }

int run(int argc, char** argv) {
    Module1::Initialise();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pagewick"));
    // Closing the about box alone must not end the program.
    QApplication::setQuitOnLastWindowClosed(false);
    int status = 0;
    platform::guard([] { EarlyStartup(); });
    platform::guard([] { LateStartup(); });
    // A zero-delay timer defers Opening until exec has started the loop, after both start-up steps
    // have built the menu bar and the main window.
    QTimer::singleShot(0, [] { platform::guard([] { App::instance()->Event_Opening(); }); });
    status = QApplication::exec();
    return status;
}

} // namespace startup
