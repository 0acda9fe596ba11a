// Renders the program's windows into PNG files for a look at their layout: every page of the main window on the
// demo catalogue at 1280x800 and at the window's smallest size, and every dialog at the size it opens with and at
// its smallest, the category and item editors on a demo category and item. Run by scripts/screenshots on a
// virtual X display (or offscreen); the program directory is a fresh one that the first start fills. Ends with 1
// when a picture could not be made.
#include "app/CommandTable.h"
#include "app/ui/AboutBox.h"
#include "app/ui/HelpWindow.h"
#include "app/ui/MainWindow.h"
#include "app/ui/WelcomeWindow.h"
#include "app/ui/WindowAssembly.h"
#include "design/HomePageEditor.h"
#include "design/ui/ColorChooserDialog.h"
#include "editor/CatalogEditor.h"
#include "editor/ui/CategoryDialog.h"
#include "editor/ui/ItemDialog.h"
#include "editor/ui/PreviewWindow.h"
#include "generator/GenerationRun.h"
#include "session/AppState.h"
#include "session/Interaction.h"
#include "session/ProgramDirectory.h"
#include "session/SettingsPage.h"
#include "session/Startup.h"
#include "tools/ItemImport.h"
#include "tools/ui/ImportReportDialog.h"
#include "tools/ui/SiteCheckWindow.h"
#include "transmit/ui/OrdersWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTabWidget>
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

// The picture of widget as it is now; a picture that could not be made or written fails the run.
bool save(QWidget* widget, const QString& file)
{
    settle();
    const QPixmap picture = widget->grab();
    if (!picture.isNull() && picture.size() == widget->size() && picture.save(file))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    return false;
}

QString slug(QString text)
{
    text = text.toLower();
    for (QChar& c : text) {
        if (!c.isLetterOrNumber())
            c = u'-';
    }
    return text;
}

const QSize largeWindow(1280, 800);

// The dialog as it opens on a 1280x800 screen, then at its smallest.
bool saveDialog(QDialog* dialog, const QString& out, const QString& name)
{
    dialog->show();
    settle();
    dialog->resize(dialog->sizeHint().boundedTo(largeWindow).expandedTo(dialog->minimumSizeHint()));
    bool ok = save(dialog, out + QStringLiteral("/dialog-") + name + QStringLiteral(".png"));
    dialog->resize(dialog->minimumSizeHint().expandedTo(dialog->minimumSize()));
    ok = save(dialog, out + QStringLiteral("/dialog-") + name + QStringLiteral("-smallest.png")) && ok;
    dialog->hide();
    return ok;
}

