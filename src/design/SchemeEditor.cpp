/*
 * Edits one row of the `schemes` table at a time, with all values held as text in m_values.
 * m_rowid, m_isNew and m_dirty tell whether a stored row, a new row or no row is shown and whether
 * it holds unstored typing. Navigation and the list go through leaveRow or storeChanges, which
 * write without checks, while saveScheme runs schemeSaveChecks first. write turns the thumb sizes
 * into numbers, refuses a name another row already has, and adds or saves the row. "Stored order"
 * is rowid order throughout.
 */
#include "design/SchemeEditor.h"

#include "session/AppState.h"
#include "session/BusyPointer.h"
#include "session/ColorChooser.h"
#include "session/Interaction.h"
#include "store/Database.h"
#include "store/Schemes.h"
#include "store/Tables.h"

#include <cmath>

namespace {

const QString schemesTable = QStringLiteral("schemes");
const QString styleSheetFilter = QStringLiteral("Style Sheets (*.sty)|*.sty");
// Shown before browsing the style sheets marked warnFirst.
const QString warning = QStringLiteral(
    "WARNING! This feature should only be adjusted by users who have a FULL understanding of it's implications!");

QString fieldOf(SchemeValue v)
{
    // v indexes schemeValueFields, so the enum and the field list must keep the same order.
    return QLatin1String(schemeValueFields[v]);
}

// A thumbnail size as the number column takes it: empty is no value, anything else must read as a number.
QVariant sizeValue(const QString& text, const char* what)
{
    // Empty becomes a null double, so the column is written without a value.
    if (text.isEmpty())
        return QVariant(QMetaType::fromType<double>());
    bool ok = false;
    const double number = text.toDouble(&ok);
    // "75" gives 75.0; "abc" or a non-finite number throws, and storeChanges shows the message.
    if (!ok || !std::isfinite(number))
        throw DatabaseError(QStringLiteral("The thumb nail %1 must be a number.").arg(QLatin1String(what)));
    return number;
}

} // namespace

SchemeEditor::SchemeEditor(AppState& state)
    : m_state(state)
{ }

Database* SchemeEditor::db() const
{
    // Null when no configuration database is open; callers check it, directly or through rowCount,
    // before use.
    return m_state.configDb.get();
}

QList<qint64> SchemeEditor::storedOrder() const
{
    QList<qint64> rowids;
    if (!db())
        return rowids;
    QSqlQuery q = db()->run(QStringLiteral("SELECT rowid FROM schemes ORDER BY rowid"));
    while (q.next())
        rowids << q.value(0).toLongLong();
    return rowids;
}

int SchemeEditor::position() const
{
    if (m_isNew || m_rowid == 0)
        return 0;
    // Rowids {3, 7, 9} with row 7 shown give index 1, so position 2; a row not found gives -1 and
    // so 0.
    return int(storedOrder().indexOf(m_rowid)) + 1;
}

int SchemeEditor::rowCount() const
{
    // The global rowCount is named with :: so that it is not this member.
    return db() ? int(::rowCount(*db(), schemesTable)) : 0;
}

void SchemeEditor::show(qint64 rowid)
{
    // A missing database or rowid shows the blank, rowless state.
    const std::optional<Record> row = db() ? rowById(*db(), schemesTable, rowid) : std::nullopt;
    if (!row) {
        showNoRow();
        return;
    }
    for (int v = 0; v < schemeValueCount; ++v)
        m_values[v] = row->text(fieldOf(SchemeValue(v)));
    m_rowid = rowid;
    m_isNew = false;
    m_dirty = false;
}

void SchemeEditor::showNoRow()
{
    // A zero rowid with m_isNew false makes hasCurrentRow false.
    m_values.fill(QString());
    m_rowid = 0;
    m_isNew = false;
    m_dirty = false;
}

void SchemeEditor::open(Interaction& ui)
{
    const QList<qint64> rows = storedOrder();
    // An empty table leaves whatever is shown as it is.
    if (rows.isEmpty())
        return;
    // If the current row's changes cannot be stored, the dialog stays on that row.
    if (leaveRow(ui))
        show(rows.first());
}

void SchemeEditor::setValue(SchemeValue v, const QString& text)
{
    // Text equal to the held value leaves m_dirty alone, so leaving the row writes nothing.
    if (!hasCurrentRow() || m_values[v] == text)
        return;
    m_values[v] = text;
    m_dirty = true;
}

void SchemeEditor::browseStyleSheet(SchemeValue v, Interaction& ui)
{
    // Only values listed in styleSheetBrowses browse; for any other value nothing happens.
    for (const StyleSheetBrowse& browse : styleSheetBrowses) {
        if (browse.value != v)
            continue;
        if (browse.warnFirst)
            ui.info(warning);
        const std::optional<QString> chosen
            = ui.chooseFile(m_state.programDir + QLatin1String(browse.folder), styleSheetFilter);
        // A cancelled or empty choice keeps the old value.
        if (chosen && !chosen->isEmpty())
            setValue(v, *chosen);
        return;
    }
}

void SchemeEditor::chooseColor(SchemeValue v, ColorChooser& colors)
{
    if (!isSchemeColor(v) || !hasCurrentRow())
        return;
    ColorChoices offered;
    // Only background values, every fourth colour from CatIndexBkgColor, offer an image.
    offered.image = isSchemeBackground(v);
    setValue(v, colors.chooseColor(m_values[v], offered));
}

