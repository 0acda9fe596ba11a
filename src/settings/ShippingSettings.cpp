/*
 * Edits the shipping table one class at a time. chooseClass first spreads class 1's types to every
 * class, then reads that class's rows into the slots. Each cell or multi change is written to its
 * row straight away. The slots change only after a save succeeds, or are reread after a failed
 * multi save. Type edits are refused outside class 1.
 */
#include "settings/ShippingSettings.h"

#include "generator/CartDataFiles.h"
#include "session/AppState.h"
#include "session/CatalogFiles.h"
#include "session/Interaction.h"
#include "session/Startup.h"
#include "settings/SettingsMessages.h"
#include "store/Tables.h"
#include "text/DecimalNumber.h"
#include "text/FileNames.h"

namespace {

const QString shippingTable = QStringLiteral("shipping");
const QString classField = QStringLiteral("class");
const QString typeField = QStringLiteral("shipping type");
const QString costField = QStringLiteral("shipping cost");
const QString multiField = QStringLiteral("multi");

// The grid shows costs as currency; the symbol and thousands separators may come back with an edit.
std::optional<double> costFrom(QString text)
{
    // "1,250.00" reaches typedNumber as "1250.00".
    text.remove(QLatin1Char(','));
    return typedNumber(text, NumberKind::Amount);
}

} // namespace

QStringList ShippingSettings::classEntries()
{
    return shipClassEntries();
}

void ShippingSettings::load(AppState& state, Interaction& ui)
{
    chooseClass(state, ui, 1);
}

void ShippingSettings::chooseClass(AppState& state, Interaction& ui, int shipClass)
{
    // The busy state is shown and events pumped first, so it is painted before the propagation and
    // the read below run.
    ui.busy(true);
    ui.pumpEvents();
    m_class = shipClass;
    m_slots.clear();
    m_currentSlot = 0;
    // Without a catalogue file name the propagation is skipped. readSlots still runs and leaves
    // the grid empty when no database is open.
    if (!state.catalogFileName.isEmpty())
        propagateShippingTypes(catalogFilePath(state));
    try {
        readSlots(state);
    } catch (const DatabaseError&) {
        // The grid stays empty.
    }
    ui.pumpEvents();
    ui.busy(false);
}

void ShippingSettings::readSlots(AppState& state)
{
    m_slots.clear();
    if (!state.catalogDb)
        return;
    const QList<Record> rows = rowsWithKey(*state.catalogDb, shippingTable, classField, m_class);
    for (const Record& row : rows)
        m_slots << ShippingSlot {row.rowid, row.text(typeField), row.number(costField)};
    // The multi flag comes from the class's first row; a class with no rows keeps the previous
    // flag.
    if (!rows.isEmpty())
        m_multi = rows.first().integer(multiField) == 1;
}

void ShippingSettings::setMulti(AppState& state, Interaction& ui, bool on)
{
    m_multi = on;
    m_currentSlot = 0;
    if (!state.catalogDb)
        return;
    try {
        // Every slot's row changes in one transaction. When it fails, the slots are reread, which
        // also restores m_multi from the stored first row when the class has rows.
        state.catalogDb->transaction([&] {
            for (const ShippingSlot& slot : std::as_const(m_slots))
                saveRow(*state.catalogDb, shippingTable, slot.rowid, {{multiField, on ? 1 : 0}});
        });
    } catch (const DatabaseError& error) {
        ui.info(changesNotSavedMessage(error.text()));
        try {
            readSlots(state);
        } catch (const DatabaseError&) { }
    }
}

void ShippingSettings::storeCell(AppState& state, Interaction& ui, int slot, Column column, const QString& text)
{
    if (slot < 0 || slot >= m_slots.size() || !state.catalogDb)
        return;
    if (column == TypeColumn && typeColumnLocked())
        return;
    // The edit works on a copy, so a refused or failed save leaves the slot unchanged.
    ShippingSlot edited = m_slots[slot];
    if (column == TypeColumn) {
        if (hasLineBreak(text)) {
            ui.info(lineBreakRefusedMessage);
            return;
        }
        edited.type = text;
    } else if (text.trimmed().isEmpty()) {
        edited.cost = 0;
    } else if (const std::optional<double> cost = costFrom(text)) {
        edited.cost = *cost;
    } else {
        ui.info(notDecimalMessage);
        return;
    }
    // A slot without a type costs nothing.
    if (edited.type.isEmpty())
        edited.cost = 0;
    try {
        // Type and cost are always written together, so clearing a type also stores cost 0 for
        // that row.
        saveRow(*state.catalogDb, shippingTable, edited.rowid, {{typeField, edited.type}, {costField, edited.cost}});
        m_slots[slot] = edited;
    } catch (const DatabaseError& error) {
        ui.info(changesNotSavedMessage(error.text()));
    }
}

bool ShippingSettings::acceptCharacter(Interaction& ui, int slot, Column column, QChar c) const
{
    if (slot < 0 || slot >= m_slots.size())
        return false;
    if (column == TypeColumn && typeColumnLocked()) {
        ui.info(QStringLiteral("You can only add/modify/delete Shipping types from shipping Class 1!"));
        return false;
    }
    // Only '0' may be typed into the cost of a slot with no type, matching storeCell, which forces
    // such a cost to zero.
    if (column == CostColumn && m_slots[slot].type.isEmpty() && c != QLatin1Char('0')) {
        ui.info(QStringLiteral("You must supply a shipping type!"));
        return false;
    }
    return true;
}
