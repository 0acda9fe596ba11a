/*
 * Backs the "Credit Cards" page with the `cards` table: refresh rereads every card type into
 * m_cards, and addCard and deleteCard write to the table and then call refresh, so the list and
 * the selection stay in step. Read failures leave an empty list without a message, while write
 * failures are reported.
 */
#include "settings/CardSettings.h"

#include "session/AppState.h"
#include "session/Interaction.h"
#include "settings/SettingsMessages.h"
#include "store/Tables.h"
#include "text/FileNames.h"

namespace {
const QString cardsTable = QStringLiteral("cards");
const QString cardField = QStringLiteral("card type");
} // namespace

void CardSettings::load(AppState& state, Interaction&)
{
    refresh(state);
}

void CardSettings::refresh(AppState& state)
{
    m_cards.clear();
    // Each refresh drops the selection, so after an add or a delete nothing is selected and a
    // further delete needs a new select.
    m_selected = -1;
    if (!state.catalogDb)
        return;
    try {
        for (const Record& row : rowsInStoredOrder(*state.catalogDb, cardsTable))
            m_cards << row.text(cardField);
    } catch (const DatabaseError&) { }
}

void CardSettings::addCard(AppState& state, Interaction& ui)
{
    const QString name
        = ui.prompt(QStringLiteral("Enter New Card Name: "), QStringLiteral("ADD CARD")).value_or(QString());
    if (name.isEmpty() || !state.catalogDb)
        return;
    if (hasLineBreak(name)) {
        ui.info(lineBreakRefusedMessage);
        return;
    }
    try {
        // Card types are stored upper-cased, so "visa" is kept as "VISA".
        addRow(*state.catalogDb, cardsTable, {{cardField, name.toUpper()}});
    } catch (const DatabaseError& error) {
        ui.info(changesNotSavedMessage(error.text()));
        return;
    }
    refresh(state);
}

void CardSettings::deleteCard(AppState& state, Interaction& ui)
{
    if (m_selected < 0 || !state.catalogDb)
        return;
    try {
        // Only the first row firstRowWhere returns for the selected text is deleted, so each press
        // removes a single matching row.
        if (const std::optional<Record> row
            = firstRowWhere(*state.catalogDb, cardsTable, cardField, m_cards[m_selected]))
            deleteRow(*state.catalogDb, cardsTable, row->rowid);
    } catch (const DatabaseError& error) {
        ui.info(changesNotSavedMessage(error.text()));
        return;
    }
    refresh(state);
}
