/*
 * Provides the shared plumbing of the page writers: loading and indexing catalogue rows on first
 * use, handing finished pages to the write queue, and reporting a write failure. Categories and
 * items are read once and kept for the run; the children and by-category indexes are built at the
 * same time, so later lookups are hash finds. Failures surface either when flushPages waits for
 * the disk or when writesSucceeding checks without waiting. Both go through reportWriteFailure.
 */
#include "generator/SiteWriter.h"

#include "generator/GenerationRun.h"
#include "session/AppState.h"
#include "session/Interaction.h"
#include "store/FileCopy.h"

// m_map is a reference into the run, so the run must outlive this writer.
SiteWriter::SiteWriter(AppState& state, Interaction& ui, GenerationRun& run)
    : m_state(state)
    , m_ui(ui)
    , m_run(run)
    , m_map(run.pageMap())
{ }

const QList<Category>& SiteWriter::categories()
{
    if (!m_categories) {
        m_categories = readCategories(*m_state.catalogDb);
        // Indexed by the parent name exactly as stored, unlike items, which are grouped by folded
        // name.
        for (int i = 0; i < m_categories->size(); ++i)
            m_children[m_categories->at(i).parent].append(i);
    }
    return *m_categories;
}

const QList<ListItem>& SiteWriter::items()
{
    if (!m_items)
        m_items = readListItems(*m_state.catalogDb);
    return *m_items;
}

const QList<int>& SiteWriter::childrenOf(const QString& name)
{
    // Called only to make sure m_children is built.
    categories();
    static const QList<int> none;
    const auto found = m_children.constFind(name);
    return found == m_children.cend() ? none : *found;
}

const QList<int>& SiteWriter::itemsOfCategory(const QString& name)
{
    // The list pages seek items by the `category` index, which compares without regard to case.
    if (!m_itemsGrouped) {
        const QList<ListItem>& all = items();
        // The flag records that grouping is done, since an empty map cannot tell "built, no items"
        // from "not built".
        for (int i = 0; i < all.size(); ++i)
            m_itemsByCategory[engineFold(all[i].category)].append(i);
        m_itemsGrouped = true;
    }
    static const QList<int> none;
    const auto found = m_itemsByCategory.constFind(engineFold(name));
    return found == m_itemsByCategory.cend() ? none : *found;
}

bool SiteWriter::running() const
{
    return m_run.running();
}

void SiteWriter::showProgress(const QString& statusText, int done, int total)
{
    m_ui.status(statusText);
    m_ui.progress(done, total);
    // Events run last, so a STOP pressed here is seen by the next running() check.
    m_ui.pumpEvents();
}

void SiteWriter::writePage(const QString& pageName, QByteArray bytes)
{
    m_files.write(m_run.context().htmlDir + pageName, std::move(bytes));
}

bool SiteWriter::expandPage(const QString& styleSheet, const QString& pageName, TokenSource& tokens)
{
    const CompiledStyleSheet* sheet = m_sheets.get(styleSheet);
    if (!sheet)
        return false;
    QByteArray page;
    expandInto(*sheet, tokens, page);
    writePage(pageName, std::move(page));
    return true;
}

bool SiteWriter::flushPages()
{
    if (m_files.finish(true))
        return true;
    reportWriteFailure();
    return false;
}

bool SiteWriter::writesSucceeding()
{
    if (!m_files.failed())
        return true;
    reportWriteFailure();
    return false;
}

void SiteWriter::reportWriteFailure()
{
    // The user is told once per writer, but every failure stops the run again.
    if (!m_writeFailureReported) {
        m_writeFailureReported = true;
        const std::optional<PageWriteFailure> failure = m_files.failure();
        m_ui.info(cannotWriteMessage(failure->path, failure->reason));
    }
    m_run.stop();
}
