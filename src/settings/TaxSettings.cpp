/*
 * Works the taxes table through a list of state abbreviations. refresh rereads them in stored
 * order and clears the selection. clickState selects an entry and shows its rate, and adding or
 * deleting a state changes a row and then refreshes. Rows are found by their state text, so when
 * two rows share an abbreviation, clicking or deleting reaches the first one.
 */
#include "settings/TaxSettings.h"

#include "session/AppState.h"
#include "session/Interaction.h"
#include "settings/SettingsMessages.h"
#include "store/Tables.h"
#include "text/DecimalNumber.h"
#include "text/FileNames.h"

namespace {

const QString taxesTable = QStringLiteral("taxes");
const QString stateField = QStringLiteral("state");
const QString rateField = QStringLiteral("tax rate");
const QString addTitle = QStringLiteral("ADD NEW STATE");

} // namespace

void TaxSettings::load(AppState& state, Interaction&)
{
    // Only load clears the rate shown. After an add or delete, refresh keeps the last rate visible
    // although nothing is selected.
    m_rateText.clear();
    refresh(state);
}

void TaxSettings::refresh(AppState& state)
{
    m_states.clear();
    m_selected = -1;
    if (!state.catalogDb)
        return;
    // A catalogue that cannot be read shows no states.
    try {
        for (const Record& row : rowsInStoredOrder(*state.catalogDb, taxesTable))
            m_states << row.text(stateField);
    } catch (const DatabaseError&) { }
}

void TaxSettings::clickState(AppState& state, Interaction&, int index)
{
    if (index < 0 || index >= m_states.size() || !state.catalogDb)
        return;
    m_selected = index;
    try {
        if (const std::optional<Record> row = firstRowWhere(*state.catalogDb, taxesTable, stateField, m_states[index]))
            m_rateText = row->text(rateField);
    } catch (const DatabaseError&) { }
}

void TaxSettings::addState(AppState& state, Interaction& ui)
{
    const QString abbreviation = ui.prompt(QStringLiteral("Enter State Abbreviation: "), addTitle).value_or(QString());
    if (abbreviation.isEmpty())
        return;
    // Only the length is checked: one or two characters of any kind pass. The text is stored
    // upper-cased, so "tx" is added as "TX".
    if (abbreviation.size() > 2) {
        ui.info(QStringLiteral("ONLY 2 letter abbreviations!"));
        return;
    }
    if (hasLineBreak(abbreviation)) {
        ui.info(lineBreakRefusedMessage);
        return;
    }
    // A rate that is no number is asked for again, so the state typed first is not lost with it.
    std::optional<double> value;
    while (!value) {
        const QString rate = ui.prompt(QStringLiteral("Enter Tax Rate (i.e. .0825): "), addTitle).value_or(QString());
        // An empty or cancelled rate prompt ends the add without storing the state.
        if (rate.isEmpty())
            return;
        value = typedNumber(rate, NumberKind::Rate);
        if (!value)
            ui.info(notDecimalMessage);
    }
    if (!state.catalogDb)
        return;
    try {
        // No check for an existing abbreviation is made here, so a second "TX" row can be added.
        addRow(*state.catalogDb, taxesTable, {{stateField, abbreviation.toUpper()}, {rateField, *value}});
    } catch (const DatabaseError& error) {
        ui.info(changesNotSavedMessage(error.text()));
        return;
    }
    refresh(state);
}

void TaxSettings::deleteState(AppState& state, Interaction& ui)
{
    // With no entry selected (m_selected is -1 after every refresh), nothing is deleted.
    if (m_selected < 0 || m_selected >= m_states.size() || !state.catalogDb)
        return;
    try {
        if (const std::optional<Record> row
            = firstRowWhere(*state.catalogDb, taxesTable, stateField, m_states[m_selected]))
            deleteRow(*state.catalogDb, taxesTable, row->rowid);
    } catch (const DatabaseError& error) {
        ui.info(changesNotSavedMessage(error.text()));
        return;
    }
    refresh(state);
}
