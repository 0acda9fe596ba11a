// vendra_mkdata: builds the program directory's shipped data from the text in data/.
//
//   vendra_mkdata <data source folder> <share folder>
//
// Makes template.mdb, config.mdb and ct_demo.mdb from the SQL in data/sql, copies the style sheets and the
// program files, draws every picture the demo catalogue and the style sheets name, checks that the schemes and
// style sheets hold together, and writes the install list 1st.dat. Any problem ends the run with exit code 1.

#include "pictures.h"
#include "store/SqlScript.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMap>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

namespace {

// Prints the message and ends the process with exit code 1 at once, so every check in this file
// stops the whole run on its first failure.
[[noreturn]] void die(const QString& message)
{
    std::fprintf(stderr, "vendra_mkdata: %s\n", qPrintable(message));
    std::exit(1);
}

// The whole file is read as UTF-8.
QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        die(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    return QString::fromUtf8(file.readAll());
}

// Creates missing parent folders first; QSaveFile writes to a temporary file and replaces path
// only on commit, so a failed write leaves any earlier file whole.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        die(QStringLiteral("cannot write %1").arg(path));
}

// Goes through writeBytes, so copies also get parent folders made and are replaced only when
// complete.
void copyFile(const QString& from, const QString& to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        die(QStringLiteral("cannot read %1").arg(from));
    writeBytes(to, source.readAll());
}

// An old picture is removed before saving, and pictures are written at JPEG quality 75.
void saveJpeg(const QImage& image, const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::remove(path);
    if (!image.save(path, "JPG", 75))
        die(QStringLiteral("cannot write the picture %1").arg(path));
}