void SchemeEditor::write()
{
    QVariantMap values;
    for (int v = 0; v < schemeValueCount; ++v) {
        const QString& text = m_values[v];
        // The thumb sizes are written as numbers, and other empty texts as null strings.
        if (v == ThumbHeight)
            values.insert(fieldOf(SchemeValue(v)), sizeValue(text, "height"));
        else if (v == ThumbWidth)
            values.insert(fieldOf(SchemeValue(v)), sizeValue(text, "width"));
        else
            values.insert(fieldOf(SchemeValue(v)), text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : text);
    }
    // Names are matched without regard to case everywhere a scheme is looked up, so two rows may not share one.
    const QString& name = m_values[SchemeName];
    if (!name.isEmpty()) {
        // The current row is excluded, so a row saved under its own name passes; a new row has
        // nothing to exclude and passes 0.
        QSqlQuery same
            = db()->run(QStringLiteral("SELECT 1 FROM schemes WHERE \"scheme name\" = ? COLLATE NOCASE AND rowid <> ?"),
                {name, m_isNew ? qint64(0) : m_rowid});
        if (same.next())
            throw DuplicateKeyError(QStringLiteral("A scheme called \"%1\" already exists.").arg(name));
    }
    if (m_isNew)
        m_rowid = addRow(*db(), schemesTable, values);
    else
        saveRow(*db(), schemesTable, m_rowid, values);
    m_isNew = false;
    m_dirty = false;
}

bool SchemeEditor::storeChanges(Interaction& ui)
{
    // No change, or no database, counts as stored, so navigation goes on.
    if (!m_dirty || !db())
        return true;
    try {
        write();
    } catch (const DatabaseError& error) {
        ui.info(QStringLiteral("The scheme could not be saved!\n") + error.text());
        return false;
    }
    return true;
}

bool SchemeEditor::leaveRow(Interaction& ui)
{
    // A new row nothing was typed into is dropped and the row shown before it returns; nothing is
    // written.
    if (m_isNew && !m_dirty) {
        m_isNew = false;
        m_rowid = m_rowidBeforeNew;
        return true;
    }
    return storeChanges(ui);
}

void SchemeEditor::saveScheme(Interaction& ui)
{
    if (!hasCurrentRow() || !db())
        return;
    // Checks run in list order and only the first empty value is reported, so an empty height is
    // named before an empty name.
    for (const SchemeCheck& check : schemeSaveChecks) {
        if (m_values[check.value].isEmpty()) {
            ui.info(QLatin1String(check.message));
            m_focusName = check.value == SchemeName;
            return;
        }
    }
    // Forced dirty so that even an unchanged row is written and passes write's checks.
    m_dirty = true;
    if (!storeChanges(ui))
        return;
    // Rereads the row so the fields show what was stored; this also clears m_dirty.
    show(m_rowid);
    ui.info(QStringLiteral("Scheme Saved!"));
}

void SchemeEditor::addScheme()
{
    // Only the first Add remembers the row to return to, so pressing Add twice still returns to
    // the stored row.
    if (!m_isNew)
        m_rowidBeforeNew = m_rowid;
    m_values.fill(QString());
    m_values[ThumbHeight] = QStringLiteral("75");
    m_values[ThumbWidth] = QStringLiteral("75");
    m_isNew = true;
    // Not dirty until something is typed, so leaving at once drops the new row.
    m_dirty = false;
    m_focusName = true;
}

void SchemeEditor::deleteScheme(Interaction& ui)
{
    if (rowCount() == 0 || !hasCurrentRow())
        return;
    if (!ui.ask(QStringLiteral("Are You Sure ?")))
        return;
    // A new row was never stored, so it is only cleared.
    if (!m_isNew) {
        try {
            deleteRow(*db(), schemesTable, m_rowid);
        } catch (const DatabaseError& error) {
            ui.info(error.text());
            return;
        }
    }
    // Whatever is deleted, the first row in stored order is shown next.
    const QList<qint64> rows = storedOrder();
    if (rows.isEmpty())
        showNoRow();
    else
        show(rows.first());
    ui.info(QStringLiteral("Scheme Deleted!"));
}

void SchemeEditor::listSchemes(Interaction& ui, const SchemePicker& selectScheme)
{
    if (rowCount() == 0)
        return;
    QStringList names;
    {
        // The busy pointer covers the store and the name read, and ends with this block before the
        // picker opens.
        const BusyPointer busy(ui);
        // Stored first, so a renamed scheme is listed under its new name.
        if (!storeChanges(ui))
            return;
        names = schemeNamesInStoredOrder(*db());
    }
    // No picker, or "Exit", leaves the row unchanged.
    const QString selected = selectScheme ? selectScheme(names) : QString();
    if (selected.isEmpty())
        return;
    if (const std::optional<Record> row = firstRowWhere(*db(), schemesTable, fieldOf(SchemeName), selected))
        show(row->rowid);
}

void SchemeEditor::moveBy(Interaction& ui, int step, bool toEnd)
{
    if (!leaveRow(ui))
        return;
    const QList<qint64> rows = storedOrder();
    if (rows.isEmpty()) {
        showNoRow();
        return;
    }
    // When no stored row is shown, indexOf answers -1 and the move starts from the first row.
    qsizetype at = rows.indexOf(m_rowid);
    if (toEnd)
        at = step < 0 ? 0 : rows.size() - 1;
    else if (at < 0)
        at = 0;
    else
        at = qBound(qsizetype(0), at + step, rows.size() - 1);
    show(rows[at]);
}

void SchemeEditor::moveFirst(Interaction& ui)
{
    // With toEnd only the sign of step counts.
    moveBy(ui, -1, true);
}

void SchemeEditor::movePrevious(Interaction& ui)
{
    moveBy(ui, -1, false);
}

void SchemeEditor::moveNext(Interaction& ui)
{
    moveBy(ui, 1, false);
}

void SchemeEditor::moveLast(Interaction& ui)
{
    moveBy(ui, 1, true);
}
