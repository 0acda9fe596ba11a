/*
 * Writes the Items table as CSV text in one of three column layouts, optionally limited to one
 * category and every category below it. CategoryPaths reads the Categories table once to resolve
 * that subtree and each item's full "Parent > Child" path. field and quoted keep a null apart from
 * an empty text, and lines end with CR LF. A DatabaseError becomes an error text and no result.
 */
#include "tools/ItemExport.h"

#include "store/Database.h"
#include "store/Tables.h"

#include <QHash>
#include <QSet>
#include <charconv>

namespace {

// A text is left bare only when it is non-empty and has no commas, quotes or line breaks.
// Otherwise quotes are doubled and the whole is wrapped, and an empty text becomes two quotes.
QByteArray quoted(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    if (!bytes.isEmpty() && !bytes.contains(',') && !bytes.contains('"') && !bytes.contains('\n')
        && !bytes.contains('\r'))
        return bytes;
    bytes.replace("\"", "\"\"");
    return '"' + bytes + '"';
}

// A stored value as its field: a null empty, numbers in the C locale, texts quoted when they must be (and always
// when empty, so that they stay apart from a null).
QByteArray field(const QVariant& value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
        return exportNumber(value.toDouble()).toUtf8();
    case QMetaType::LongLong:
    case QMetaType::Int:
        return QByteArray::number(value.toLongLong());
    default:
        return quoted(value.toString());
    }
}

void appendLine(QByteArray& out, const QList<QByteArray>& fields)
{
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i)
            out += ',';
        out += fields[i];
    }
    out += "\r\n";
}

QByteArray header(const QStringList& names)
{
    QList<QByteArray> fields;
    for (const QString& name : names)
        fields << quoted(name);
    QByteArray out;
    appendLine(out, fields);
    return out;
}

// Lower-cases the number and makes each character that is not a letter or digit a "-": "AB 12/x"
// gives "ab-12-x".
QString handleOf(const QString& number)
{
    QString handle;
    for (const QChar c : number.toLower())
        handle += c.isLetterOrNumber() ? c : u'-';
    return handle;
}

// Both maps are keyed by the lower-cased category name; a later category whose name differs only
// in case replaces an earlier one.
struct CategoryPaths
{
    QHash<QString, QString> parentOf; // lower-case name -> parent as stored
    QHash<QString, QString> nameOf; // lower-case name -> name as stored

    explicit CategoryPaths(Database& db)
    {
        for (const Record& r : rowsInStoredOrder(db, QStringLiteral("Categories"))) {
            const QString name = r.text(QStringLiteral("category name"));
            parentOf.insert(name.toLower(), r.text(QStringLiteral("parent category")));
            nameOf.insert(name.toLower(), name);
        }
    }
    // "Parent > Child" from the top-level category down; a loop in the parents ends the path.
    QString path(const QString& category) const
    {
        QStringList parts {category};
        QSet<QString> seen {category.toLower()};
        // Climbs while the parent is a known category not yet visited. Shirts, with parent
        // Clothing whose parent is empty, gives "Clothing > Shirts"; a parent that names no
        // category ends the path there.
        for (QString p = parentOf.value(category.toLower());
             nameOf.contains(p.toLower()) && !seen.contains(p.toLower()); p = parentOf.value(p.toLower())) {
            seen.insert(p.toLower());
            parts.prepend(nameOf.value(p.toLower()));
        }
        return parts.join(QStringLiteral(" > "));
    }
    // The category and every category below it, lower case.
    QSet<QString> subtree(const QString& category) const
    {
        QSet<QString> names {category.toLower()};
        // Repeats full passes over all categories until one adds nothing, so a grandchild met
        // before its parent is still picked up on a later pass.
        for (bool grew = true; grew;) {
            grew = false;
            for (auto it = parentOf.cbegin(); it != parentOf.cend(); ++it)
                if (names.contains(it.value().toLower()) && !names.contains(it.key())) {
                    names.insert(it.key());
                    grew = true;
                }
        }
        return names;
    }
};

} // namespace