// Creates the database file afresh (an old file is deleted first) from the SQL files, in one transaction.
void buildDatabase(const QString& path, const QStringList& sqlFiles)
{
    // A leftover rollback journal is removed too, so SQLite cannot apply it to the new file; if
    // the old file still exists afterwards, the run stops instead of adding to it.
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
    if (QFileInfo::exists(path))
        die(QStringLiteral("cannot replace %1").arg(path));
    // The inner block ends the QSqlDatabase handle's life before removeDatabase, which Qt needs to
    // drop the connection without a warning that it is still in use.
    const QString connection = QStringLiteral("mkdata-build");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (!db.open())
            die(QStringLiteral("cannot create %1: %2").arg(path, db.lastError().text()));
        if (!db.transaction())
            die(QStringLiteral("cannot begin on %1").arg(path));
        for (const QString& sqlFile : sqlFiles) {
            // Each SQL file is split into statements and run in list order; a failing statement
            // stops the run and is shown up to its first 400 characters, along with its file.
            for (const QString& statement : splitSqlStatements(readText(sqlFile))) {
                QSqlQuery query(db);
                if (!query.exec(statement))
                    die(QStringLiteral("%1: %2\nin: %3").arg(sqlFile, query.lastError().text(), statement.left(400)));
            }
        }
        if (!db.commit())
            die(QStringLiteral("cannot commit %1").arg(path));
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

// Runs f with a read-only connection to an existing database file.
template <typename F> void withDatabase(const QString& path, F f)
{
    // Same scoping as in buildDatabase: the handle goes out of scope before the connection is
    // removed.
    const QString connection = QStringLiteral("mkdata-read");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        // The checks only read, and the read-only open keeps them from changing a shipped
        // database.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open())
            die(QStringLiteral("cannot open %1: %2").arg(path, db.lastError().text()));
        f(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

QSqlQuery select(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery query(db);
    // Forward-only queries are enough here, since each result is read once, from first row to
    // last.
    query.setForwardOnly(true);
    if (!query.exec(sql))
        die(QStringLiteral("%1: %2").arg(sql, query.lastError().text()));
    return query;
}

// Paths come back relative to root and sorted, so 1st.dat lists files in the same order on every
// run; hidden files are skipped, since QDir::Hidden is not asked for.
QStringList filesBelow(const QString& root)
{
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    files.sort();
    return files;
}

// ---- Style sheets -------------------------------------------------------------------------------------------

// The tokens each kind of page knows; a shipped style sheet uses no other, so a typo cannot slip through.
QMap<QString, QSet<QString>> tokensByKind()
{
    // The company and colour tokens are shared by every kind except framing, which gets only its
    // own list.
    const QStringList company = {QStringLiteral("email"), QStringLiteral("logo"), QStringLiteral("companyname"),
        QStringLiteral("address1"), QStringLiteral("address2"), QStringLiteral("city"), QStringLiteral("state"),
        QStringLiteral("zip"), QStringLiteral("imagepath")};
    const QStringList colours
        = {QStringLiteral("back"), QStringLiteral("text"), QStringLiteral("link"), QStringLiteral("vlink")};
    const auto words = [](std::initializer_list<const char*> list) {
        QStringList out;
        for (const char* w : list)
            out.append(QLatin1String(w));
        return out;
    };
    // The union of up to three token lists; duplicates collapse in the set.
    auto set = [](const QStringList& a, const QStringList& b = {}, const QStringList& c = {}) {
        QSet<QString> s;
        for (const QStringList* l : {&a, &b, &c})
            for (const QString& t : *l)
                s.insert(t);
        return s;
    };
    QMap<QString, QSet<QString>> kinds;
    kinds[QStringLiteral("framing")]
        = set(words({"imagepath", "sound", "toolbar", "selections", "body", "url", "framing2"}));
    kinds[QStringLiteral("toolbars")] = set(
        company, colours, words({"search", "topofstore", "cashier", "coinfo", "mall", "returntoparent", "parent"}));
    kinds[QStringLiteral("home")] = set(
        company, colours, words({"phone", "image", "imagefilename", "title", "metadesc", "metakey", "description"}));
    kinds[QStringLiteral("cats")] = set(company, colours,
        words({"catname", "description", "image", "imagefilename", "sound", "returntoparent", "parent"}));
    kinds[QStringLiteral("items")] = set(company, colours,
        words({"orderfld1", "orderfld2", "orderfld3", "orderfld4", "orderfld5", "returntoparent", "parent", "carttype",
            "cgirunpath", "scriptpath", "price", "url_price", "retail", "sound", "image", "imagefilename",
            "thumbheight", "thumbwidth", "description", "itemnum", "url_itemnum", "itemname", "url_itemname",
            "shipclass", "udf1", "udf2", "udf3", "udf4", "udf5"}));
    kinds[QStringLiteral("coinfo")] = set(company, colours, words({"phone", "returnpolicy"}));
    kinds[QStringLiteral("search")] = set(company, colours, words({"phone", "cgirunpath", "scriptpath"}));
    return kinds;
}

// Checks the tokens of one style sheet and returns the style pictures it names, found the way the program's
// collectStyleSheetImages does: per upper-cased line, ".GIF", ".JPG", ".BMP" and the name before.
QStringList checkStyleSheet(const QString& path, const QString& kind, const QSet<QString>& known)
{
    // Only tab, line feed, carriage return and the characters 32 to 126 pass; anything else stops
    // the run.
    const QString text = readText(path);
    for (const QChar c : text)
        if (c.unicode() > 126 || (c.unicode() < 32 && c != u'\n' && c != u'\r' && c != u'\t'))
            die(QStringLiteral("%1: only plain ASCII belongs in a style sheet (use HTML entities)").arg(path));
    // Splitting on bars puts tokens at odd indexes: "a|x|b" gives three parts with "x" as the
    // token, while "a|x" gives two, an even count, meaning a bar with no partner.
    const QStringList parts = text.split(QLatin1Char('|'));
    if (parts.size() % 2 == 0)
        die(QStringLiteral("%1: a token is not closed").arg(path));
    for (int i = 1; i < parts.size(); i += 2) {
        // Tokens are matched in lower case; on a home page a token beginning "cat:" or "item:" is
        // also allowed if it is longer than four characters, so a bare "cat:" is rejected while a
        // bare "item:" passes.
        const QString token = parts[i].toLower();
        const bool homeLink = kind == QLatin1String("home") && parts[i].size() > 4
            && (parts[i].startsWith(QLatin1String("cat:")) || parts[i].startsWith(QLatin1String("item:")));
        if (!known.contains(token) && !homeLink)
            die(QStringLiteral("%1: the token \"%2\" is not known on a %3 page").arg(path, parts[i], kind));
    }

    QStringList names;
    // Each pass takes the next ".GIF" left on the upper-cased line, and only when none is left the
    // next ".JPG", then ".BMP"; the name runs back to the nearest \, |, :, = or /, so
    // "|IMAGEPATH|BTN_HOME.JPG" yields "BTN_HOME.JPG".
    for (const QString& rawLine : text.split(QLatin1Char('\n'))) {
        const QString line = rawLine.toUpper();
        qsizetype from = 0;
        for (;;) {
            qsizetype q = line.indexOf(QLatin1String(".GIF"), from);
            if (q < 0)
                q = line.indexOf(QLatin1String(".JPG"), from);
            if (q < 0)
                q = line.indexOf(QLatin1String(".BMP"), from);
            if (q < 0)
                break;
            qsizetype start = q;
            while (start > 0 && !QStringLiteral("\\|:=/").contains(line.at(start - 1)))
                --start;
            names << line.mid(start, q - start + 4);
            from = q + 4;
        }
    }
    return names;
}

// ---- The install list ---------------------------------------------------------------------------------------

// One record per file below install/: source, destination below the base, base selector.
QByteArray installList(const QString& shareDir)
{
    // Each record is "source","destination","base" followed by CR LF, in the sorted order of
    // filesBelow.
    QByteArray out;
    for (const QString& relative : filesBelow(shareDir + QStringLiteral("/install"))) {
        const QString source = QStringLiteral("install/") + relative;
        QString destination, base;
        // "demo/images/a.jpg" becomes "/html_loc/images/a.jpg" with base "demo";
        // "styles/home/x.sty" keeps its path, "/styles/home/x.sty", with base "appdir".
        if (relative.startsWith(QLatin1String("demo/"))) {
            // The demo catalogue's folder: its pictures go to the local image folder html_loc/images.
            destination = QStringLiteral("/html_loc/") + relative.mid(5);
            base = QStringLiteral("demo");
        } else {
            destination = QLatin1Char('/') + relative;
            base = QStringLiteral("appdir");
        }
        // Fields are quoted and joined with commas but never escaped, so a quote or a comma in a
        // name would split a record; such names stop the run.
        for (const QString& field : {source, destination})
            if (field.contains(QLatin1Char('"')) || field.contains(QLatin1Char(',')))
                die(QStringLiteral("a file name unfit for 1st.dat: %1").arg(field));
        out += '"' + source.toUtf8() + "\",\"" + destination.toUtf8() + "\",\"" + base.toUtf8() + "\"\r\n";
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    // Drawing and saving pictures needs QGuiApplication and therefore a platform plugin; offscreen
    // lets the tool run with no display unless the caller has chosen a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: vendra_mkdata <data source folder> <share folder>\n");
        return 2;
    }
    // Both folders are made absolute, so every path built below works whatever the current folder
    // is.
    const QString srcDir = QDir(args[1]).absolutePath();
    const QString shareDir = QDir(args[2]).absolutePath();
    const QString installDir = shareDir + QStringLiteral("/install");
    const QString sqlDir = srcDir + QStringLiteral("/sql/");

    // install/ is rebuilt from scratch so that nothing removed from data/ lingers in 1st.dat.
    QDir(installDir).removeRecursively();
    if (!QDir().mkpath(shareDir))
        die(QStringLiteral("cannot create %1").arg(shareDir));

    // 1. The databases.
    const QString catalogSql = sqlDir + QStringLiteral("catalog.sql");
    // template.mdb and ct_demo.mdb are both built from catalog.sql and template.sql, and the demo
    // adds demo.sql on top of them; config.mdb is built from its own two files.
    const QString templateSql = sqlDir + QStringLiteral("template.sql");
    buildDatabase(shareDir + QStringLiteral("/template.mdb"), {catalogSql, templateSql});
    buildDatabase(shareDir + QStringLiteral("/config.mdb"),
        {sqlDir + QStringLiteral("config.sql"), sqlDir + QStringLiteral("schemes.sql")});
    buildDatabase(
        shareDir + QStringLiteral("/ct_demo.mdb"), {catalogSql, templateSql, sqlDir + QStringLiteral("demo.sql")});

    // 2. Hand-written files: the style sheets below install/, the program files (help) into the share folder.
    for (const QString& relative : filesBelow(srcDir + QStringLiteral("/install")))
        copyFile(srcDir + QStringLiteral("/install/") + relative, installDir + QLatin1Char('/') + relative);
    // Program files go straight into the share folder, outside install/, so they never appear in
    // 1st.dat.
    for (const QString& relative : filesBelow(srcDir + QStringLiteral("/program")))
        copyFile(srcDir + QStringLiteral("/program/") + relative, shareDir + QLatin1Char('/') + relative);

    // 3. Pictures of the program directory and of the style sheets. The style pictures are also put into the
    //    demo catalogue's image folder, since the demo is installed without applying its scheme.
    const QString demoImages = installDir + QStringLiteral("/demo/images/");
    const QString styleImages = installDir + QStringLiteral("/styles/images/");
    // The credit logo goes both into the program folder and into the demo's images, which 1st.dat
    // later places under html_loc/images.
    saveJpeg(pictures::creditLogo(), shareDir + QStringLiteral("/vdlogo.jpg"));
    saveJpeg(pictures::creditLogo(), demoImages + QStringLiteral("vdlogo.jpg"));
    saveJpeg(pictures::noGifs(), shareDir + QStringLiteral("/nogifs.jpg"));
    const QMap<QString, QImage> stylePictures = {
        {QStringLiteral("RULE.JPG"), pictures::rule()},
        {QStringLiteral("LINEN.JPG"), pictures::linen()},
        {QStringLiteral("BTN_HOME.JPG"), pictures::button(QStringLiteral("Home"), 18)},
        {QStringLiteral("BTN_MAIL.JPG"), pictures::button(QStringLiteral("E-mail us"), 205)},
        {QStringLiteral("BTN_ORDER.JPG"), pictures::button(QStringLiteral("Add to cart"), 100)},
    };
    for (auto it = stylePictures.cbegin(); it != stylePictures.cend(); ++it) {
        saveJpeg(it.value(), styleImages + it.key());
        saveJpeg(it.value(), demoImages + it.key());
    }

    // 4. The style sheets: known tokens only, and every picture they name is shipped.
    const auto kinds = tokensByKind();
    QMap<QString, QStringList> styleSheetsByKind;
    // Only .sty files are checked; the first path segment is the kind and the rest is kept as the
    // sheet's name, so "home/plain.sty" records "plain.sty" under "home".
    for (const QString& relative : filesBelow(installDir + QStringLiteral("/styles"))) {
        if (!relative.endsWith(QLatin1String(".sty")))
            continue;
        const QString kind = relative.section(QLatin1Char('/'), 0, 0);
        if (!kinds.contains(kind))
            die(QStringLiteral("styles/%1: unknown style-sheet folder").arg(relative));
        styleSheetsByKind[kind] << relative.section(QLatin1Char('/'), 1);
        const QString path = installDir + QStringLiteral("/styles/") + relative;
        for (const QString& name : checkStyleSheet(path, kind, kinds[kind]))
            if (!QFileInfo::exists(styleImages + name))
                die(QStringLiteral("styles/%1 names the picture %2, which is not made").arg(relative, name));
    }
    // Reading the map with [] adds an empty "search" entry when there is none, so a missing folder
    // ends in this same error.
    if (!styleSheetsByKind[QStringLiteral("search")].contains(QStringLiteral("search.sty")))
        die(QStringLiteral("styles/search/search.sty is missing"));

    // 5. The schemes name style sheets and pictures that are shipped, and carry every value.
    withDatabase(shareDir + QStringLiteral("/config.mdb"), [&](QSqlDatabase& db) {
        // Only these scheme fields name style sheets, each checked against the folder of its kind.
        const QMap<QString, QString> folderOf = {{QStringLiteral("framing style sheet 1"), QStringLiteral("framing")},
            {QStringLiteral("framing style sheet 2"), QStringLiteral("framing")},
            {QStringLiteral("toolbar style sheet"), QStringLiteral("toolbars")},
            {QStringLiteral("home style sheet"), QStringLiteral("home")},
            {QStringLiteral("category style sheet"), QStringLiteral("cats")},
            {QStringLiteral("item style sheet"), QStringLiteral("items")},
            {QStringLiteral("coinfo style sheet"), QStringLiteral("coinfo")}};
        // Upper-case hex only: "#FF0000" passes, while "#ff0000" and "red" do not.
        const QRegularExpression colour(QStringLiteral("^#[0-9A-F]{6}$"));
        QSqlQuery q = select(db, QStringLiteral("SELECT * FROM schemes"));
        bool toolbarOnTop = false;
        int count = 0;
        while (q.next()) {
            ++count;
            const QSqlRecord row = q.record();
            const QString name = row.value(QStringLiteral("scheme name")).toString();
            toolbarOnTop |= name == QLatin1String("Toolbar on Top");
            // Every column of every scheme row must be non-empty, the scheme name included.
            for (int i = 0; i < row.count(); ++i) {
                const QString field = row.fieldName(i);
                const QString value = row.value(i).toString();
                if (value.isEmpty())
                    die(QStringLiteral("scheme \"%1\": %2 is empty").arg(name, field));
                if (folderOf.contains(field)) {
                    // Only the last path segment is compared, so "styles/home/plain.sty" is looked
                    // up as "plain.sty" among the home sheets.
                    const QString file = value.section(QLatin1Char('/'), -1);
                    if (!styleSheetsByKind[folderOf[field]].contains(file))
                        die(QStringLiteral("scheme \"%1\": %2 names %3, not in styles/%4")
                                .arg(name, field, value, folderOf[field]));
                } else if (field.endsWith(QLatin1String(" color"))) {
                    // A " color" field whose name contains "bkg" may name a background picture
                    // instead of a colour; any value not starting with "#" is then taken as a
                    // picture file.
                    const bool picture = field.contains(QLatin1String("bkg")) && !value.startsWith(QLatin1Char('#'));
                    if (picture ? !QFileInfo::exists(styleImages + value) : !colour.match(value).hasMatch())
                        die(QStringLiteral("scheme \"%1\": %2 = %3 is no colour or shipped picture")
                                .arg(name, field, value));
                } else if (field.endsWith(QLatin1String("button")) || field == QLatin1String("line graphic")) {
                    // Buttons and the line graphic must name a picture made in step 3; names are
                    // compared exactly as stored, so their case must match the made files.
                    if (!QFileInfo::exists(styleImages + value))
                        die(QStringLiteral("scheme \"%1\": %2 names %3, which is not made").arg(name, field, value));
                }
            }
        }
        // The schemes pass only if there are at least three of them and one is named "Toolbar on
        // Top".
        if (count < 3 || !toolbarOnTop)
            die(QStringLiteral("config.mdb needs three schemes or more, one of them \"Toolbar on Top\""));
    });

    // 6. One picture for every image the demo catalogue names.
    struct Wanted
    {
        QString title, kind;
    };
    // A QMap keeps file names sorted, so pictures are drawn in file-name order whatever order the
    // queries found them in.
    QMap<QString, Wanted> wanted; // by file name; the first title that names a file wins
    QString shopName;
    withDatabase(shareDir + QStringLiteral("/ct_demo.mdb"), [&](QSqlDatabase& db) {
        // Empty names are skipped; a name with a path separator, or one not ending in .jpg in any
        // case, stops the run.
        auto want = [&](const QString& file, const QString& title, const QString& kind) {
            if (file.isEmpty())
                return;
            if (file.contains(QLatin1Char('/')) || file.contains(QLatin1Char('\\'))
                || !file.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive))
                die(QStringLiteral("the demo names the image \"%1\": a bare .jpg file name is wanted").arg(file));
            if (!wanted.contains(file))
                wanted.insert(file, {title, kind});
        };
        QSqlQuery company = select(
            db, QStringLiteral("SELECT \"company name\", logo, \"page image\", title FROM \"company profile\""));
        // Only the first company profile row is read; its company name also becomes the subtitle
        // of every item picture.
        if (company.next()) {
            shopName = company.value(0).toString();
            want(company.value(1).toString(), shopName, QStringLiteral("logo"));
            want(company.value(2).toString(), shopName, QStringLiteral("home"));
        }
        // Items are read in rowid order, so when two items name the same file, the earlier row's
        // name becomes its title.
        QSqlQuery items = select(db, QStringLiteral("SELECT image, \"item name\" FROM Items ORDER BY rowid"));
        while (items.next())
            want(items.value(0).toString(), items.value(1).toString(), QStringLiteral("item"));
        QSqlQuery cats = select(
            db, QStringLiteral("SELECT \"page image\", image, \"category name\" FROM Categories ORDER BY rowid"));
        while (cats.next()) {
            // A category's page image is drawn as kind "category" and its image as kind "index",
            // both titled with the category name.
            want(cats.value(0).toString(), cats.value(2).toString(), QStringLiteral("category"));
            want(cats.value(1).toString(), cats.value(2).toString(), QStringLiteral("index"));
        }
    });
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
        // Kinds outside the four named, here the company's home picture, get "Welcome in" as their
        // subtitle.
        const QString subtitle = it->kind == QLatin1String("item") ? shopName
            : it->kind == QLatin1String("category")                ? QStringLiteral("Shop the collection")
            : it->kind == QLatin1String("index")                   ? QStringLiteral("Shop now")
            : it->kind == QLatin1String("logo")                    ? QStringLiteral("Home goods and gifts")
                                                                   : QStringLiteral("Welcome in");
        // An index picture stands for its category in the narrow menu frame, so it is made small.
        const bool index = it->kind == QLatin1String("index");
        // Index pictures are 230 by 150 and all others 800 by 600.
        saveJpeg(pictures::product(it->title, subtitle, it->kind, index ? 230 : 800, index ? 150 : 600),
            demoImages + it.key());
    }

    // 7. The install list, last, so that it lists everything above.
    writeBytes(shareDir + QStringLiteral("/1st.dat"), installList(shareDir));

    // The record count is the number of files below install/, which is the number of lines written
    // to 1st.dat.
    std::printf("vendra_mkdata: %lld demo pictures, %lld install records\n", qlonglong(wanted.size()),
        qlonglong(filesBelow(installDir).size()));
    return 0;
}
