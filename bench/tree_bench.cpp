// Times the catalogue tree's rebuild on a catalogue: the model alone, and with the tree view on the offscreen
// platform (rebuild, the view's reset and one paint), beside a plain read of the columns the tree shows from
// both tables, one query each. Prints the medians and their ratios.
#include "editor/CatalogEditor.h"
#include "editor/TreeRebuild.h"
#include "editor/ui/CatalogTreeView.h"
#include "session/AppState.h"
#include "session/ColorChooser.h"
#include "session/ImageChooser.h"
#include "session/Interaction.h"
#include "store/Database.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Nothing here ever waits for a person: messages go to stderr, questions are answered no, prompts
// and file choices are cancelled, and progress, status and beeps are dropped.
class SilentInteraction : public Interaction
{
public:
    void info(const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    void plain(const QString& text) override { info(text); }
    bool ask(const QString&) override { return false; }
    std::optional<QString> prompt(const QString&, const QString&, bool) override { return std::nullopt; }
    std::optional<QString> chooseFile(const QString&, const QString&) override { return std::nullopt; }
    void status(const QString&) override { }
    void progress(int, int) override { }
    void busy(bool) override { }
    void beep() override { }
    void pumpEvents() override { }
};

// One object serves as both choosers the editor takes; it always keeps the current image name or
// colour value.
class KeepingChoosers : public ImageChooser, public ColorChooser
{
public:
    QString selectImage(const QString& currentName) override { return currentName; }
    QString chooseColor(const QString& value, ColorChoices) override { return value; }
};

// The vector is taken by copy, so the caller's order is untouched; with an even count this gives
// the upper of the two middle values, and it needs at least one value, which runs >= 1 ensures.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Wall time of one call in milliseconds, taken from the timer's nanosecond count.
double millisecondsOf(const std::function<void()>& run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    return double(timer.nsecsElapsed()) / 1e6;
}

// The floor: every row of both tables with the columns the tree shows, read into memory.
qsizetype plainRead(Database& db)
{
    struct Row
    {
        QString a, b, c;
    };
    std::vector<Row> rows;
    // Each table is read in one query, and every value becomes a QString held in memory, so the
    // floor includes building the strings as well as fetching them.
    QSqlQuery categories = db.run(QStringLiteral("SELECT \"category name\", \"parent category\" FROM \"Categories\""));
    while (categories.next())
        rows.push_back({categories.value(0).toString(), categories.value(1).toString(), {}});
    QSqlQuery items = db.run(QStringLiteral("SELECT \"item number\", \"item name\", \"category\" FROM \"Items\""));
    while (items.next())
        rows.push_back({items.value(0).toString(), items.value(1).toString(), items.value(2).toString()});
    return qsizetype(rows.size());
}

} // namespace

int main(int argc, char** argv)
{
    // Must be set before QApplication is built, since the platform plugin is chosen then; a
    // platform the caller has already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--catalog"));
    const qsizetype runsAt = args.indexOf(QStringLiteral("--runs"));
    if (at < 0 || at + 1 >= args.size()) {
        std::fprintf(stderr, "usage: tree_bench --catalog ct_x.mdb [--runs N]\n");
        return 2;
    }
    // Defaults to 9 runs; a value below 1 or one that is not a number is raised to 1, so each
    // median has a sample.
    const int runs = runsAt >= 0 && runsAt + 1 < args.size() ? qMax(1, args[runsAt + 1].toInt()) : 9;

    // The state is filled in as an open catalogue would be: the file name, the ready flag and the
    // connection that refreshTree reads.
    AppState state;
    state.catalogFileName = args[at + 1];
    state.catalogReady = true;
    try {
        state.catalogDb = Database::open(state.catalogFileName);
    } catch (const DatabaseError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.text()));
        return 1;
    }
    SilentInteraction ui;
    KeepingChoosers choosers;
    // modelOnly has no view attached, while shown is the editor's tree that the view below
    // displays, so the two timings differ only by the view's work.
    CatalogTree modelOnly;
    CatalogEditor editor(SessionContext {state, ui, state.events}, choosers, choosers);
    CatalogTree& shown = editor.tree();
    TreeFilter filter;
    filter.fieldName = QStringLiteral("item name");
    filter.op = TreeFilter::containsOperator;
    filter.criterion = QStringLiteral("Oak");

    // The view is shown and events are processed once before timing, so the first layout and show
    // are left out of every measurement.
    CatalogTreeView view(shown, editor.commands());
    view.resize(900, 600);
    view.show();
    QCoreApplication::processEvents();

    std::vector<double> plain, model, filtered, withView;
    qsizetype rows = 0;
    // runs + 1 passes, because the first pass only warms caches and is dropped; every pass times
    // all four cases in the same order.
    for (int run = 0; run < runs + 1; ++run) {
        const double p = millisecondsOf([&] { rows = plainRead(*state.catalogDb); });
        const double m = millisecondsOf([&] { refreshTree(state, ui, modelOnly, nullptr); });
        const double f = millisecondsOf([&] { refreshTree(state, ui, modelOnly, &filter); });
        // This time includes the view's response to the model reset, delivered by processEvents,
        // and one synchronous repaint of the viewport.
        const double v = millisecondsOf([&] {
            refreshTree(state, ui, shown, nullptr);
            QCoreApplication::processEvents();
            view.viewport()->repaint();
        });
        if (run == 0)
            continue; // warm-up
        plain.push_back(p);
        model.push_back(m);
        filtered.push_back(f);
        withView.push_back(v);
    }
    const double p = median(plain), m = median(model), f = median(filtered), v = median(withView);
    // rows comes from the last plain read, and the tree size is that of the shown tree after its
    // last rebuild.
    std::printf("catalogue: %lld rows read by the plain queries, tree of %d rows; medians of %d runs\n",
        static_cast<long long>(rows), shown.rowCount(), runs);
    std::printf("plain read of both tables:   %8.1f ms\n", p);
    std::printf("refreshTree, model only:     %8.1f ms   ratio to plain read %.2f (target <= 3)\n", m, m / p);
    std::printf("refreshTree, filtered:       %8.1f ms   ratio to plain read %.2f\n", f, f / p);
    std::printf("refreshTree with the view:   %8.1f ms   (target < 500 ms)\n", v);
    return 0;
}
