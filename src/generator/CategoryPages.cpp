/*
 * SiteWriter's category pages: for each category, a framing page, a body page from a style sheet
 * when the category has a description, and a list page. The list page names its subcategories or
 * shows its items' thumbnails. The whole-catalogue pass stops as soon as the run stops and flushes
 * once at the end. The single-category entry points flush straight away. Page names and positions
 * come from the run's PageMap, indexed by each category's pointer.
 */
#include "generator/CategoryBodyTokens.h"
#include "generator/GenerationRun.h"
#include "generator/SharedForms.h"
#include "generator/SiteWriter.h"
#include "session/AppState.h"
#include "session/Interaction.h"

void SiteWriter::writeCategoryPages()
{
    const QList<Category>& all = categories();
    m_pacer.restart();
    int done = 0;
    for (; done < all.size() && running(); ++done) {
        const Category& c = all[done];
        // Out of the tree's reach, out of the site: no page of the site links to it.
        if (m_map.inTree(c.name))
            writeCategoryPages(c, m_map.hasSubCategories(c.name));
    }
    flushPages();
    // done is the number of categories visited, which is less than the total if the run was
    // stopped.
    m_ui.progress(done, int(all.size()));
}

void SiteWriter::writeParentCategoryPages(const Category& category)
{
    writeCategoryPages(category, true);
    flushPages();
}

void SiteWriter::writeLeafCategoryPages(const Category& category)
{
    writeCategoryPages(category, false);
    flushPages();
}

void SiteWriter::writeCategoryPages(const Category& c, bool hasSubCategories)
{
    // Progress is shown and write failures are checked only when the pacer says so, not for every
    // category.
    if (m_pacer.due()) {
        if (!writesSucceeding())
            return;
        showProgress(QStringLiteral("Creating Sub Category: ") + c.name, c.pointer, m_map.categoryCount());
        if (!running())
            return;
    }
    if (c.pointer < 0 || c.pointer >= m_map.categoryCount())
        return; // not in this run's map: the catalogue changed after the map was built
    const CategoryPage& row = m_map.categoryPages()[c.pointer];
    const GenerationContext& g = m_run.context();

    // Category frame sets have no toolbar page; their selections pane is the list page.
    writeFramingPage(g.scheme.framingStyleSheet2, row.framePage, QString(), row.listPage, row.bodyPage);

    // Without a description, no body page is written, but the framing and list pages still are.
    if (!c.description.isEmpty()) {
        const QString& sheet = orFallback(c.catStyleSheet, g.scheme.categoryStyleSheet);
        // Parent and leaf pages spell the back-link token differently: Lower for a parent, Upper
        // for a leaf.
        CategoryBodyTokens tokens(g, c, hasSubCategories ? BackSpelling::Lower : BackSpelling::Upper, true);
        if (!expandPage(sheet, QStringLiteral("subp%1.htm").arg(c.pointer), tokens)) {
            // A missing style sheet stops the whole run for a parent category. For a leaf, only a
            // message is shown. Either way, this category's list page is not written.
            if (hasSubCategories) {
                m_ui.info(styleSheetNotFoundPrefix + sheet);
                m_run.stop();
            } else {
                m_ui.info(styleSheetNotFoundMessage);
            }
            return;
        }
    }
    writePage(row.listPage, listPage(c, row, hasSubCategories));
}

QByteArray SiteWriter::listPage(const Category& c, const CategoryPage& row, bool hasSubCategories)
{
    const GenerationContext& g = m_run.context();
    const QByteArray link = g.linkPrefix.toUtf8();
    const QByteArray image = g.imagePrefix.toUtf8();
    const QByteArray name = c.name.toUtf8();
    const QString previous
        = row.parent == QLatin1String("NONE") ? QStringLiteral("goto.htm") : m_map.categoryPageFor(row.parent);

    QByteArray page = "<HTML>\r\n<HEAD>\r\n<TITLE>" + name + "</TITLE>\r\n</HEAD>\r\n";
    page += listBodyTag(
        {orFallback(c.backgroundImage, g.scheme.catIndexBkgColor),
            orFallback(c.foregroundColor, g.scheme.catIndexFrgColor),
            orFallback(c.linkColor, g.scheme.catIndexLinkColor), orFallback(c.vlinkColor, g.scheme.catIndexVlinkColor)},
        g.imagePrefix);
    page += "<H3 ALIGN=CENTER><HR>" + name + "\r\n";
    // A parent that the map does not know gives an empty link target after the prefix.
    page += "<H6><A HREF=" + link + (previous == PageMap::notFound ? QByteArray() : previous.toUtf8())
        + " target=catsbody>PREVIOUS CATEGORY<HR></H6></H3>";

    if (hasSubCategories) {
        const QList<Category>& all = categories();
        for (int i : childrenOf(c.name)) {
            const Category& child = all[i];
            // Children outside this run's map are left out rather than indexed out of range.
            if (child.pointer < 0 || child.pointer >= m_map.categoryCount())
                continue;
            page += "<H5 ALIGN=center><A HREF=" + link + m_map.categoryPages()[child.pointer].framePage.toUtf8()
                + " TARGET=catsbody>";
            // A child is shown by its image when it has one, otherwise by its name.
            if (!child.image.isEmpty())
                page += "<IMG SRC=\"" + image + child.image.toUtf8() + "\" BORDER=0></H5>\r\n";
            else
                page += child.name.toUtf8() + "</H5>\r\n";
        }
    } else {
        const QList<ListItem>& all = items();
        for (int i : itemsOfCategory(c.name)) {
            const ListItem& item = all[i];
            // Items without a generated page get no thumbnail.
            if (!m_map.itemHasPage(item.pointer, item.number))
                continue;
            page += "<H5 ALIGN=center><A HREF=" + link + m_map.itemPages()[item.pointer].page.toUtf8()
                + " TARGET=body><IMG SRC=\"" + image + "thumbs/" + item.image.toUtf8() + "\" BORDER=1></A></H5>\r\n";
        }
    }
    page += creditLine(g);
    page += "</BODY>\r\n</HTML>\r\n";
    return page;
}
