/*
 * Entry point that parses the arguments and then takes one of three paths. Version, help and usage
 * errors are answered at once. A plain start hands the whole argument list to the separate window
 * program. Any other action runs one command without a window. For commands, the program directory
 * is prepared first. Then the application object the command needs is made: a core application, or
 * a GUI one on the offscreen platform for generate, thumbs and import. Transmit is the case left
 * at the end, with an optional site check before it.
 */
#include "app/ProgramStart.h"
#include "app/commands/CheckCommand.h"
#include "app/commands/CommandLine.h"
#include "app/commands/GenerateCommand.h"
#include "app/commands/ItemsCommands.h"
#include "app/commands/RepairCommand.h"
#include "app/commands/ThumbsCommand.h"
#include "app/commands/TransmitCheckCommand.h"
#include "app/commands/TransmitCommand.h"
#include "session/AppState.h"
#include "session/CliInteraction.h"

#include <QGuiApplication>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

// The window lives in its own executable so that the commands need not load the widget and web engine libraries.
int execWindow(const QString& binDir, char** argv)
{
    // The window program's path is binDir joined with VENDRA_WINDOW_RELATIVE. The byte array must
    // stay alive across execv, since argv[0] points into it.
    const QByteArray window
        = QString(binDir + QStringLiteral("/") + QStringLiteral(VENDRA_WINDOW_RELATIVE)).toLocal8Bit();
    // argv[0] is replaced so the window program sees its own path; the other arguments pass
    // through unchanged.
    argv[0] = const_cast<char*>(window.constData());
    ::execv(window.constData(), argv);
    // execv returns only when it fails, so reaching here means the window program did not start,
    // and errno tells why.
    printTo(stderr,
        QStringLiteral("vendra: cannot start the window program %1: %2\n")
            .arg(QString::fromLocal8Bit(window), QString::fromLocal8Bit(std::strerror(errno))));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QStringList arguments;
    // The loop starts at 1 to drop the program name, which parseCommandLine does not expect.
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine cl = parseCommandLine(arguments);
    switch (cl.action) {
    case CommandLine::Action::Version:
        printTo(stdout, QStringLiteral("vendra " VENDRA_VERSION "\n"));
        return 0;
    case CommandLine::Action::Help:
        printTo(stdout, usageText());
        return 0;
    case CommandLine::Action::UsageError:
        printTo(stderr, QStringLiteral("vendra: ") + cl.error + QStringLiteral("\n\n") + usageText());
        // A usage error exits with 2 and prints the usage text to standard error.
        return 2;
    case CommandLine::Action::RunWindow:
        return execWindow(executableDir(argv[0]), argv);
    case CommandLine::Action::Generate:
    case CommandLine::Action::Thumbs:
    case CommandLine::Action::Repair:
    case CommandLine::Action::Transmit:
    case CommandLine::Action::Check:
    case CommandLine::Action::Import:
    case CommandLine::Action::Export:
    case CommandLine::Action::Snapshots:
    case CommandLine::Action::Restore:
        // Every command leaves the switch to share the program-directory set-up below.
        break;
    }

    AppState state;
    // This is done before any application object is made, for every command. A failure exits with
    // 1.
    if (!prepareProgramDir(state, cl.home, executableDir(argv[0])))
        return 1;

    // Repair and check need no GUI, so a core application is enough.
    if (cl.action == CommandLine::Action::Repair) {
        QCoreApplication app(argc, argv);
        CliInteraction ui;
        return runRepairCommand(cl, state, ui);
    }
    if (cl.action == CommandLine::Action::Check) {
        QCoreApplication app(argc, argv);
        CliInteraction ui;
        return runCheckCommand(cl, state, ui);
    }
    if (cl.action == CommandLine::Action::Generate || cl.action == CommandLine::Action::Thumbs) {
        // Fonts and images need a GUI application, but no window is shown.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        CliInteraction ui;
        return cl.action == CommandLine::Action::Thumbs ? runThumbsCommand(cl, state, ui)
                                                        : runGenerateCommand(cl, state, ui);
    }

    if (cl.action == CommandLine::Action::Import) {
        // The editors' picture preview needs a GUI application, but no window is shown.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        CliInteraction ui;
        return runImportCommand(cl, state, ui);
    }

    // The actions left here are export, snapshots, restore and transmit, and all of them use a
    // core application.
    QCoreApplication app(argc, argv);
    CliInteraction ui;
    switch (cl.action) {
    case CommandLine::Action::Export:
        return runExportCommand(cl, state, ui);
    case CommandLine::Action::Snapshots:
        return runSnapshotsCommand(cl, state, ui);
    case CommandLine::Action::Restore:
        return runRestoreCommand(cl, state, ui);
    default:
        break;
    }
    // With --check, a failing site check returns its status, and the transmission is never
    // started.
    if (cl.checkSiteFirst) {
        if (const int refused = runTransmitCheck(cl, state, ui))
            return refused;
    }
    return runTransmitCommand(cl, state, ui);
}
