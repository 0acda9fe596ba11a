/*
 * Imports the rows of an item CSV file into the open catalogue by driving the item and category
 * editors the windows use. Their messages are collected instead of shown, and their choosers keep
 * what they hold. importItems reads the file, recognises its column set and maps its records to
 * rows, then runs an Importer inside one database transaction. Each row is opened as a new or
 * replaced item, filled field by field, checked for its category and image, and updated, and each
 * refusal is recorded with its file row. Pictures to copy are only queued while rows are read, and
 * they are copied after every row is accepted.
 */
#include "tools/ItemImport.h"

#include "text/DecimalNumber.h"

#include "editor/CatalogTree.h"
#include "editor/CategoryEditor.h"
#include "editor/ItemEditor.h"
#include "editor/NumberText.h"
#include "session/AppState.h"
#include "session/ColorChooser.h"
#include "session/ImageChooser.h"
#include "session/Interaction.h"
#include "session/SnapshotRule.h"
#include "store/FileCopy.h"
#include "store/Tables.h"
#include "text/TextHelpers.h"
#include "tools/ImageFetch.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

namespace {

// The editors' messages, kept for the report instead of shown.
class MessageCollector : public Interaction
{
public:
    // Every info and plain message is appended in order. importRow clears the list before each
    // step and reads the last entry to tell a saved row from a refused one.
    QStringList messages;
    void info(const QString& text) override { messages << text; }
    void plain(const QString& text) override { messages << text; }
    // Any question an editor asks is answered no, and any prompt or file choice is cancelled, so
    // no editor step waits for a person.
    bool ask(const QString&) override { return false; }
    std::optional<QString> prompt(const QString&, const QString&, bool) override { return std::nullopt; }
    std::optional<QString> chooseFile(const QString&, const QString&) override { return std::nullopt; }
    void status(const QString&) override { }
    void progress(int, int) override { }
    void busy(bool) override { }
    void beep() override { }
    void pumpEvents() override { }
};

// The import never opens a chooser; these keep what the editor holds.
class KeepImage : public ImageChooser
{
public:
    // Returns the name it is given, so the image field keeps the value the import put there.
    QString selectImage(const QString& currentName) override { return currentName; }
};
class KeepColor : public ColorChooser
{
public:
    QString chooseColor(const QString& value, ColorChoices) override { return value; }
};

struct FieldOfEditor
{
    const char* name;
    ItemField field;
    bool number; // checked as the user's typing is
};

// The columns the editor takes, in this order. Text fields are set directly, and number fields are
// typed and then left so the editor's own checks run. Markup is absent here and handled after this
// list, once cost is in place.
constexpr FieldOfEditor editorFields[] = {
    {"item number", ItemField::Number, false},
    {"item name", ItemField::Name, false},
    {"item description", ItemField::Description, false},
    {"category", ItemField::Category, false},
    {"supplier", ItemField::Supplier, false},
    {"style sheet", ItemField::StyleSheet, false},
    {"sound file", ItemField::SoundFile, false},
    {"image", ItemField::Image, false},
    {"cost", ItemField::Cost, true},
    {"weight", ItemField::Weight, true},
    {"size", ItemField::Size, true},
    {"sale price", ItemField::SalePrice, true},
    {"retail", ItemField::Retail, true},
    {"ship class", ItemField::ShipClass, true},
};

// The message the item editor gives last when an update is saved. Any other last message means the
// row was refused.
const QString saved = QStringLiteral("Item Saved!");

// A spreadsheet that separates fields with semicolons writes 1.234,50 for 1234.50.
QString fromDecimalComma(const QString& text)
{
    // Matches a number with a decimal comma and optional dot groups of exactly three digits.
    // "1.234,50" loses its dots to "1234,50" and becomes "1234.50", and "12,5" becomes "12.5".
    // "1.23,4" does not match and is returned unchanged.
    static const QRegularExpression commaNumber(QStringLiteral("^\\s*[+-]?(\\d{1,3}(\\.\\d{3})+|\\d*),\\d+\\s*$"));
    if (!commaNumber.match(text).hasMatch())
        return text;
    QString plain = text;
    plain.remove(u'.');
    plain.replace(u',', u'.');
    return plain;
}

bool isUrl(const QString& text)
{
    return text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

bool sameContent(const QString& a, const QString& b)
{
    QFile fa(a);
    QFile fb(b);
    // Both files are read whole into memory. A file that cannot be opened counts as different
    // content.
    return fa.open(QIODevice::ReadOnly) && fb.open(QIODevice::ReadOnly) && fa.size() == fb.size()
        && fa.readAll() == fb.readAll();
}

// A picture to put into the image folder once every row is accepted.
struct PendingCopy
{
    QString from;
    QString name;
};

// Thrown inside the transaction's function to leave it early. importItems catches it without
// setting imported.
struct RollBack
{
};

class Importer
{
public:
    // Both editors share one session context built from the collected messages and the unseen
    // events, one private tree and the keeping image chooser. Category names and stored item
    // numbers are read once here, in lower case, so later checks ignore case.
    Importer(AppState& state, Interaction& ui, const ImportOptions& options, ImportReport& report)
        : m_state(state)
        , m_ui(ui)
        , m_options(options)
        , m_report(report)
        , m_items(SessionContext {state, m_messages, m_unseen}, m_tree, m_keepImage)
        , m_categories(SessionContext {state, m_messages, m_unseen}, m_tree, m_keepImage, m_keepColor)
    {
        Database& db = *state.catalogDb;
        for (const Record& r : rowsInStoredOrder(db, QStringLiteral("Categories")))
            m_categoryNames.insert(r.text(QStringLiteral("category name")).toLower());
        QSqlQuery q = db.run(QStringLiteral("SELECT \"item number\" FROM Items"));
        while (q.next())
            m_storedNumbers.insert(q.value(0).toString().toLower());
        throwIfReadFailed(q);
    }

    void run(const QList<ImportRow>& rows, char delimiter, ColumnSet set)
    {
        m_delimiter = delimiter;
        // The column set only decides whether exact values are written after each saved row.
        m_exact = set == ColumnSet::Vendra;
        for (const ImportRow& row : rows) {
            if (const std::optional<QString> refusal = importRow(row))
                m_report.refused.append({row.fileRow, *refusal});
            // Events are pumped after every 500th row, for example after rows 500 and 1000, so a
            // long file does not hold the interface still.
            if (++m_done % 500 == 0)
                m_ui.pumpEvents();
        }
    }

    const QList<PendingCopy>& pendingCopies() const { return m_copies; }

private:
    // A missing column and a null value both give an empty text. With a semicolon delimiter every
    // field goes through the decimal comma conversion, text fields as well as numbers.
    QString value(const ImportRow& row, const QString& field) const
    {
        QString text = row.values.value(field).value_or(QString());
        return m_delimiter == ';' ? fromDecimalComma(text) : text;
    }

    std::optional<QString> importRow(const ImportRow& row)
    {
        // The item number is read raw, without the decimal comma conversion.
        const QString number = row.values.value(QStringLiteral("item number")).value_or(QString());
        // A number twice in the file is refused by the editor's own duplicate check, never taken for a replacement.
        const bool stored = !number.isEmpty() && m_storedNumbers.contains(number.toLower())
            && !m_importedNumbers.contains(number.toLower());
        if (stored && !m_options.replace)
            return QStringLiteral("Item # already Exists! (%1)").arg(number);

        m_messages.messages.clear();
        if (stored) {
            // To replace, a one-row tree holding the stored number is built and its only row is
            // opened, so the editor loads the stored item as the window would.
            m_tree.clear();
            m_tree.appendItemRow(number, 2, number);
            m_tree.finishRebuild();
            m_items.openExisting(0);
        } else {
            m_items.openNew(QString());
        }
        // Messages from opening the item are dropped, so only the field checks can refuse the row.
        m_messages.messages.clear();

        for (const FieldOfEditor& f : editorFields) {
            const QString name = QLatin1String(f.name);
            if (!row.values.contains(name))
                continue;
            const QString text = value(row, name);
            if (!f.number) {
                m_items.setText(f.field, text);
                continue;
            }
            if (f.field == ItemField::ShipClass && text.isEmpty())
                continue; // the dialog's class 1
            m_items.editText(f.field, text);
            if (f.field != ItemField::Markup)
                m_items.fieldLeft(f.field); // numbers are checked as the dialog checks them when a field is left
            // The first number field with a message refuses the row, and the fields after it are
            // not set.
            if (!m_messages.messages.isEmpty())
                return name + QStringLiteral(": ") + m_messages.messages.join(u' ');
        }
        // User fields UDF1 up to the count are set as text, with no checks.
        for (int n = 0; n < userFieldCount; ++n) {
            const QString name = QStringLiteral("UDF%1").arg(n + 1);
            if (row.values.contains(name))
                m_items.setUserField(n, value(row, name));
        }
        // Read even when the column is absent, in which case value gives an empty text and the
        // contains check keeps it unused.
        const QString markup = value(row, QStringLiteral("markup"));
        if (row.values.contains(QStringLiteral("markup"))) {
            m_items.setText(ItemField::Markup, markup);
            // The editor proposes the sale price from cost and markup; a price the file gives stands.
            if (value(row, QStringLiteral("sale price")).isEmpty())
                m_items.fieldLeft(ItemField::Markup);
            else if (!markup.isEmpty() && !typedNumber(markup, NumberKind::Rate))
                m_messages.info(QStringLiteral("Must be Numeric"));
            if (!m_messages.messages.isEmpty())
                return QStringLiteral("markup: ") + m_messages.messages.join(u' ');
        }

        // Category and image are checked after every field, so they see what the editor holds, and
        // before the update, so a refusal stops it.
        if (std::optional<QString> refusal = checkCategory(row))
            return refusal;
        if (std::optional<QString> refusal = takeImage())
            return refusal;

        m_messages.messages.clear();
        m_items.update();
        // An empty message list reads as an empty last message. An update that says nothing
        // therefore also refuses the row, with an empty reason.
        if (m_messages.messages.value(m_messages.messages.size() - 1) != saved)
            return m_messages.messages.join(u' ');
        if (m_exact)
            writeExactValues(row);
        (stored ? m_report.replacedRows : m_report.addedRows).append(row.fileRow);
        // Recording the number sends a later row with the same number down the new-item path,
        // where the editor's duplicate check refuses it.
        m_importedNumbers.insert(number.toLower());
        return std::nullopt;
    }

    // A missing category is refused, or created with its path, each part through the category editor.
    std::optional<QString> checkCategory(const ImportRow& row)
    {
        // NONE and an empty category need no category row.
        const QString category = m_items.text(ItemField::Category);
        if (category.isEmpty() || category == QLatin1String("NONE") || m_categoryNames.contains(category.toLower()))
            return std::nullopt;
        if (!m_options.createCategories)
            return QStringLiteral("Category Does not Exist! (%1)").arg(category);
        // With no path in the row, the category alone is created under NONE. Each part is created
        // under the one before it. Parts that exist already are skipped but still become the
        // parent of the next part.
        const QStringList path = row.categoryPath.isEmpty() ? QStringList {category} : row.categoryPath;
        QString parent = QStringLiteral("NONE");
        for (const QString& part : path) {
            if (!m_categoryNames.contains(part.toLower())) {
                m_messages.messages.clear();
                m_categories.openNew(parent);
                m_categories.setText(CategoryField::Name, part);
                m_categories.save();
                // Success is judged by the last message, as for items.
                if (m_messages.messages.value(m_messages.messages.size() - 1) != QLatin1String("Category Saved!"))
                    return part + QStringLiteral(": ") + m_messages.messages.join(u' ');
                m_categoryNames.insert(part.toLower());
                m_report.createdCategories << part;
            }
            parent = part;
        }
        return std::nullopt;
    }

    // The image column: a bare name stays (or comes from --images-from), a local path is copied in, an address is
    // downloaded when allowed.
    std::optional<QString> takeImage()
    {
        const QString image = m_items.text(ItemField::Image).trimmed();
        if (image.isEmpty())
            return std::nullopt;
        if (isUrl(image)) {
            if (!m_options.fetchImages) {
                m_report.imageNotes << image + QStringLiteral(": not fetched (the address is left out)");
                m_items.setText(ItemField::Image, QString());
                return std::nullopt;
            }
            if (m_options.dryRun) {
                m_report.imageNotes << image + QStringLiteral(": would be fetched");
                m_items.setText(ItemField::Image, imageNameFromUrl(image));
                return std::nullopt;
            }
            QString error;
            const std::optional<FetchedImage> fetched = fetchImage(image, tempDir(), &error);
            if (!fetched)
                return image + QStringLiteral(": ") + error;
            return placeImage(fetched->path, fetched->name);
        }
        QString source;
        // A text with a slash or backslash is taken as a local path. A bare name is copied only
        // when the images folder option is set and holds that file; otherwise the name stays as
        // written and no file is checked.
        if (image.contains(u'/') || image.contains(u'\\'))
            source = image;
        else if (!m_options.imagesFrom.isEmpty() && QFileInfo::exists(m_options.imagesFrom + u'/' + image))
            source = m_options.imagesFrom + u'/' + image;
        if (source.isEmpty())
            return std::nullopt;
        if (!QFileInfo(source).isFile())
            return QStringLiteral("Cannot Find image: ") + source;
        // The type is judged by the last three characters. "shoe.JPG" gives "jpg" and passes, and
        // "shoe.jpeg" gives "peg" and is refused.
        const QString suffix = source.right(3).toLower();
        if (suffix != QLatin1String("jpg") && suffix != QLatin1String("gif"))
            return QStringLiteral("Must be a .JPG or .GIF Image!");
        return placeImage(source, fileNamePart(source));
    }

    // The picture goes into the image folder under name, or under a free name when a different file has it.
    std::optional<QString> placeImage(const QString& from, const QString& name)
    {
        const QString folder = m_state.paths.localImagePath;
        // A picture already in the image folder under the same name needs no copy and no question.
        if (QFileInfo(from).absolutePath() + u'/' == QFileInfo(folder + name).absolutePath() + u'/'
            && QFileInfo(from).fileName() == name) {
            m_items.setText(ItemField::Image, name);
            return std::nullopt;
        }
        if (!m_copyAllowed) {
            // The question is asked at most once per import, and a dry run counts as yes without
            // asking. A no refuses this row and every later row that needs a copy.
            m_copyAllowed = m_options.dryRun || m_ui.ask(imageCopyQuestion);
            if (!*m_copyAllowed)
                return QStringLiteral("The picture was not copied: ") + from;
        }
        QString target = name;
        // A name is taken when this import gave it to another source, compared in lower case. It
        // is also taken when the folder holds a file of that name with different content. A file
        // with the same content keeps the name.
        const auto taken = [&](const QString& t) {
            if (m_claimed.contains(t.toLower()))
                return m_claimed.value(t.toLower()) != from;
            return QFileInfo::exists(folder + t) && !sameContent(from, folder + t);
        };
        // Free names are tried as base-n.suffix, so "shoe.jpg" becomes "shoe-1.jpg", then
        // "shoe-2.jpg". completeBaseName keeps inner dots, so "a.b.jpg" becomes "a.b-1.jpg".
        for (int n = 1; taken(target); ++n) {
            const QFileInfo info(name);
            target = info.completeBaseName() + QStringLiteral("-%1.").arg(n) + info.suffix();
        }
        m_claimed.insert(target.toLower(), from);
        if (target != name)
            m_report.imageNotes << name + QStringLiteral(": another picture has the name, kept as ") + target;
        // The copy is only queued here. importItems performs it once every row is accepted.
        m_copies.append({from, target});
        m_items.setText(ItemField::Image, target);
        return std::nullopt;
    }

    const QString& tempDir()
    {
        // One temporary folder per import, created on first use. It lives as long as the Importer,
        // which still exists when importItems makes the queued copies.
        if (!m_temp)
            m_temp = std::make_unique<QTemporaryDir>();
        // Each download gets a sub-folder named by the number of queued copies. The count grows
        // once a fetched picture is queued, so the next fetch does not overwrite it.
        m_tempPath = m_temp->path() + u'/' + QString::number(m_copies.size()) + u'/';
        QDir().mkpath(m_tempPath);
        return m_tempPath;
    }

    // The catalogue's own format gives every field as stored: nulls, and the fields the editor stamps or keeps.
    void writeExactValues(const ImportRow& row)
    {
        static const QStringList kept {QStringLiteral("category image"), QStringLiteral("last modified date"),
            QStringLiteral("last modified time"), QStringLiteral("pointer")};
        QVariantMap values;
        // Empty number fields the editor stores as nulls already (or fills, as the sale price from the markup).
        static const QStringList numbers {QStringLiteral("cost"), QStringLiteral("markup"),
            QStringLiteral("sale price"), QStringLiteral("retail"), QStringLiteral("weight"), QStringLiteral("size")};
        // Number columns are left to the editor. Any other column with a null value is written as
        // a null. Of the columns with a value, only the kept ones are written, with pointer as a
        // whole number.
        for (auto it = row.values.cbegin(); it != row.values.cend(); ++it) {
            if (numbers.contains(it.key()))
                continue;
            if (!it.value())
                values.insert(it.key(), QVariant());
            else if (kept.contains(it.key()))
                values.insert(it.key(),
                    it.key() == QLatin1String("pointer") ? QVariant(it.value()->toLongLong()) : QVariant(*it.value()));
        }
        // Written straight into the saved record past the editor's checks, and only when something
        // is left to write.
        if (!values.isEmpty())
            saveRow(*m_state.catalogDb, QStringLiteral("Items"), *m_items.editedRecord(), values);
    }

    AppState& m_state;
    Interaction& m_ui;
    const ImportOptions& m_options;
    ImportReport& m_report;
    MessageCollector m_messages;
    SessionEvents m_unseen; // the editors below work without windows
    KeepImage m_keepImage;
    KeepColor m_keepColor;
    CatalogTree m_tree;
    ItemEditor m_items;
    CategoryEditor m_categories;
    QSet<QString> m_categoryNames; // lower case: the engine compares names without regard to case
    // The lower-case numbers stored when the import began. m_importedNumbers holds those this run
    // has saved.
    QSet<QString> m_storedNumbers;
    QSet<QString> m_importedNumbers;
    char m_delimiter = ',';
    bool m_exact = false;
    int m_done = 0;
    // Unset until the first copy is needed, then the answer for the rest of the import.
    std::optional<bool> m_copyAllowed;
    QList<PendingCopy> m_copies;
    // Maps a lower-case target name to the source path it was given to.
    QHash<QString, QString> m_claimed;
    std::unique_ptr<QTemporaryDir> m_temp;
    QString m_tempPath;
};

} // namespace

ImportReport importItems(AppState& state, Interaction& ui, const QString& csvPath, const ImportOptions& options)
{
    ImportReport report;
    report.dryRun = options.dryRun;
    if (!state.catalogDb) {
        report.failure = QStringLiteral("No catalog is open.");
        return report;
    }
    const std::optional<CsvTable> table = readCsvFile(csvPath, &report.failure);
    if (!table)
        return report;
    report.columnSet = recogniseColumnSet(table->header);
    if (!report.columnSet) {
        report.failure = QStringLiteral("The header row names none of the known column sets (VENDRA's item fields, "
                                        "the hosted shop's product columns, the WordPress shop's product columns).");
        return report;
    }
    const QList<ImportRow> rows = mapRecords(*table, *report.columnSet, &report.ignoredColumns);
    report.rowsRead = int(rows.size());

    // A snapshot is taken only when the catalogue may change.
    if (!options.dryRun)
        snapshotBefore(state, ui, QStringLiteral("import"));
    const DailySnapshotHold held(state);
    ui.busy(true);
    Database& db = *state.catalogDb;
    // Saved because the editors work through the shared state during the run. Afterwards the flag
    // keeps its old value unless rows were written.
    const bool treeChanged = state.treeChanged;
    try {
        db.transaction([&] {
            Importer importer(state, ui, options, report);
            importer.run(rows, table->delimiter, *report.columnSet);
            // A dry run and any refused row leave the transaction's function by throwing.
            if (options.dryRun || !report.refused.isEmpty())
                throw RollBack {};
            // Pictures are copied only here, after every row is accepted and while the importer
            // and its temporary folder still exist. A failed copy sets the failure and throws in
            // the same way.
            for (const PendingCopy& copy : importer.pendingCopies()) {
                QString error;
                if (!copyFileReplacing(copy.from, state.paths.localImagePath + copy.name, &error)) {
                    report.failure = QStringLiteral("Cannot copy the picture %1: %2").arg(copy.from, error);
                    throw RollBack {};
                }
            }
        });
        // Reached only when the transaction returns normally.
        report.imported = true;
    } catch (const RollBack&) {
    } catch (const DatabaseError& error) {
        report.failure = QStringLiteral("The catalogue could not be written: ") + error.text();
    }
    state.treeChanged = treeChanged || report.imported;
    ui.busy(false);
    return report;
}

QString ImportReport::text() const
{
    QStringList lines;
    if (!failure.isEmpty())
        lines << failure;
    if (columnSet)
        lines << QStringLiteral("Column set: %1; %2 rows read.").arg(columnSetName(*columnSet)).arg(rowsRead);
    if (!ignoredColumns.isEmpty())
        lines << QStringLiteral("Columns ignored: ") + ignoredColumns.join(QStringLiteral(", "));
    // A dry run, or an import that did not go through, is told in the conditional, as in "Rows
    // would be added: 3".
    const QString would = dryRun || !imported ? QStringLiteral("would be ") : QString();
    lines << QStringLiteral("Rows %1added: %2").arg(would).arg(addedRows.size());
    if (!replacedRows.isEmpty()) {
        QStringList numbers;
        for (int r : replacedRows)
            numbers << QString::number(r);
        lines << QStringLiteral("Rows that %1 an item of the same number: %2 (rows %3)")
                     .arg(dryRun || !imported ? QStringLiteral("would replace") : QStringLiteral("replaced"))
                     .arg(replacedRows.size())
                     .arg(numbers.join(QStringLiteral(", ")));
    }
    if (!createdCategories.isEmpty())
        lines << QStringLiteral("Categories %1created: ").arg(would) + createdCategories.join(QStringLiteral(", "));
    for (const QString& note : imageNotes)
        lines << QStringLiteral("Image ") + note;
    if (!refused.isEmpty()) {
        lines << QStringLiteral("Rows refused: %1").arg(refused.size());
        for (const RefusedRow& r : refused)
            lines << QStringLiteral("  row %1: %2").arg(r.fileRow).arg(r.reason);
    }
    // The closing line counts added and replaced rows. A non-dry run that wrote nothing says so
    // unless a failure line already explains it, and a dry run has no closing line.
    if (imported)
        lines << QStringLiteral("%1 items imported.").arg(addedRows.size() + replacedRows.size());
    else if (!dryRun && failure.isEmpty())
        lines << QStringLiteral("Nothing was imported.");
    return lines.join(u'\n');
}
