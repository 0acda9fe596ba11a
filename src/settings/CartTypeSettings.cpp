/*
 * Loads and saves the `carttype` field of the company profile as a number from 1 to the caption
 * count, and keeps m_stored as the last value loaded or saved so that hasChanges can compare
 * against it.
 */
#include "settings/CartTypeSettings.h"

#include "session/Interaction.h"
#include "settings/CompanyProfile.h"
#include "settings/SettingsMessages.h"
#include "store/DatabaseError.h"

namespace {
const QString cartTypeField = QStringLiteral("carttype");
}

void CartTypeSettings::select(int value)
{
    // Values out of range are ignored and the current choice stays; for example, select(6) leaves
    // 3 at 3.
    if (value >= 1 && value <= int(captions.size()))
        m_selected = value;
}

void CartTypeSettings::load(AppState& state, Interaction&)
{
    QString stored;
    try {
        stored = readCompanyProfile(state).text(cartTypeField);
    } catch (const DatabaseError&) {
        // A failed read returns before m_stored is set, so both values stay as they were.
        return;
    }
    // Any other value leaves the option shown before.
    for (int value = 1; value <= int(captions.size()); ++value) {
        if (stored == QString::number(value))
            m_selected = value;
    }
    m_stored = m_selected;
}

bool CartTypeSettings::update(AppState& state, Interaction& ui)
{
    try {
        saveCompanyProfile(state, {{cartTypeField, QString::number(m_selected)}});
    } catch (const DatabaseError& error) {
        ui.info(changesNotSavedMessage(error.text()));
        return false;
    }
    m_stored = m_selected;
    ui.info(changesSavedMessage);
    return true;
}
