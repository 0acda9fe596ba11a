/*
 * Writes one page for each item that the page map gives a page. It walks the catalogue's items in
 * stored order and expands each through the item's style sheet, else its category's, else the
 * scheme's. The stop request and the progress display are checked only when the pacer is due,
 * apart from the check at the top of each item.
 */
#include "generator/GenerationRun.h"
#include "generator/ItemTokens.h"
#include "generator/SiteWriter.h"
#include "session/AppState.h"
#include "session/Interaction.h"

void SiteWriter::writeItemPages()
{
    const GenerationContext& g = m_run.context();
    const QList<Category>& cats = categories();
    // An item finds its category the way the `categories` index seeks: without regard to case.
    QHash<QString, int> categoryByFoldedName;
    // Walking backwards lets earlier rows overwrite later ones: if rows 5 and 2 both fold to
    // "shoes", row 5 is inserted, then row 2 replaces it.
    for (int i = int(cats.size()) - 1; i >= 0; --i)
        categoryByFoldedName.insert(engineFold(cats[i].name), i); // the first of equal names wins
    QHash<int, ItemCategoryForm> forms;
    // Forms are cached by row, so each category's form is built once. Row -1 (an unknown category)
    // gets the scheme's form alone.
    const auto formOf = [&](const QString& categoryName) -> const ItemCategoryForm& {
        const int row = categoryByFoldedName.value(engineFold(categoryName), -1);
        auto found = forms.find(row);
        if (found == forms.end())
            found = forms.insert(row, ItemCategoryForm::of(row < 0 ? nullptr : &cats[row], g, g.imagePrefix));
        return *found;
    };

    ItemTokens tokens(g);
    const int total = m_map.itemPageCount();
    int done = 0;
    QByteArray page;
    m_pacer.restart();
    forEachPageItem(*m_state.catalogDb, [&](const PageItem& item) {
        if (!running())
            return false;
        // An item without a page in the map is skipped, and the walk goes on.
        if (!m_map.itemHasPage(item.pointer, item.number))
            return true;
        if (m_pacer.due()) {
            // A STOP pressed now keeps exactly the pages built so far: flushPages() below waits for them.
            if (!writesSucceeding())
                return false;
            showProgress(QStringLiteral("Creating Item: ") + item.name, done, total);
            if (!running())
                return false;
        }
        const ItemCategoryForm& form = formOf(item.category);
        const QString& sheetPath = orFallback(item.styleSheet, form.styleSheet);
        const CompiledStyleSheet* sheet = m_sheets.get(sheetPath);
        if (!sheet) {
            m_ui.info(styleSheetNotFoundPrefix + sheetPath);
            m_run.stop();
            return false;
        }
        // The return link uses the map's own category lookup; when it finds nothing, the return
        // page is empty.
        const int categoryRow = m_map.categoryRow(item.category);
        const QString returnToParent = categoryRow < 0 ? QString() : m_map.categoryPages()[categoryRow].framePage;
        // The tokens keep pointers to item, form and returnToParent, which stay valid only until
        // this callback returns.
        tokens.setItem(item, form, returnToParent);
        // Resizing to zero keeps the buffer's capacity for the next item.
        page.resize(0);
        expandInto(*sheet, tokens, page);
        writePage(m_map.itemPages()[item.pointer].page, page);
        ++done;
        return true;
    });
    // Pages queued before a stop are still written, and the progress shows how many pages were
    // built.
    flushPages();
    m_ui.progress(done, total);
}
