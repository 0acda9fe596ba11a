/*
 * Turns a parsed CSV table into ImportRow values keyed by Items field names, for three header
 * layouts. The own layout's columns are the field names themselves. In the Handle layout several
 * rows can make up one product and its variants. The SKU layout has one row per item.
 * recogniseColumnSet picks the layout from the header; mapRecords then builds the rows and names
 * every column it does not read.
 */
#include "tools/ItemColumnSets.h"

#include <QSet>

namespace {

// The rule texts are shown only as help; what a column actually does is decided by the row
// builders below, so a change in one belongs in the other. mapRecords treats every column listed
// here for the chosen set as read.
constexpr ColumnMapping mappings[] = {
    {ColumnSet::Shopify, "Variant SKU", "item number", "the Handle when the product has no SKU"},
    {ColumnSet::Shopify, "Handle", "item number", "when the product has no Variant SKU; rows of one product share it"},
    {ColumnSet::Shopify, "Title", "item name",
        "a variant row without a Title takes its Handle's title, with the option values after it"},
    {ColumnSet::Shopify, "Option1 Value", "item name", "after the title, for products with several variants"},
    {ColumnSet::Shopify, "Option2 Value", "item name", "after the title, for products with several variants"},
    {ColumnSet::Shopify, "Option3 Value", "item name", "after the title, for products with several variants"},
    {ColumnSet::Shopify, "Body (HTML)", "item description", ""},
    {ColumnSet::Shopify, "Type", "category", ""},
    {ColumnSet::Shopify, "Tags", "category", "the first tag, when Type is empty"},
    {ColumnSet::Shopify, "Variant Price", "sale price", ""},
    {ColumnSet::Shopify, "Variant Compare At Price", "retail", ""},
    {ColumnSet::Shopify, "Variant Grams", "weight", ""},
    {ColumnSet::Shopify, "Vendor", "supplier", ""},
    {ColumnSet::Shopify, "Image Src", "image", "the product's first image"},
    {ColumnSet::Shopify, "Variant Image", "image", "before Image Src, when the variant has its own"},
    {ColumnSet::WooCommerce, "SKU", "item number", ""},
    {ColumnSet::WooCommerce, "Name", "item name", ""},
    {ColumnSet::WooCommerce, "Description", "item description", ""},
    {ColumnSet::WooCommerce, "Short description", "item description", "when Description is empty"},
    {ColumnSet::WooCommerce, "Categories", "category",
        "the last part of the first \"Parent > Child\" path; the parents are created with it"},
    {ColumnSet::WooCommerce, "Sale price", "sale price", "Regular price when Sale price is empty"},
    {ColumnSet::WooCommerce, "Regular price", "retail", ""},
    {ColumnSet::WooCommerce, "Weight", "weight", ""},
    {ColumnSet::WooCommerce, "Images", "image", "the first of the list"},
};

// Columns the foreign sets always carry that VENDRA has no place for but need not be named as ignored.
constexpr const char* quietColumns[] = {"Option1 Name", "Option2 Name", "Option3 Name", "ID", "Type"};

QString lower(const char* text)
{
    return QString::fromLatin1(text).toLower();
}

// Column positions by lower-case header name (the first of equal names).
class Columns
{
public:
    explicit Columns(const QList<QString>& header)
    {
        for (qsizetype i = 0; i < header.size(); ++i)
            m_index.insert(header[i].trimmed().toLower(), int(i));
    }
    bool has(const char* name) const { return m_index.contains(lower(name)); }
    int index(const QString& lowerName) const { return m_index.value(lowerName, -1); }
    // The field's text, nothing for a missing column or a null.
    CsvField value(const CsvRecord& r, const char* name) const
    {
        // A record shorter than the header has no field at that position and reads as nothing,
        // like a missing column.
        const int i = m_index.value(lower(name), -1);
        if (i < 0 || i >= r.fields.size())
            return std::nullopt;
        return r.fields[i];
    }
    // Null, missing and empty all read as an empty string here, so the two foreign layouts never
    // produce a null value.
    QString text(const CsvRecord& r, const char* name) const { return value(r, name).value_or(QString()); }

private:
    QHash<QString, int> m_index;
};

// Returns the first comma-separated entry, trimmed: "Shirts, Sale" gives "Shirts", and an empty
// list gives an empty string.
QString firstOf(const QString& list)
{
    return list.section(u',', 0, 0).trimmed();
}

// "Clothing > Shirts" stores the path [Clothing, Shirts] and the category "Shirts". An empty path
// gives value(-1), which is an empty string, so the category is empty rather than null.
void setPath(ImportRow& row, const QString& path)
{
    row.categoryPath = splitCategoryPath(path);
    row.values.insert(QStringLiteral("category"), row.categoryPath.value(row.categoryPath.size() - 1));
}

// Each header name is matched case-insensitively against the field names and stored under the
// field's own spelling; unmatched names go to ignored as written. A null field stays null, and so
// do the columns a short record lacks.
QList<ImportRow> vendraRows(const CsvTable& table, QStringList* ignored)
{
    const QStringList& fields = itemFieldColumns();
    QList<std::pair<int, QString>> used; // column index, field name
    for (qsizetype i = 0; i < table.header.size(); ++i) {
        const QString name = table.header[i].trimmed();
        const auto match = std::find_if(
            fields.begin(), fields.end(), [&](const QString& f) { return f.compare(name, Qt::CaseInsensitive) == 0; });
        if (match == fields.end())
            ignored->append(table.header[i]);
        else
            used.append({int(i), *match});
    }
    QList<ImportRow> rows;
    rows.reserve(table.records.size());
    for (const CsvRecord& r : table.records) {
        ImportRow row;
        row.fileRow = r.row;
        for (const auto& [i, field] : used)
            row.values.insert(field, i < r.fields.size() ? r.fields[i] : CsvField());
        rows.append(std::move(row));
    }
    return rows;
}

// Works in two passes. The first groups rows by Handle in first-seen order, and the second emits
// the items. All rows without a Handle fall into one group under the empty handle.
QList<ImportRow> shopifyRows(const CsvTable& table, const Columns& c)
{
    struct Product
    {
        const CsvRecord* first = nullptr; // the row with the product's own fields
        QString image;
        QList<const CsvRecord*> variants; // rows with a Variant SKU
    };
    QStringList order;
    QHash<QString, Product> products;
    for (const CsvRecord& r : table.records) {
        const QString handle = c.text(r, "Handle");
        if (!products.contains(handle))
            order << handle;
        Product& p = products[handle];
        // The product's own row is the first row with a Title, or the group's first row when none
        // has one.
        if (!p.first || (c.text(*p.first, "Title").isEmpty() && !c.text(r, "Title").isEmpty()))
            p.first = &r;
        // The product image is the first non-empty Image Src among its rows, whichever row carries
        // it.
        if (p.image.isEmpty())
            p.image = c.text(r, "Image Src");
        if (!c.text(r, "Variant SKU").isEmpty())
            p.variants << &r;
    }
    QList<ImportRow> rows;
    for (const QString& handle : order) {
        const Product& p = products[handle];
        const CsvRecord& first = *p.first;
        const QString title = c.text(first, "Title");
        const auto item = [&](const CsvRecord& r, const QString& number, const QString& name) {
            // A row with a title of its own carries its own product fields; a variant row takes its Handle's.
            const CsvRecord& product = c.text(r, "Title").isEmpty() ? first : r;
            ImportRow row;
            row.fileRow = r.row;
            row.values.insert(QStringLiteral("item number"), number);
            row.values.insert(QStringLiteral("item name"), name);
            row.values.insert(QStringLiteral("item description"), c.text(product, "Body (HTML)"));
            row.values.insert(QStringLiteral("supplier"), c.text(product, "Vendor"));
            QString category = c.text(product, "Type");
            if (category.isEmpty())
                category = firstOf(c.text(product, "Tags"));
            setPath(row, category);
            row.values.insert(QStringLiteral("sale price"), c.text(r, "Variant Price"));
            row.values.insert(QStringLiteral("retail"), c.text(r, "Variant Compare At Price"));
            row.values.insert(QStringLiteral("weight"), c.text(r, "Variant Grams"));
            // A variant without its own Variant Image uses its row's Image Src when that row also
            // carries the product fields. Otherwise it uses the product's first image.
            QString image = c.text(r, "Variant Image");
            if (image.isEmpty())
                image = &product == &r && !c.text(r, "Image Src").isEmpty() ? c.text(r, "Image Src") : p.image;
            row.values.insert(QStringLiteral("image"), image);
            rows.append(std::move(row));
        };
        // A product without any Variant SKU becomes one item numbered by its Handle and named by
        // its title.
        if (p.variants.isEmpty()) {
            item(first, handle, title);
            continue;
        }
        for (const CsvRecord* v : p.variants) {
            QString name = c.text(*v, "Title");
            if (name.isEmpty())
                name = title;
            QStringList options;
            for (const char* option : {"Option1 Value", "Option2 Value", "Option3 Value"}) {
                const QString value = c.text(*v, option);
                if (!value.isEmpty() && value != QLatin1String("Default Title"))
                    options << value;
            }
            // Options are added only when there is more than one variant. Handle "tee" titled
            // "Tee" with Option1 values "S" and "M" gives "Tee - S" and "Tee - M", while a lone
            // variant keeps "Tee". The value "Default Title" is left out.
            if (p.variants.size() > 1 && !options.isEmpty())
                name += QStringLiteral(" - ") + options.join(QStringLiteral(" / "));
            item(*v, c.text(*v, "Variant SKU"), name);
        }
    }
    return rows;
}

// Builds one item per record, with no grouping. An empty Sale price falls back to Regular price,
// which also fills retail. Only the first comma-separated category and image are used, so "A > B,
// C" gives the path [A, B].
QList<ImportRow> wooRows(const CsvTable& table, const Columns& c)
{
    QList<ImportRow> rows;
    for (const CsvRecord& r : table.records) {
        ImportRow row;
        row.fileRow = r.row;
        row.values.insert(QStringLiteral("item number"), c.text(r, "SKU"));
        row.values.insert(QStringLiteral("item name"), c.text(r, "Name"));
        QString description = c.text(r, "Description");
        if (description.isEmpty())
            description = c.text(r, "Short description");
        row.values.insert(QStringLiteral("item description"), description);
        setPath(row, firstOf(c.text(r, "Categories")));
        const QString regular = c.text(r, "Regular price");
        const QString sale = c.text(r, "Sale price");
        row.values.insert(QStringLiteral("sale price"), sale.isEmpty() ? regular : sale);
        row.values.insert(QStringLiteral("retail"), regular);
        row.values.insert(QStringLiteral("weight"), c.text(r, "Weight"));
        row.values.insert(QStringLiteral("image"), firstOf(c.text(r, "Images")));
        rows.append(std::move(row));
    }
    return rows;
}

} // namespace

