#include "app/AppState.h"
#include "app/CliInteraction.h"
#include "app/CommandLine.h"
#include "app/GenerateCommand.h"
#include "app/LastCatalog.h"
#include "app/ProgramDirectory.h"
#include "app/RepairCommand.h"
#include "app/Startup.h"
#include "app/ThumbsCommand.h"
#include "app/TransmitCommand.h"
#include "app/ui/CatalogCommands.h"
#include "app/ui/DesignCommands.h"
#include "app/ui/GenerationCommands.h"
#include "app/ui/MainWindow.h"
#include "app/ui/ReportCommands.h"
#include "app/ui/ThumbnailCommands.h"
#include "app/ui/TransmissionCommands.h"
#include "design/ui/ColorChooserDialog.h"
#include "editor/CatalogEditor.h"
#include "editor/ui/CatalogEditorUi.h"
#include "settings/ui/SettingsPages.h"

#include <QApplication>
#include <QFileInfo>
#include <cstdio>

namespace {

void printTo(FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

QString executableDir(const char* argv0)
{
    // QCoreApplication is not up yet when the options are read, so find ourselves through /proc.
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    if (self.exists())
        return QFileInfo(self.symLinkTarget()).absolutePath();
    return QFileInfo(QString::fromLocal8Bit(argv0)).absolutePath();
}

} // namespace

int main(int argc, char** argv)
{
    QStringList arguments;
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
        return 2;
    case CommandLine::Action::RunWindow:
    case CommandLine::Action::Generate:
    case CommandLine::Action::Thumbs:
    case CommandLine::Action::Repair:
    case CommandLine::Action::Transmit:
        break;
    }

    AppState state;
    state.programDir = resolveProgramDir(cl.home);
    QString error;
    if (!seedProgramDir(state.programDir, findShippedData(executableDir(argv[0])), &error)) {
        printTo(stderr, QStringLiteral("vendra: ") + error + QStringLiteral("\n"));
        return 1;
    }

    if (cl.action == CommandLine::Action::Repair) {
        QCoreApplication app(argc, argv);
        CliInteraction ui;
        return runRepairCommand(cl, state, ui);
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

    if (cl.action == CommandLine::Action::Transmit) {
        QCoreApplication app(argc, argv);
        CliInteraction ui;
        return runTransmitCommand(cl, state, ui);
    }

    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); // the page preview's web view needs it
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VENDRA"));
    MainWindow window(state);
    window.resize(1000, 680); // room for all nine tabs; the window may still shrink to its minimum
    installSettingsPages(window, state);
    const DesignWindows design = installDesignCommands(window, state, &window.imageChooser());
    CatalogEditor& editor = installCatalogEditor(window, state, *design.colors);
    installHomePageEditor(window, state, editor, *design.colors);
    CatalogHooks catalogHooks;
    catalogHooks.showPaths = [&] { showCatalogPaths(window); };
    catalogHooks.refreshTree = [&] { editor.refreshTree(false); };
    catalogHooks.fillParentLists = [&] { editor.fillParentLists(); };
    installCatalogCommands(window, state, catalogHooks);
    installGenerationCommands(window, state, catalogHooks.refreshTree, installThumbnailCommands(window, state));
    installReportCommands(window, state);
    installTransmissionCommands(window, state);

    StartupHooks hooks;
    hooks.fillSchemeList = [&](const QStringList& names) { window.setSchemeList(names); };
    hooks.fillShipClassLists = [&](const QStringList& entries) { window.setShipClassList(entries); };
    hooks.recordTabWidthRatio = [&] { window.recordTabWidthRatio(); };
    hooks.showWelcome = [&] { window.showWelcome(); };
    hooks.closeWelcome = [&] { window.closeWelcome(); };
    hooks.showMainWindow = [&] { window.show(); };
    if (!startUp(state, window.interaction(), hooks))
        return 1;
    // A first start leaves the demo catalogue in use; any other start goes on with the last one used.
    if (state.catalogFileName.isEmpty())
        reopenLastCatalog(state, window.interaction(), catalogHooks);
    else
        rememberCatalog(state);
    window.showCatalogInTitle();
    window.setCatalogChanged([&state] { rememberCatalog(state); });
    return app.exec();
}
