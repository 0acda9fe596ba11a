/*
 * Drives the "Order Fields" page against two tables: `fields`, where each row pairs a field name
 * with one option, and `Categories`, whose `fields` column holds each category's comma-ended list.
 * readNames fills the box's list of distinct names, and readOptions fills the rows matching the
 * box's text. Every change writes at once and then rereads, which also clears the option
 * selection. The changes that touch several rows run inside one catalogDb transaction.
 */
#include "settings/OrderFieldSettings.h"

#include "session/AppState.h"
#include "session/Interaction.h"
#include "settings/OrderFieldList.h"
#include "settings/SettingsMessages.h"
#include "store/OrderFields.h"
#include "store/Tables.h"

namespace {

const QString nameField = QStringLiteral("field name");
const QString optionField = QStringLiteral("option");
const QString categoriesTable = QStringLiteral("Categories");
const QString categoryFieldsField = QStringLiteral("fields");

std::optional<QString> listOf(const Record& category)
{
    // A null column stays std::nullopt, kept apart from an empty text, so an untouched null list
    // compares equal and is not rewritten.
    const QVariant value = category.value(categoryFieldsField);
    if (value.isNull())
        return std::nullopt;
    return value.toString();
}

// An emptied list is stored as the empty text, not as null.
QVariant stored(const std::optional<QString>& list)
{
    if (!list)
        return QVariant();
    return list->isNull() ? QVariant(QStringLiteral("")) : QVariant(*list);
}

} // namespace

void OrderFieldSettings::load(AppState& state, Interaction&)
{
    readNames(state);
    // On load the box shows the first stored name, or keeps its previous text when the catalogue
    // has no order fields.
    setFieldText(state, m_names.isEmpty() ? m_fieldText : m_names.first());
}

void OrderFieldSettings::readNames(AppState& state)
{
    m_names.clear();
    if (!state.catalogDb)
        return;
    try {
        m_names = orderFieldNamesInCatalog(*state.catalogDb);
    } catch (const DatabaseError&) { }
}

void OrderFieldSettings::setFieldText(AppState& state, const QString& text)
{
    m_fieldText = text;
    readOptions(state);
}

void OrderFieldSettings::readOptions(AppState& state)
{
    m_options.clear();
    m_selected = -1;
    if (!state.catalogDb)
        return;
    try {
        // The engine compares names without regard to letter case.
        for (const Record& row : rowsWithKey(*state.catalogDb, orderFieldsTable, nameField, m_fieldText))
            m_options << OrderFieldOption {row.rowid, row.text(nameField), row.text(optionField)};
    } catch (const DatabaseError&) { }
}

void OrderFieldSettings::editOption(AppState& state, Interaction& ui, int index, const QString& text)
{
    if (index < 0 || index >= m_options.size() || !state.catalogDb)
        return;
    try {
        saveRow(*state.catalogDb, orderFieldsTable, m_options[index].rowid, {{optionField, text}});
        // The cached option changes only after the save succeeds, so a failure leaves the old
        // value in m_options.
        m_options[index].option = text;
    } catch (const DatabaseError& error) {
        ui.info(changesNotSavedMessage(error.text()));
    }
}

void OrderFieldSettings::addOrderField(AppState& state, Interaction& ui)
{
    const QString answer
        = ui.prompt(QStringLiteral("Enter New Order Field: "), QStringLiteral("ADD ORDER FIELD")).value_or(QString());
    if (answer.isEmpty() || !state.catalogDb)
        return;
    try {
        // A new field starts as a single row with an empty option; addOption later fills that
        // empty option before it adds any rows.
        addRow(*state.catalogDb, orderFieldsTable, {{nameField, answer.toUpper()}, {optionField, QString()}});
    } catch (const DatabaseError& error) {
        ui.info(changesNotSavedMessage(error.text()));
        return;
    }
    readNames(state);
    // The box gets the text as typed, not upper-cased; the case-blind lookup still finds the new
    // row.
    setFieldText(state, answer);
}

