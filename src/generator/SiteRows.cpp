#include "generator/SiteRows.h"

#include "store/Database.h"
#include "store/Tables.h"

#include <QSqlError>

QList<PageItem> readPageItems(Database& db)
{
    QSqlQuery q = db.run(QStringLiteral(
        "SELECT rowid, \"item number\", \"category\", \"item name\", \"item description\", \"image\", \"sound file\", "
        "\"style sheet\", \"UDF1\", \"UDF2\", \"UDF3\", \"UDF4\", \"UDF5\", \"sale price\", \"retail\", \"ship "
        "class\", "
        "\"pointer\" FROM \"Items\" ORDER BY rowid"));
    QList<PageItem> items;
    const auto text = [&](int column) {
        const QVariant v = q.value(column);
        return v.isNull() ? QString() : v.toString();
    };
    while (q.next()) {
        PageItem item;
        item.rowid = q.value(0).toLongLong();
        item.number = text(1);
        item.category = text(2);
        item.name = text(3);
        item.description = text(4);
        item.image = text(5);
        item.soundFile = text(6);
        item.styleSheet = text(7);
        for (int i = 0; i < 5; ++i)
            item.udf[i] = text(8 + i);
        item.salePrice = q.value(13);
        item.retail = q.value(14);
        item.shipClass = q.value(15);
        item.pointer = q.value(16).toInt();
        items.append(std::move(item));
    }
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
    if (updates.isEmpty())
        return true;
    try {
        db.transaction([&] {
            // One statement prepared once: a first run over a large catalogue changes every row.
            QSqlQuery update = db.run(QStringLiteral("SELECT 1"));
            update.finish();
            if (!update.prepare(QStringLiteral("UPDATE ") + quoteIdentifier(table)
                    + QStringLiteral(" SET \"pointer\" = ? WHERE rowid = ?")))
                throw DatabaseError(update.lastError().text());
            for (const PointerUpdate& u : updates) {
                update.bindValue(0, u.pointer);
                update.bindValue(1, u.rowid);
                if (!update.exec())
                    throw DatabaseError(update.lastError().text());
            }
        });
    } catch (const DatabaseError&) {
        return false;
    }
    return true;
}

QString engineFold(const QString& text)
{
    QString folded = text;
    for (QChar& c : folded) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return folded;
}