// Shows an editor dialog without its modal loop, so that it can be photographed and hidden again.
template <typename Dialog>
void openWithoutWaiting(Dialog* dialog, SessionEvents& events, void (SessionEvents::*opened)())
{
    QObject::disconnect(&events, opened, dialog, nullptr);
    QObject::connect(&events, opened, dialog, [dialog] {
        dialog->showState();
        dialog->show();
    });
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
    window.resize(largeWindow);
    AssembledWindow assembled = assembleWindow(window, state);
    window.imageChooser();
    if (!startWindow(window, state) || state.catalogFileName.isEmpty()) {
        std::fprintf(stderr, "the first start did not install the demo catalogue\n");
        return 1;
    }

    // The demo catalogue as the first start shows it, its top-level categories opened.
    CatalogEditor& editor = *assembled.editor;
    CatalogTree& tree = editor.tree();
    for (int row = 0; row < tree.rowCount(); ++row) {
        if (tree.level(row) <= 3 && !tree.isLeaf(row))
            tree.setExpanded(row, true);
    }
    tree.selectRow(tree.findText(QStringLiteral("Candles")));
    window.show();
    bool ok = true;
    for (const QSize size : {largeWindow, QSize(1, 1)}) { // the window keeps its smallest size
        window.resize(size);
        settle();
        const QString suffix = QStringLiteral("-%1x%2.png").arg(window.width()).arg(window.height());
        for (int page = 0; page < window.settingsTabs()->count(); ++page) {
            window.showSettingsPage(page);
            const QString name = QStringLiteral("page-%1-").arg(page) + slug(window.settingsTabs()->tabText(page));
            ok = save(&window, out + QLatin1Char('/') + name + suffix) && ok;
        }
        window.showSettingsPage(ItemsCatsPage);
    }
    window.resize(largeWindow);

    auto* categoryDialog = window.findChild<CategoryDialog*>();
    auto* itemDialog = window.findChild<ItemDialog*>();
    openWithoutWaiting(categoryDialog, state.events, &SessionEvents::categoryEditorOpened);
    openWithoutWaiting(itemDialog, state.events, &SessionEvents::itemEditorOpened);

    editor.commands().openSelectedRow();
    ok = saveDialog(categoryDialog, out, QStringLiteral("category-info")) && ok;

    tree.selectRow(tree.findText(QStringLiteral("JL-C101 - Amber and Fig Pillar Candle")));
    editor.commands().openSelectedRow();
    ok = saveDialog(itemDialog, out, QStringLiteral("item-info")) && ok;

    window.showWelcome();
    if (auto* welcome = window.findChild<WelcomeWindow*>())
        ok = save(welcome, out + QStringLiteral("/window-welcome.png")) && ok;
    window.closeWelcome();
    window.showHelpContents();
    if (auto* help = window.findChild<HelpWindow*>()) {
        ok = save(help, out + QStringLiteral("/window-help.png")) && ok;
        help->close();
    }

    // The Orders window with an order fetched.
    QFile order(state.programDir + QStringLiteral("o-20261214-0001"));
    if (order.open(QIODevice::WriteOnly))
        order.write("ORDER 20261214-0001 from Ann Example\r\n1 x Stoneware Bowl, GLAZE COLOUR: Celadon\r\n");
    order.close();
    window.runCommand(CommandId::orders);
    auto* orders = window.findChild<OrdersWindow*>();
    if (orders)
        ok = saveDialog(orders, out, QStringLiteral("orders")) && ok;

    // The "Site Check" list after a local run before any thumbnails were made: every list page misses its pictures.
    GenerationRun(state, quiet).generate(GenerationChoices());
    assembled.siteCheck.afterRun(false);
    if (auto* list = window.findChild<SiteCheckWindow*>()) {
        settle();
        ok = save(list, out + QStringLiteral("/window-site-check.png")) && ok;
        list->hide();
    }

    // The import dialog with the report of a dry run of a small product file over the demo.
    const QString sample = state.programDir + QStringLiteral("sample-items.csv");
    QFile sampleFile(sample);
    if (sampleFile.open(QIODevice::WriteOnly))
        sampleFile.write("SKU,Name,Description,Regular price,Sale price,Categories,Published\n"
                         "JL-C101,Amber and Fig Pillar Candle,A chunky pillar,24,19.5,Candles > Pillar Candles,1\n"
                         "JL-N1,Night Light,A small lamp,12,,Candles > Lamps,1\n"
                         "JL-N2,Shade,,9,abc,Candles,1\n");
    sampleFile.close();
    ImportOptions dryRun;
    dryRun.dryRun = true;
    dryRun.replace = true;
    const ImportReport report = importItems(state, quiet, sample, dryRun);
    new ImportReportDialog(QStringLiteral("Import Items"),
        report.ok() ? QStringLiteral("Nothing has been changed yet. Import these rows?")
                    : QStringLiteral("Some rows are refused; nothing can be imported until the file is corrected."),
        report.text(), QStringLiteral("Import"), report.ok(), &window);

    // Every other dialog the window made, as it first shows. The page preview needs a web engine: left out.
    AboutBox about(&window);
    for (QDialog* dialog : window.findChildren<QDialog*>()) {
        if (dialog == categoryDialog || dialog == itemDialog || dialog == orders
            || qobject_cast<PreviewWindow*>(dialog))
            continue;
        ok = saveDialog(dialog, out, slug(QString::fromLatin1(dialog->metaObject()->className()))) && ok;
    }
    return ok ? 0 : 1;
}