std::span<const ColumnMapping> columnMappings()
{
    return mappings;
}

// This order is the column order of the own layout's export and the list vendraRows matches
// against. The list is built once, on the first call.
const QStringList& itemFieldColumns()
{
    static const QStringList fields {QStringLiteral("item number"), QStringLiteral("category"),
        QStringLiteral("item name"), QStringLiteral("item description"), QStringLiteral("cost"),
        QStringLiteral("markup"), QStringLiteral("sale price"), QStringLiteral("retail"), QStringLiteral("weight"),
        QStringLiteral("size"), QStringLiteral("supplier"), QStringLiteral("ship class"), QStringLiteral("image"),
        QStringLiteral("sound file"), QStringLiteral("style sheet"), QStringLiteral("category image"),
        QStringLiteral("last modified date"), QStringLiteral("last modified time"), QStringLiteral("UDF1"),
        QStringLiteral("UDF2"), QStringLiteral("UDF3"), QStringLiteral("UDF4"), QStringLiteral("UDF5"),
        QStringLiteral("pointer")};
    return fields;
}

QString columnSetName(ColumnSet set)
{
    switch (set) {
    case ColumnSet::Shopify:
        return QStringLiteral("shopify");
    case ColumnSet::WooCommerce:
        return QStringLiteral("woocommerce");
    case ColumnSet::Vendra:
        break;
    }
    return QStringLiteral("vendra");
}