// std::to_chars in fixed notation gives the shortest digits that read back as the same double,
// independent of the locale: 1.5 gives "1.5" and 2.0 gives "2". If it fails, six decimals are
// written instead.
QString exportNumber(double value)
{
    char buffer[400];
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (r.ec != std::errc())
        return QString::number(value, 'f', 6);
    return QString::fromLatin1(buffer, r.ptr - buffer);
}

std::optional<QByteArray> exportItems(Database& db, ColumnSet set, const QString& category, QString* error)
{
    try {
        const CategoryPaths categories(db);
        QSet<QString> wanted;
        if (!category.isEmpty()) {
            if (!categories.nameOf.contains(category.toLower())) {
                *error = QStringLiteral("Category Does not Exist! (%1)").arg(category);
                return std::nullopt;
            }
            wanted = categories.subtree(category);
        }
        const QStringList& columns = itemFieldColumns();
        QStringList selected;
        for (const QString& c : columns)
            selected << quoteIdentifier(c);
        // Columns are selected in itemFieldColumns order, so a field's position in that list is
        // also its index in the query, which the at lambda relies on. Ordering by rowid gives the
        // rows as stored.
        QSqlQuery q
            = db.run(QStringLiteral("SELECT ") + selected.join(u',') + QStringLiteral(" FROM Items ORDER BY rowid"));
        q.setForwardOnly(true);
        const auto at = [&](const char* name) { return q.value(int(columns.indexOf(QLatin1String(name)))); };
        // text always quotes, so a null text field is written as an empty quoted text. number goes
        // through field, so a null stays an empty field and numbers stay unquoted.
        const auto text = [&](const char* name) { return quoted(at(name).toString()); };
        const auto number = [&](const char* name) { return field(at(name)); };

        QByteArray out;
        switch (set) {
        case ColumnSet::Vendra:
            out = header(columns);
            break;
        case ColumnSet::Shopify:
            out = header({QStringLiteral("Handle"), QStringLiteral("Title"), QStringLiteral("Body (HTML)"),
                QStringLiteral("Vendor"), QStringLiteral("Type"), QStringLiteral("Tags"), QStringLiteral("Variant SKU"),
                QStringLiteral("Variant Grams"), QStringLiteral("Variant Price"),
                QStringLiteral("Variant Compare At Price"), QStringLiteral("Image Src")});
            break;
        case ColumnSet::WooCommerce:
            out = header({QStringLiteral("ID"), QStringLiteral("Type"), QStringLiteral("SKU"), QStringLiteral("Name"),
                QStringLiteral("Short description"), QStringLiteral("Description"), QStringLiteral("Regular price"),
                QStringLiteral("Sale price"), QStringLiteral("Weight"), QStringLiteral("Categories"),
                QStringLiteral("Images")});
            break;
        }
        while (q.next()) {
            const QString itemCategory = at("category").toString();
            if (!category.isEmpty() && !wanted.contains(itemCategory.toLower()))
                continue;
            switch (set) {
            case ColumnSet::Vendra: {
                QList<QByteArray> fields;
                for (int i = 0; i < columns.size(); ++i)
                    fields << field(q.value(i));
                appendLine(out, fields);
                break;
            }
            case ColumnSet::Shopify:
                // The Handle is derived from the item number, Tags is left empty, and the item's
                // category goes to Type.
                appendLine(out,
                    {quoted(handleOf(at("item number").toString())), text("item name"), text("item description"),
                        text("supplier"), quoted(itemCategory), {}, text("item number"), number("weight"),
                        number("sale price"), number("retail"), text("image")});
                break;
            case ColumnSet::WooCommerce:
                // ID and Short description stay empty and every row's Type is "simple". Retail
                // fills Regular price and sale price fills Sale price, the pairing wooRows reads;
                // Categories gets the full path.
                appendLine(out,
                    {{}, "simple", text("item number"), text("item name"), {}, text("item description"),
                        number("retail"), number("sale price"), number("weight"), quoted(categories.path(itemCategory)),
                        text("image")});
                break;
            }
        }
        throwIfReadFailed(q);
        return out;
    } catch (const DatabaseError& e) {
        *error = QStringLiteral("The catalogue could not be read: ") + e.text();
        return std::nullopt;
    }
}
