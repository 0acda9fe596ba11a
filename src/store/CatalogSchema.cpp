/*
 * Holds the catalog file's expected tables and columns and checks an open database against them.
 * catalogSchema builds its list on the first call, and every later call returns that same object.
 * catalogSchemaProblem walks the list table by table and column by column and reports the first
 * gap. openCatalogFile turns that report into a DatabaseError, so a file that fails the check is
 * never returned. addOptionalColumns adds only the company profile columns a file lacks.
 */
#include "store/CatalogSchema.h"

#include "store/Database.h"

namespace {

// Turns a list of literal names into a QStringList, converting each name through QLatin1String.
QStringList latin(std::initializer_list<const char*> names)
{
    QStringList list;
    for (const char* name : names)
        list << QLatin1String(name);
    return list;
}

} // namespace

const QList<CatalogTable>& catalogSchema()
{
    // A function-local static is built once. The order of tables here is the order
    // catalogSchemaProblem checks them in, and so decides which gap it reports first.
    static const QList<CatalogTable> schema = {
        {QStringLiteral("Categories"),
            latin({"category name", "parent category", "category description", "page image", "image",
                "background image", "foreground  color", "link color", "vlink color", "background page image",
                "foreground page color", "link page color", "vlink page color", "background item image",
                "foreground item color", "item link color", "item vlink color", "sound file", "cat style sheet",
                "item style sheet", "fields", "pointer"})},
        {QStringLiteral("Items"),
            latin({"item number", "category", "item name", "item description", "cost", "markup", "sale price", "retail",
                "weight", "size", "supplier", "ship class", "image", "sound file", "style sheet", "category image",
                "last modified date", "last modified time", "UDF1", "UDF2", "UDF3", "UDF4", "UDF5", "pointer"})},
        {QStringLiteral("company profile"),
            latin({"company name", "address1", "address2", "city", "state", "zip", "Phone", "email account",
                "WWW location", "Mall Link", "Start File", "logo", "catalog scheme", "return policy", "carttype",
                "auto refresh", "WWW HTML path", "Local HTML path", "Local image path", "cgirun path", "script path",
                "image path", "FTP URL", "FTP DIR", "title", "marquee", "page image", "home sound file", "metakey",
                "metadesc", "hidden", "home page bkg color", "home page frg color", "home page link color",
                "home page vlink color", "home index bkg color", "home index frg color", "home index link color",
                "home index vlink color"})},
        {QStringLiteral("shipping"), latin({"class", "shipping type", "shipping cost", "multi"})},
        {QStringLiteral("taxes"), latin({"state", "tax rate"})},
        {QStringLiteral("cards"), latin({"card type"})},
        {QStringLiteral("fields"), latin({"field name", "option"})},
    };
    return schema;
}

const QStringList& optionalCompanyProfileColumns()
{
    static const QStringList columns = latin({"SSH key", "FTP connections"});
    return columns;
}

void addOptionalColumns(Database& db)
{
    const QString table = QStringLiteral("company profile");
    // Columns are read once, before the loop. Because the comparison ignores case, a column stored
    // as "ssh key" counts as present and is not added again.
    const QStringList stored = db.columnsOf(table);
    for (const QString& column : optionalCompanyProfileColumns()) {
        if (!stored.contains(column, Qt::CaseInsensitive))
            db.run(QStringLiteral("ALTER TABLE ") + quoteIdentifier(table) + QStringLiteral(" ADD COLUMN ")
                + quoteIdentifier(column) + QStringLiteral(" TEXT"));
    }
}

QString catalogSchemaProblem(Database& db, const QString& path)
{
    for (const CatalogTable& table : catalogSchema()) {
        if (!db.hasTable(table.name))
            return QStringLiteral("'%1' is not a valid catalog file: it has no table '%2'.").arg(path, table.name);
        const QStringList stored = db.columnsOf(table.name);
        for (const QString& column : table.columns) {
            // Only the first missing column is named; an Items table lacking both UDF4 and UDF5 is
            // reported for UDF4.
            if (!stored.contains(column, Qt::CaseInsensitive))
                return QStringLiteral("'%1' is not a valid catalog file: its table '%2' has no column '%3'.")
                    .arg(path, table.name, column);
        }
    }
    // An empty text means every table and column was found.
    return {};
}

std::unique_ptr<Database> openCatalogFile(const QString& path)
{
    // Database::open throws on its own when the file is missing or is not a database, so only a
    // readable database reaches the schema check.
    std::unique_ptr<Database> db = Database::open(path);
    // The unique_ptr still owns the connection when the throw leaves, so the connection is closed
    // on the way out.
    if (const QString problem = catalogSchemaProblem(*db, path); !problem.isEmpty())
        throw DatabaseError(problem);
    return db;
}
