// Builds a synthetic catalogue for the generation benchmark: categories in four levels, items spread over the
// leaf categories, order fields with options, a complete company profile.
#include "store/Database.h"
#include "store/Tables.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <QStringList>
#include <cstdio>

namespace {

// Returns the number after the first occurrence of name, or fallback when name is absent or is the
// last argument; a word that is not a number gives 0 from toInt, not the fallback.
int intOption(const QStringList& args, const QString& name, int fallback)
{
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args[at + 1].toInt() : fallback;
}

// An absent option gives an empty string, which main treats as a missing required option.
QString textOption(const QStringList& args, const QString& name)
{
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args[at + 1] : QString();
}

// Category and item names cycle through these ten words by index modulo 10.
const char* const words[] = {"Oak", "Linen", "Copper", "Amber", "Cedar", "Willow", "Slate", "Juniper", "Fern", "Clay"};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString templateFile = textOption(args, QStringLiteral("--template"));
    const QString out = textOption(args, QStringLiteral("--out"));
    const QString siteDir = textOption(args, QStringLiteral("--site")); // ends with "/"
    const int categoryCount = intOption(args, QStringLiteral("--categories"), 500);
    const int itemCount = intOption(args, QStringLiteral("--items"), 20000);
    if (templateFile.isEmpty() || out.isEmpty() || siteDir.isEmpty()) {
        std::fprintf(stderr,
            "usage: make_catalog --template T.mdb --out ct_x.mdb --site DIR/ [--categories N] "
            "[--items N]\n");
        return 2;
    }
    // QFile::copy does not overwrite an existing file, so an earlier output is removed first, and
    // every run starts from a fresh copy of the template.
    QFile::remove(out);
    if (!QFile::copy(templateFile, out)) {
        std::fprintf(stderr, "cannot copy the template\n");
        return 1;
    }
    try {
        auto db = Database::open(out);
        // Every row below is written inside this one transaction call; a DatabaseError thrown
        // anywhere in it reaches the catch at the end of main.
        db->transaction([&] {
            // The template must already hold a company profile row: the first one in stored order
            // is overwritten in place, and no new one is added.
            const qint64 profile = rowsInStoredOrder(*db, QStringLiteral("company profile")).first().rowid;
            saveRow(*db, QStringLiteral("company profile"), profile,
                {{QStringLiteral("company name"), QStringLiteral("Benchmark Goods")},
                    {QStringLiteral("address1"), QStringLiteral("1 Long Road")},
                    {QStringLiteral("city"), QStringLiteral("Springfield")},
                    {QStringLiteral("state"), QStringLiteral("VT")}, {QStringLiteral("zip"), QStringLiteral("05001")},
                    {QStringLiteral("Phone"), QStringLiteral("802-555-0100")},
                    {QStringLiteral("email account"), QStringLiteral("orders@example.com")},
                    {QStringLiteral("return policy"), QStringLiteral("Returns within 30 days.")},
                    {QStringLiteral("WWW location"), QStringLiteral("http://www.example.com/shop")},
                    {QStringLiteral("Start File"), QStringLiteral("index.htm")},
                    {QStringLiteral("catalog scheme"), QStringLiteral("Toolbar on Top")},
                    {QStringLiteral("marquee"), QStringLiteral("Welcome to the benchmark shop.")},
                    {QStringLiteral("WWW HTML path"), QString(siteDir + QStringLiteral("html_www/"))},
                    {QStringLiteral("Local HTML path"), QString(siteDir + QStringLiteral("html_loc/"))},
                    {QStringLiteral("Local image path"), QString(siteDir + QStringLiteral("html_loc/images/"))}});

            // Five SIZE options and eight COLOR options, one fields row each; every category made
            // below lists "SIZE,COLOR," as its fields.
            for (const char* size : {"XS", "S", "M", "L", "XL"})
                addRow(*db, QStringLiteral("fields"),
                    {{QStringLiteral("field name"), QStringLiteral("SIZE")},
                        {QStringLiteral("option"), QLatin1String(size)}});
            for (const char* color : {"RED", "GREEN", "BLUE", "NAVY", "SAND", "RUST", "MOSS", "CREAM"})
                addRow(*db, QStringLiteral("fields"),
                    {{QStringLiteral("field name"), QStringLiteral("COLOR")},
                        {QStringLiteral("option"), QLatin1String(color)}});

            // Three levels of five, the rest spread over the third level as a fourth; items go to the leaves.
            int made = 0;
            // Each call names a category from the shared counter made and then advances it: made
            // 12 gives "Copper 12" (words[12 % 10] is "Copper"), and because 12 % 3 is 0 its
            // description is left empty.
            auto addCategory = [&](const QString& parent) {
                const QString name = QStringLiteral("%1 %2").arg(QLatin1String(words[made % 10])).arg(made);
                addRow(*db, QStringLiteral("Categories"),
                    {{QStringLiteral("category name"), name}, {QStringLiteral("parent category"), parent},
                        {QStringLiteral("category description"),
                            made % 3 ? QStringLiteral("All about %1.").arg(name) : QString()},
                        {QStringLiteral("fields"), QStringLiteral("SIZE,COLOR,")}});
                ++made;
                return name;
            };
            QStringList parents = {QStringLiteral("NONE")};
            // Breadth first: five children of "NONE", then five under each of those (25), then
            // five under each of those (125), stopping as soon as categoryCount is reached; with
            // the default 500 this makes 155 and leaves parents holding the 125 third-level names.
            for (int depth = 0; depth < 3; ++depth) {
                QStringList next;
                for (const QString& parent : parents)
                    for (int k = 0; k < 5 && made < categoryCount; ++k)
                        next << addCategory(parent);
                parents = next;
            }
            QStringList fourth;
            QSet<QString> withChildren;
            // The remaining categories go round-robin over the third level: with 500, the 345 left
            // are spread by k % 125, so 95 third-level categories get three children and 30 get
            // two; with 155 or fewer the loop adds none.
            for (int k = 0; made < categoryCount; ++k) {
                const QString& parent = parents[k % parents.size()];
                fourth << addCategory(parent);
                withChildren.insert(parent);
            }
            // Leaves are the fourth level plus any third-level category that received no child;
            // with the default counts every third-level name has a child, so the 345 fourth-level
            // categories are the only leaves.
            QStringList leaves = fourth;
            for (const QString& p : parents)
                if (!withChildren.contains(p))
                    leaves << p;
            // Item i goes to leaves[i % leaves.size()]; for i 42 this gives "B-000042", "Copper
            // thing 42", a "Cedar" description, cost 52, sale price 78, retail 62 and ship class
            // 1.
            for (int i = 0; i < itemCount; ++i) {
                const QString category = leaves[i % leaves.size()];
                addRow(*db, QStringLiteral("Items"),
                    {{QStringLiteral("item number"), QStringLiteral("B-%1").arg(i, 6, 10, QLatin1Char('0'))},
                        {QStringLiteral("category"), category},
                        {QStringLiteral("item name"),
                            QStringLiteral("%1 thing %2").arg(QLatin1String(words[i % 10])).arg(i)},
                        {QStringLiteral("item description"),
                            QStringLiteral("A well made %1 thing, number %2, for every day.")
                                .arg(QLatin1String(words[(i / 10) % 10]))
                                .arg(i)},
                        {QStringLiteral("cost"), 10 + i % 50}, {QStringLiteral("markup"), 0.5},
                        {QStringLiteral("sale price"), 15 + (i % 50) * 1.5}, {QStringLiteral("retail"), 20 + i % 50},
                        {QStringLiteral("ship class"), 1 + i % 3},
                        {QStringLiteral("image"), QStringLiteral("item%1.jpg").arg(i)}});
            }
        });
    } catch (const DatabaseError& e) {
        // The copy at out is left behind; only the exit code of 1 tells the caller the run failed.
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
    return 0;
}
