/*
 * Builds the item listing by category from the catalogue and renders it as HTML, on a paged device
 * or into a PDF file. loadItemListing reads categories and items and orders the categories as a
 * tree. It makes one group for each category that has items, and places last the categories that
 * items name but the catalogue lacks. itemListingHtml turns the groups into headed tables, which
 * printItemListing and writeItemListingPdf lay out on pages. itemListingByCategory checks for an
 * open catalogue first and shows database errors.
 */
#include "tools/ItemListing.h"

#include "session/AppState.h"
#include "session/BusyPointer.h"
#include "session/CatalogGuard.h"
#include "session/Interaction.h"
#include "store/CompanyProfileRow.h"
#include "store/Database.h"
#include "store/Tables.h"
#include "text/TextHelpers.h"

#include <QFile>
#include <QFont>
#include <QHash>
#include <QPdfWriter>
#include <QSet>
#include <QTextDocument>

namespace {

const QString reportTitle = QStringLiteral("Item Listing by Category");

// Categories are matched by case-folded name throughout, so "Shoes" and "SHOES" are one category.
QString key(const QString& name)
{
    return name.toCaseFolded();
}

// The category names in tree order: each top-level category followed by its sub-categories, depth first,
// brothers by name; then whatever the walk from the top cannot reach.
QStringList categoriesInTreeOrder(const QList<Category>& byName, const QHash<QString, Category>& byKey)
{
    QHash<QString, QList<const Category*>> children;
    QList<const Category*> roots;
    for (const Category& c : byName) {
        // A category whose parent is not in the catalogue, or is the category itself, becomes a
        // root. Roots keep the by-name order of the list.
        if (byKey.contains(key(c.parent)) && key(c.parent) != key(c.name))
            children[key(c.parent)] << &c;
        else
            roots << &c;
    }

    QStringList order;
    QSet<QString> visited;
    // Depth first with a stack of its own: a deep chain of sub-categories must not exhaust the call stack.
    const auto walk = [&](const Category* start) {
        QList<const Category*> stack {start};
        while (!stack.isEmpty()) {
            const Category* c = stack.takeLast();
            // A name seen once is skipped, so a second category with the same folded name is
            // walked only once, and so is any loop.
            if (visited.contains(key(c->name)))
                continue;
            visited.insert(key(c->name));
            order << c->name;
            const QList<const Category*> below = children.value(key(c->name));
            // Children are pushed in reverse so they come off the stack in by-name order. Roots A
            // and B, with A1 and A2 under A, give A, A1, A2, B.
            for (auto child = below.crbegin(); child != below.crend(); ++child)
                stack << *child;
        }
    };
    for (const Category* root : roots)
        walk(root);
    // Categories in a loop of parents: each unreached one starts a walk of its own.
    for (const Category& c : byName)
        walk(&c);
    return order;
}

QStringList pathOf(const QString& category, const QHash<QString, Category>& byKey)
{
    // Follows parents upward, putting each in front of the path. A parent missing from the
    // catalogue, or one already on the path, ends the walk, so a loop of parents stops.
    QStringList path {category};
    QSet<QString> seen {key(category)};
    for (auto parent = byKey.constFind(key(byKey.value(key(category)).parent));
         parent != byKey.constEnd() && !seen.contains(parent.key()); parent = byKey.constFind(key(parent->parent))) {
        seen.insert(parent.key());
        path.prepend(parent->name);
    }
    return path;
}

QString money(double value)
{
    // Always two decimals, so 3.5 gives "3.50".
    return QString::number(value, 'f', 2);
}

QString cell(const QString& text, bool right = false)
{
    // The text is HTML-escaped, so names holding < or & show as written.
    return (right ? QStringLiteral("<td align=\"right\">") : QStringLiteral("<td>")) + text.toHtmlEscaped()
        + QStringLiteral("</td>");
}

QString countText(qsizetype n, const char* one, const char* many)
{
    // Only a count of exactly 1 takes the singular: "1 item", "0 items", "2 items".
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
}

} // namespace

qsizetype ItemListing::itemCount() const
{
    qsizetype n = 0;
    for (const ItemListingGroup& group : groups)
        n += group.items.size();
    return n;
}

