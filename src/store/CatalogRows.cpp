/*
 * Converts between the typed Category and Item rows and the values stored under field names. Each
 * visit template pairs every text or number field with its member once, so fromRecord and toValues
 * walk the same list and cannot disagree on a name. Pointer and ship class are handled outside the
 * lists. fromRecord reads rowid, but toValues leaves it out of the map.
 */
#include "store/CatalogRows.h"

#include <QStringList>

namespace {

// Field name and member, once for reading and writing.
template <typename Row, typename Visit> void visitCategory(Row& c, Visit&& v)
{
    // Row is deduced as const Category in toValues, so the same list hands members over by const
    // reference there and by reference in fromRecord.
    v("category name", c.name);
    v("parent category", c.parent);
    v("category description", c.description);
    v("page image", c.pageImage);
    v("image", c.image);
    v("background image", c.backgroundImage);
    // The two blanks match the column as the schema lists it; one blank would name a column the
    // catalog file lacks.
    v("foreground  color", c.foregroundColor);
    v("link color", c.linkColor);
    v("vlink color", c.vlinkColor);
    v("background page image", c.backgroundPageImage);
    v("foreground page color", c.foregroundPageColor);
    v("link page color", c.linkPageColor);
    v("vlink page color", c.vlinkPageColor);
    v("background item image", c.backgroundItemImage);
    v("foreground item color", c.foregroundItemColor);
    v("item link color", c.itemLinkColor);
    v("item vlink color", c.itemVlinkColor);
    v("sound file", c.soundFile);
    v("cat style sheet", c.catStyleSheet);
    v("item style sheet", c.itemStyleSheet);
    v("fields", c.fields);
}

template <typename Row, typename Visit> void visitItemTexts(Row& i, Visit&& v)
{
    v("item number", i.number);
    v("category", i.category);
    v("item name", i.name);
    v("item description", i.description);
    v("supplier", i.supplier);
    v("image", i.image);
    v("sound file", i.soundFile);
    v("style sheet", i.styleSheet);
    v("category image", i.categoryImage);
    v("last modified date", i.lastModifiedDate);
    v("last modified time", i.lastModifiedTime);
    // The five UDF fields map to udf[0] to udf[4] in order.
    v("UDF1", i.udf[0]);
    v("UDF2", i.udf[1]);
    v("UDF3", i.udf[2]);
    v("UDF4", i.udf[3]);
    v("UDF5", i.udf[4]);
}

template <typename Row, typename Visit> void visitItemNumbers(Row& i, Visit&& v)
{
    // Numbers have their own list because their lambdas take double members, not QString.
    v("cost", i.cost);
    v("markup", i.markup);
    v("sale price", i.salePrice);
    v("retail", i.retail);
    v("weight", i.weight);
    v("size", i.size);
}

} // namespace

Category Category::fromRecord(const Record& r)
{
    Category c;
    c.rowid = r.rowid;
    // Each listed field is read as text; pointer is an integer, so it is read apart from the list.
    visitCategory(c, [&](const char* field, QString& member) { member = r.text(QLatin1String(field)); });
    c.pointer = r.integer(QStringLiteral("pointer"));
    return c;
}

QVariantMap Category::toValues() const
{
    QVariantMap values;
    visitCategory(
        *this, [&](const char* field, const QString& member) { values.insert(QLatin1String(field), member); });
    values.insert(QStringLiteral("pointer"), pointer);
    return values;
}

Item Item::fromRecord(const Record& r)
{
    Item i;
    i.rowid = r.rowid;
    visitItemTexts(i, [&](const char* field, QString& member) { member = r.text(QLatin1String(field)); });
    // A second pass reads the number fields, with a lambda bound to double members.
    visitItemNumbers(i, [&](const char* field, double& member) { member = r.number(QLatin1String(field)); });
    i.shipClass = r.integer(QStringLiteral("ship class"));
    i.pointer = r.integer(QStringLiteral("pointer"));
    return i;
}

QVariantMap Item::toValues() const
{
    QVariantMap values;
    visitItemTexts(
        *this, [&](const char* field, const QString& member) { values.insert(QLatin1String(field), member); });
    // Numbers go in as doubles, so the map holds them as numbers and not as texts.
    visitItemNumbers(*this, [&](const char* field, double member) { values.insert(QLatin1String(field), member); });
    values.insert(QStringLiteral("ship class"), shipClass);
    values.insert(QStringLiteral("pointer"), pointer);
    return values;
}
