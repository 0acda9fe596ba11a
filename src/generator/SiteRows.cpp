/*
 * Reads catalogue rows into the plain structs the page writers use, writes changed `pointer`
 * values back, and works out which categories the catalogue tree reaches. Item rows are either
 * streamed one at a time through a callback (forEachPageItem) or loaded whole in the short list
 * form (readListItems). The per-row reader pageItemOf fills the same fields by column name.
 * engineFold gives the key under which names are compared, and categoriesInTree uses it to walk
 * down from the top-level categories.
 */
#include "generator/SiteRows.h"

#include "store/Database.h"
#include "store/Tables.h"

#include <QHash>
#include <QSqlError>

namespace {

// A NULL column becomes a null QString rather than whatever the variant converts to, so absent
// text reads as empty.
QString textAt(const QSqlQuery& q, int column)
{
    const QVariant v = q.value(column);
    return v.isNull() ? QString() : v.toString();
}

} // namespace

// Fills the same fields as forEachPageItem, but by column name from one record; a field added to
// PageItem belongs in both.
PageItem pageItemOf(const Record& row)
{
    PageItem item;
    item.rowid = row.rowid;
    item.number = row.text(QStringLiteral("item number"));
    item.category = row.text(QStringLiteral("category"));
    item.name = row.text(QStringLiteral("item name"));
    item.description = row.text(QStringLiteral("item description"));
    item.image = row.text(QStringLiteral("image"));
    item.soundFile = row.text(QStringLiteral("sound file"));
    item.styleSheet = row.text(QStringLiteral("style sheet"));
    for (int i = 0; i < 5; ++i)
        item.udf[i] = row.text(QStringLiteral("UDF%1").arg(i + 1));
    item.salePrice = row.value(QStringLiteral("sale price"));
    item.retail = row.value(QStringLiteral("retail"));
    item.shipClass = row.value(QStringLiteral("ship class"));
    item.pointer = row.integer(QStringLiteral("pointer"));
    return item;
}

void forEachPageItem(Database& db, const std::function<bool(const PageItem&)>& visit)
{
    // The SELECT's column order fixes the indexes read below: 0 rowid, 1–7 the texts, 8–12 UDF1 to
    // UDF5, 13–15 the numbers, 16 pointer.
    QSqlQuery q = db.run(QStringLiteral(
        "SELECT rowid, [item number], [category], [item name], [item description], [image], [sound file], "
        "[style sheet], [UDF1], [UDF2], [UDF3], [UDF4], [UDF5], [sale price], [retail], "
        "[ship class], [pointer] FROM [Items] ORDER BY rowid"));
    // One PageItem is reused for every row; every field is assigned each time, so nothing carries
    // over from the row before. visit must copy anything it keeps.
    PageItem item;
    while (q.next()) {
        item.rowid = q.value(0).toLongLong();
        item.number = textAt(q, 1);
        item.category = textAt(q, 2);
        item.name = textAt(q, 3);
        item.description = textAt(q, 4);
        item.image = textAt(q, 5);
        item.soundFile = textAt(q, 6);
        item.styleSheet = textAt(q, 7);
        for (int i = 0; i < 5; ++i)
            item.udf[i] = textAt(q, 8 + i);
        item.salePrice = q.value(13);
        item.retail = q.value(14);
        item.shipClass = q.value(15);
        item.pointer = q.value(16).toInt();
        // Returning here skips the read check, so a walk stopped by visit raises no read error.
        if (!visit(item))
            return;
    }
    // Checked after the loop, because next() returning false ends the loop both at the last row
    // and on a failed read.
    throwIfReadFailed(q);
}

QList<ListItem> readListItems(Database& db)
{
    QSqlQuery q
        = db.run(QStringLiteral("SELECT [item number], [category], [image], [pointer] FROM [Items] ORDER BY rowid"));
    QList<ListItem> items;
    while (q.next())
        items.append({textAt(q, 0), textAt(q, 1), textAt(q, 2), q.value(3).toInt()});
    throwIfReadFailed(q);
    return items;
}

QList<Category> readCategories(Database& db)
{
    QList<Category> categories;
    for (const Record& r : rowsInStoredOrder(db, QStringLiteral("Categories")))
        categories.append(Category::fromRecord(r));
    return categories;
}

bool writePointers(Database& db, const QString& table, const QList<PointerUpdate>& updates)
{
    // Nothing to store: no transaction is opened.
    if (updates.isEmpty())
        return true;
    try {
        // Any DatabaseError from preparing or executing ends in false; the caller goes on with its
        // in-memory map.
        db.transaction([&] {
            // One statement prepared once: a first run over a large catalogue changes every row.
            QSqlQuery update = db.prepare(QStringLiteral("UPDATE ") + quoteIdentifier(table)
                + QStringLiteral(" SET [pointer] = ? WHERE rowid = ?"));
            for (const PointerUpdate& u : updates)
                db.execPrepared(update, {u.pointer, u.rowid});
        });
    } catch (const DatabaseError&) {
        return false;
    }
    return true;
}

// Only ASCII A–Z are folded, so "Toys" and "TOYS" share the key "toys", while "Äpfel" keeps its Ä.
QString engineFold(const QString& text)
{
    QString folded = text;
    for (QChar& c : folded) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return folded;
}

QSet<QString> categoriesInTree(const QList<QPair<QString, QString>>& namesAndParents)
{
    // The "NONE" test is exact and case-sensitive: a parent written "none" is treated as a
    // category name and keyed under "none".
    static const QString topLevel = QStringLiteral("NONE");
    QHash<QString, QStringList> children; // folded parent name -> folded names
    QStringList pending;
    // Roots go straight onto the work stack; every other name is filed under its folded parent.
    for (const auto& [name, parent] : namesAndParents) {
        if (parent == topLevel)
            pending.append(engineFold(name));
        else
            children[engineFold(parent)].append(engineFold(name));
    }
    // Each name is entered once, so a ring of parents ends.
    QSet<QString> shown;
    // Depth-first walk. Example: A(NONE), B(A), D(E), E(D): shown becomes {a, b}; D and E only
    // reach each other, so they stay outside.
    while (!pending.isEmpty()) {
        const QString folded = pending.takeLast();
        // Two names that fold alike, such as "Toys" and "toys", are entered once.
        if (shown.contains(folded))
            continue;
        shown.insert(folded);
        pending.append(children.value(folded));
    }
    return shown;
}