ItemListing loadItemListing(Database& catalogDb, const QString& catalogFileName)
{
    ItemListing listing;
    listing.catalogFile = fileNamePart(catalogFileName);
    listing.companyName = companyProfileRow(catalogDb).value_or(Record()).text(QStringLiteral("company name"));

    QList<Category> categories;
    // Categories come in name-index order and items in item-number order, so the items within each
    // group stay in item-number order.
    for (const Record& r : rowsInIndexOrder(catalogDb, QStringLiteral("Categories"), QStringLiteral("category name")))
        categories << Category::fromRecord(r);
    QHash<QString, Category> byKey;
    for (const Category& c : categories)
        byKey.insert(key(c.name), c);
    const QStringList order = categoriesInTreeOrder(categories, byKey);

    QHash<QString, QList<Item>> itemsOf;
    QStringList homeless; // categories that items name but the catalogue lacks, in item-number order first seen
    for (const Record& r : rowsInIndexOrder(catalogDb, QStringLiteral("Items"), QStringLiteral("item number"))) {
        Item item = Item::fromRecord(r);
        const QString k = key(item.category);
        // Only the first item of a missing category records that category.
        if (!byKey.contains(k) && !itemsOf.contains(k))
            homeless << item.category;
        itemsOf[k] << item;
    }
    // Missing categories are sorted by name without regard to case.
    std::sort(homeless.begin(), homeless.end(),
        [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });

    // Categories without items get no group.
    for (const QString& name : order) {
        if (itemsOf.contains(key(name)))
            listing.groups.append({name, pathOf(name, byKey), itemsOf.value(key(name))});
    }
    // A missing category's path is its name alone.
    for (const QString& name : homeless)
        listing.groups.append({name, {name}, itemsOf.value(key(name))});
    return listing;
}

QString itemListingHtml(const ItemListing& listing, const QDate& printed)
{
    QString html = QStringLiteral("<html><body>");
    html += QStringLiteral("<h2>") + reportTitle + QStringLiteral("</h2>");
    html += QStringLiteral("<p>") + listing.companyName.toHtmlEscaped() + QStringLiteral("<br>")
        + listing.catalogFile.toHtmlEscaped() + QStringLiteral(" &mdash; ") + printed.toString(Qt::ISODate)
        + QStringLiteral("</p>");
    if (listing.groups.isEmpty())
        html += QStringLiteral("<p>The catalogue has no items.</p>");
    for (const ItemListingGroup& group : listing.groups) {
        QStringList path;
        for (const QString& part : group.path)
            path << part.toHtmlEscaped();
        // Items with an empty category are headed "(no category)".
        if (group.category.isEmpty())
            path = QStringList {QStringLiteral("(no category)")};
        html += QStringLiteral("<h3>") + path.join(QStringLiteral(" &gt; ")) + QStringLiteral("</h3>");
        html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">"
                               "<thead><tr><th align=\"left\" width=\"12%\">Item #</th>"
                               "<th align=\"left\" width=\"33%\">Item Name</th>"
                               "<th align=\"right\" width=\"10%\">Sale Price</th>"
                               "<th align=\"right\" width=\"10%\">Retail</th>"
                               "<th align=\"right\" width=\"9%\">Weight</th>"
                               "<th align=\"right\" width=\"8%\">Ship Class</th>"
                               "<th align=\"left\" width=\"18%\">Image</th></tr></thead>");
        for (const Item& item : group.items) {
            html += QStringLiteral("<tr>") + cell(item.number) + cell(item.name) + cell(money(item.salePrice), true)
                + cell(money(item.retail), true) + cell(QString::number(item.weight), true)
                + cell(QString::number(item.shipClass), true) + cell(item.image) + QStringLiteral("</tr>");
        }
        html += QStringLiteral("</table><p>") + countText(group.items.size(), "item", "items") + QStringLiteral("</p>");
    }
    html += QStringLiteral("<p><b>Total: ") + countText(listing.itemCount(), "item", "items") + QStringLiteral(" in ")
        + countText(listing.groups.size(), "category", "categories") + QStringLiteral("</b></p>");
    html += QStringLiteral("</body></html>");
    return html;
}

void printItemListing(const ItemListing& listing, QPagedPaintDevice& device)
{
    QTextDocument document;
    QFont font = document.defaultFont();
    // The whole listing is laid out in 9-point type.
    font.setPointSize(9);
    document.setDefaultFont(font);
    document.setHtml(itemListingHtml(listing, QDate::currentDate()));
    document.print(&device);
}

bool writeItemListingPdf(const ItemListing& listing, const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    {
        // The writer has its own scope so it is gone before the file is closed and its error state
        // is read.
        QPdfWriter pdf(&file);
        pdf.setTitle(reportTitle);
        pdf.setCreator(QStringLiteral("VENDRA"));
        printItemListing(listing, pdf);
    }
    file.close();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

void reportsMenuOpened(const AppState& state, Interaction& ui)
{
    // Only informs when no catalog file is named. Nothing is blocked.
    if (state.catalogFileName.isEmpty())
        ui.info(NoCatalog::selectFirst);
}

std::optional<ItemListing> itemListingByCategory(AppState& state, Interaction& ui)
{
    // Nothing is returned when the guard refuses or when no database is open.
    if (!catalogCommandGuard(state, ui))
        return std::nullopt;
    if (!state.catalogDb)
        return std::nullopt;
    try {
        // The busy pointer lasts for the load. A database error is shown as a message, and nothing
        // is returned.
        const BusyPointer busy(ui);
        return loadItemListing(*state.catalogDb, state.catalogFileName);
    } catch (const DatabaseError& error) {
        ui.info(error.text());
        return std::nullopt;
    }
}