// Names are compared exactly, so only the lower-case names columnSetName returns are accepted.
std::optional<ColumnSet> columnSetFromName(const QString& name)
{
    for (ColumnSet set : {ColumnSet::Vendra, ColumnSet::Shopify, ColumnSet::WooCommerce})
        if (columnSetName(set) == name)
            return set;
    return std::nullopt;
}

// The checks run in this order, so a header with "item number" counts as the own layout even if it
// also has Handle or SKU. The Handle layout needs Variant SKU or Title beside Handle; the SKU
// layout needs both SKU and Name.
std::optional<ColumnSet> recogniseColumnSet(const QStringList& header)
{
    const Columns c(header);
    if (c.has("item number"))
        return ColumnSet::Vendra;
    if (c.has("Handle") && (c.has("Variant SKU") || c.has("Title")))
        return ColumnSet::Shopify;
    if (c.has("SKU") && c.has("Name"))
        return ColumnSet::WooCommerce;
    return std::nullopt;
}

QList<ImportRow> mapRecords(const CsvTable& table, ColumnSet set, QStringList* ignored)
{
    if (set == ColumnSet::Vendra)
        return vendraRows(table, ignored);
    // Known columns are those the set's mappings name plus the quiet ones, compared trimmed and
    // lower-case. Every other header name is reported in ignored as written.
    QSet<QString> known;
    for (const ColumnMapping& m : mappings)
        if (m.set == set)
            known.insert(lower(m.column));
    for (const char* quiet : quietColumns)
        known.insert(lower(quiet));
    for (const QString& name : table.header)
        if (!known.contains(name.trimmed().toLower()))
            ignored->append(name);
    const Columns c(table.header);
    return set == ColumnSet::Shopify ? shopifyRows(table, c) : wooRows(table, c);
}

// Splits on ">" and drops blank parts: " A >> B " gives [A, B], and an empty text gives an empty
// list.
QStringList splitCategoryPath(const QString& path)
{
    QStringList parts;
    for (const QString& part : path.split(u'>'))
        if (!part.trimmed().isEmpty())
            parts << part.trimmed();
    return parts;
}
