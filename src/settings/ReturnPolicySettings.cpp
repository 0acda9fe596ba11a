#include "settings/ReturnPolicySettings.h"

#include "session/Interaction.h"
#include "settings/CompanyProfile.h"
#include "settings/SettingsMessages.h"
#include "store/DatabaseError.h"

namespace {
const QString policyField = QStringLiteral("return policy");
}

void ReturnPolicySettings::load(AppState& state, Interaction&)
{
    m_text.clear();
    try {
        m_text = readCompanyProfile(state).text(policyField);
    } catch (const DatabaseError&) { }
}

void ReturnPolicySettings::update(AppState& state, Interaction& ui)
{
    try {
        saveCompanyProfile(state, {{policyField, m_text}});
    } catch (const DatabaseError& error) {
        ui.info(changesNotSavedMessage(error.text()));
        return;
    }
    ui.info(changesSavedMessage);
}