void OrderFieldSettings::deleteOrderField(AppState& state, Interaction& ui)
{
    if (m_options.isEmpty() || !state.catalogDb)
        return;
    // The rows shown are those the box's name selects without regard to letter case (names are stored in upper
    // case), and those are the field's rows.
    readOptions(state);
    try {
        // Every row found by the fresh read is deleted inside one transaction.
        state.catalogDb->transaction([&] {
            for (const OrderFieldOption& row : std::as_const(m_options))
                deleteRow(*state.catalogDb, orderFieldsTable, row.rowid);
        });
    } catch (const DatabaseError& error) {
        ui.info(changesNotSavedMessage(error.text()));
        return;
    }
    readNames(state);
    // After the delete the box moves to the first remaining name; with none left, it keeps the
    // deleted name and shows no options.
    setFieldText(state, m_names.isEmpty() ? m_fieldText : m_names.first());
}

void OrderFieldSettings::addOption(AppState& state, Interaction& ui)
{
    // An option needs a field to belong to.
    if (m_fieldText.isEmpty() || !state.catalogDb)
        return;
    const QString answer = ui.prompt(QStringLiteral("Enter New Option: "), QString()).value_or(QString());
    if (answer.isEmpty())
        return;
    try {
        // When the field's first row has no option yet, as ADD ORDER FIELD leaves it, the answer
        // goes into that row as typed; otherwise a new row is added with the answer upper-cased.
        if (!m_options.isEmpty() && m_options.first().option.isEmpty()) {
            saveRow(*state.catalogDb, orderFieldsTable, m_options.first().rowid, {{optionField, answer}});
        } else {
            // Every row of an order field carries its name in upper case, like the rows ADD ORDER FIELD makes.
            addRow(*state.catalogDb, orderFieldsTable,
                {{nameField, m_fieldText.toUpper()}, {optionField, answer.toUpper()}});
        }
    } catch (const DatabaseError& error) {
        ui.info(changesNotSavedMessage(error.text()));
        return;
    }
    // A box naming no field yet has just made one.
    readNames(state);
    readOptions(state);
}

void OrderFieldSettings::deleteOption(AppState& state, Interaction& ui)
{
    // An order field always keeps one row.
    if (m_options.size() <= 1 || m_selected < 0 || !state.catalogDb)
        return;
    try {
        // readOptions then clears the selection, so each further delete needs a new pick.
        deleteRow(*state.catalogDb, orderFieldsTable, m_options[m_selected].rowid);
    } catch (const DatabaseError& error) {
        ui.info(changesNotSavedMessage(error.text()));
        return;
    }
    readOptions(state);
}

template <typename Change> void OrderFieldSettings::changeAllCategories(AppState& state, Interaction& ui, Change change)
{
    if (m_fieldText.isEmpty()) {
        ui.info(QStringLiteral("You must select an order field to apply!"));
        return;
    }
    if (!state.catalogDb)
        return;
    // busy is switched off again on each way out: the empty-table return, the error and success.
    ui.busy(true);
    try {
        const QList<Record> categories = rowsInStoredOrder(*state.catalogDb, categoriesTable);
        if (categories.isEmpty()) {
            ui.info(QStringLiteral("No Categories!"));
            ui.busy(false);
            return;
        }
        // All categories or none: a failure part way leaves every list as it was.
        state.catalogDb->transaction([&] {
            for (const Record& category : categories) {
                const std::optional<QString> before = listOf(category);
                const std::optional<QString> after = change(before);
                // Categories whose list comes out unchanged are not written; for example, applying
                // SIZE to "SIZE,COLOR," changes nothing.
                if (after != before)
                    saveRow(*state.catalogDb, categoriesTable, category.rowid, {{categoryFieldsField, stored(after)}});
            }
        });
    } catch (const DatabaseError& error) {
        ui.busy(false);
        ui.info(changesNotSavedMessage(error.text()));
        return;
    }
    ui.busy(false);
    ui.info(QStringLiteral("All Categories Changed!"));
}

QString OrderFieldSettings::storedFieldName() const
{
    // The first non-empty stored name wins, so typing "size" in the box still applies "SIZE," to
    // the categories, in the case the rows hold.
    for (const OrderFieldOption& row : m_options) {
        if (!row.fieldName.isEmpty())
            return row.fieldName;
    }
    return m_fieldText;
}

void OrderFieldSettings::applyToAllCategories(AppState& state, Interaction& ui)
{
    const QString name = storedFieldName();
    changeAllCategories(state, ui,
        [&](const std::optional<QString>& list) -> std::optional<QString> { return listWithOrderField(list, name); });
}

void OrderFieldSettings::removeFromAllCategories(AppState& state, Interaction& ui)
{
    const QString name = storedFieldName();
    changeAllCategories(
        state, ui, [&](const std::optional<QString>& list) { return listWithoutOrderField(list, name); });
}
