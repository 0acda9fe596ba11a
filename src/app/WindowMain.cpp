// The window's executable; vendra starts it with its own arguments when no command is given.
#include "app/ProgramStart.h"
#include "app/commands/CommandLine.h"
#include "app/ui/MainWindow.h"
#include "app/ui/WindowAssembly.h"
#include "session/AppState.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine cl = parseCommandLine(arguments);
    if (cl.action != CommandLine::Action::RunWindow) {
        printTo(stderr, QStringLiteral("vendra-window: give commands and options to vendra\n"));
        return 2;
    }

    AppState state;
    // This program lies one folder further down than vendra (libexec/vendra beside bin).
    if (!prepareProgramDir(state, cl.home, QDir::cleanPath(executableDir(argv[0]) + QStringLiteral("/../../bin"))))
        return 1;

    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); // the page preview's web view needs it
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VENDRA"));
    MainWindow window(state);
    window.resize(1000, 680); // room for all nine tabs; the window may still shrink to its minimum
    AssembledWindow assembled = assembleWindow(window, state);
    if (!startWindow(window, state))
        return 1;
    return app.exec();
}
