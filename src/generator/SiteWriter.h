#pragma once

#include "generator/PageMap.h"
#include "generator/PageWriteQueue.h"
#include "generator/SiteRows.h"
#include "generator/StyleSheet.h"
#include "session/RunPacer.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

struct AppState;
class GenerationRun;
class Interaction;

inline const QString styleSheetNotFoundMessage = QStringLiteral("Style Sheet not Found!");
// Followed by the style sheet's path; used where the missing sheet stops the run.
inline const QString styleSheetNotFoundPrefix = QStringLiteral("Style Sheet not Found: ");

// The page writers of a generation run. Make one per run, after the run's context is loaded, its target members
// are set and its page map is built; then call the writers in the run's order:
//
//     writeItemPages(); writeCategoryPages(); writeHomePages(); writeToolbarPage(); writeCompanyInfoPage();
//     (cart data files) writeSearchData(); writeSearchPage();
//
// each only while the run goes on. Every page is built in memory and goes into the context's htmlDir through one
// PageWriteQueue; each writer returns once its pages are on disk. The
// catalogue's rows are read once, on first need, and each style sheet is parsed once.
// Writers that loop over pages check the run between pages, and every 50 pages or 50 ms let window
// events run, show their status text and report progress(done, total). A missing style sheet is reported as
// the writer's own rule says; the item writer, the toolbar and a category with sub-categories stop
// the run for it. A page that cannot be written is reported with its name and the system's reason and stops the
// run: it ends as "Aborted!".
class SiteWriter
{
public:
    SiteWriter(AppState& state, Interaction& ui, GenerationRun& run);

    // Pages of every item the page map gives one, in stored order; stops when the run is stopped.
    void writeItemPages();
    // Frame, body and list pages of every category in stored order, while the run goes on.
    void writeCategoryPages();
    // The pages of one category, by the writer its kind calls for; the category's `pointer` is its map row.
    void writeParentCategoryPages(const Category& category);
    void writeLeafCategoryPages(const Category& category);
    // Reloads the generation context, then writes the entry page, "goto.htm", "homebody.htm" and "home.htm".
    void writeHomePages();
    void writeToolbarPage();
    void writeCompanyInfoPage();
    void writeSearchData();
    void writeSearchPage();

    // Expands a framing page, which is on disk after the next flushPages(); false (after telling the user) when its
    // style sheet cannot be opened.
    bool writeFramingPage(const QString& styleSheet, const QString& pageName, const QString& toolbarPage,
        const QString& selectionsPage, const QString& bodyPage);

    // Waits until every page handed over is on disk, their folders' new names included. False, after telling the
    // user once and stopping the run, when one could not be written.
    bool flushPages();

private:
    // Without waiting for the disk: false, as flushPages, once a page handed over could not be written. Progress
    // reports check it; the pages they count reach the disk behind them, and a STOP waits for them in flushPages.
    bool writesSucceeding();
    void reportWriteFailure();
    // Hands the page to the writing thread.
    void writePage(const QString& pageName, QByteArray bytes);
    // Expands the style sheet into the page; false, writing nothing, when the style sheet cannot be read.
    bool expandPage(const QString& styleSheet, const QString& pageName, TokenSource& tokens);
    const QList<Category>& categories();
    const QList<ListItem>& items();
    const QList<int>& childrenOf(const QString& name);
    const QList<int>& itemsOfCategory(const QString& name);
    void writeCategoryPages(const Category& category, bool hasSubCategories);
    QByteArray listPage(const Category& category, const CategoryPage& row, bool hasSubCategories);
    bool running() const;
    // Status text, progress, then window events (where STOP can be pressed).
    void showProgress(const QString& statusText, int done, int total);

    AppState& m_state;
    Interaction& m_ui;
    GenerationRun& m_run;
    const PageMap& m_map;
    StyleSheetCache m_sheets;
    RunPacer m_pacer;
    PageWriteQueue m_files;
    bool m_writeFailureReported = false;
    std::optional<QList<Category>> m_categories;
    std::optional<QList<ListItem>> m_items;
    QHash<QString, QList<int>> m_children; // exact parent name -> category rows
    QHash<QString, QList<int>> m_itemsByCategory; // engineFold(category) -> item rows
    bool m_itemsGrouped = false;
};
