// Renders the program's windows into PNG files for a look at their layout: the main window on the demo
// catalogue's tree, the category and item editors on a demo category and item, the home page editor and the
// "Tree Refresh" dialog. Run by scripts/screenshots on a virtual X display; the program directory is a fresh one
// that the first start fills.
#include "app/AppState.h"
#include "app/Interaction.h"
#include "app/ProgramDirectory.h"
#include "app/Startup.h"
#include "app/ui/DesignCommands.h"
#include "app/ui/MainWindow.h"
#include "design/HomePageEditor.h"
#include "design/ui/ColorChooserDialog.h"
#include "design/ui/HomePageDialog.h"
#include "editor/CatalogEditor.h"
#include "editor/ui/CatalogEditorUi.h"
#include "editor/ui/CategoryDialog.h"
#include "editor/ui/ItemDialog.h"
#include "editor/ui/TreeRefreshDialog.h"
#include "settings/ui/SettingsPages.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTreeView>
#include <cstdio>

namespace {

// Says nothing and answers No, so that no message box stops the run.
class QuietInteraction : public Interaction
{
public:
    void info(const QString&) override { }
    void plain(const QString&) override { }
    bool ask(const QString&) override { return false; }
    std::optional<QString> prompt(const QString&, const QString&, bool) override { return std::nullopt; }
    std::optional<QString> chooseFile(const QString&, const QString&) override { return std::nullopt; }
    void status(const QString&) override { }
    void progress(int, int) override { }
    void busy(bool) override { }
    void beep() override { }
    void pumpEvents() override { QCoreApplication::processEvents(); }
    void showSettingsPage(int) override { }
};

QString option(const QStringList& args, const QString& name)
{
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args[at + 1] : QString();
}

void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

bool save(QWidget* widget, const QString& file)
{
    settle();
    if (widget->grab().save(file))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    return false;
}

// Shows an editor dialog without its modal loop, so that it can be photographed and hidden again.
template <typename Dialog> void openWithoutWaiting(Dialog* dialog, std::function<void()>& showHook)
{
    showHook = [dialog] {
        dialog->showState();
        dialog->show();
    };
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString home = option(args, QStringLiteral("--home"));
    const QString out = option(args, QStringLiteral("--out"));
    if (home.isEmpty() || out.isEmpty()) {
        std::fprintf(stderr, "usage: vendra_screenshots --home EMPTY_DIR --out DIR\n");
        return 2;
    }
    QDir().mkpath(out);

    AppState state;
    state.programDir = resolveProgramDir(home);
    QString error;
    if (!seedProgramDir(state.programDir, findShippedData(QCoreApplication::applicationDirPath()), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }

    QuietInteraction quiet;
    MainWindow window(state);
    window.setInteraction(&quiet);
    window.resize(1000, 680);
    installSettingsPages(window, state);
    const DesignWindows design = installDesignCommands(window, state, &window.imageChooser());
    CatalogEditor& editor = installCatalogEditor(window, state, *design.colors);
    HomePageEditor& homePage = installHomePageEditor(window, state, editor, *design.colors);
    StartupHooks hooks;
    hooks.fillSchemeList = [&](const QStringList& names) { window.setSchemeList(names); };
    hooks.fillShipClassLists = [&](const QStringList& entries) { window.setShipClassList(entries); };
    hooks.recordTabWidthRatio = [&] { window.recordTabWidthRatio(); };
    if (!startUp(state, quiet, hooks) || state.catalogFileName.isEmpty()) {
        std::fprintf(stderr, "the first start did not install the demo catalogue\n");
        return 1;
    }

    // The demo catalogue as the user sees it after "Refresh Tree", its top-level categories opened.
    editor.fillParentLists();
    editor.refreshTree(false);
    CatalogTree& tree = editor.tree();
    for (int row = 0; row < tree.rowCount(); ++row) {
        if (tree.level(row) <= 3 && !tree.isLeaf(row))
            tree.setExpanded(row, true);
    }
    tree.selectRow(tree.findText(QStringLiteral("Candles")));
    window.show();
    bool ok = save(&window, out + QStringLiteral("/main-window.png"));

    auto* categoryDialog = window.findChild<CategoryDialog*>();
    auto* itemDialog = window.findChild<ItemDialog*>();
    openWithoutWaiting(categoryDialog, editor.categoryEditor().hooks.show);
    openWithoutWaiting(itemDialog, editor.itemEditor().hooks.show);

    editor.commands().openSelectedRow();
    ok = save(categoryDialog, out + QStringLiteral("/category-info.png")) && ok;
    categoryDialog->hide();

    tree.selectRow(tree.findText(QStringLiteral("JL-C101 - Amber and Fig Pillar Candle")));
    editor.commands().openSelectedRow();
    ok = save(itemDialog, out + QStringLiteral("/item-info.png")) && ok;
    itemDialog->hide();

    auto* homeDialog = window.findChild<HomePageDialog*>();
    openWithoutWaiting(homeDialog, homePage.hooks.show);
    tree.selectRow(0);
    editor.commands().openSelectedRow();
    ok = save(homeDialog, out + QStringLiteral("/home-page-info.png")) && ok;
    homeDialog->hide();

    auto* refreshDialog = window.findChild<TreeRefreshDialog*>();
    openWithoutWaiting(refreshDialog, editor.commands().hooks.openTreeRefresh);
    editor.commands().refreshTreeWithCriteria();
    ok = save(refreshDialog, out + QStringLiteral("/tree-refresh.png")) && ok;
    refreshDialog->hide();
    return ok ? 0 : 1;
}
