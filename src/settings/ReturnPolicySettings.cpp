/*
 * Keeps the policy being edited beside the last stored copy for hasChanges to compare. Both load
 * and a successful update reset the stored copy.
 */
#include "settings/ReturnPolicySettings.h"

#include "session/Interaction.h"
#include "settings/CompanyProfile.h"
#include "settings/SettingsMessages.h"
#include "store/DatabaseError.h"

namespace {
const QString policyField = QStringLiteral("return policy");

QString withPlainLineEnds(QString text)
{
    // "\r\n" is replaced before any lone "\r"; in the other order "a\r\nb" would become two line
    // breaks.
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
}
} // namespace

bool ReturnPolicySettings::hasChanges() const
{
    return withPlainLineEnds(m_text) != withPlainLineEnds(m_stored);
}

void ReturnPolicySettings::load(AppState& state, Interaction&)
{
    m_text.clear();
    try {
        m_text = readCompanyProfile(state).text(policyField);
    } catch (const DatabaseError&) { }
    // A row that cannot be read leaves both texts empty, so there are no changes.
    m_stored = m_text;
}

bool ReturnPolicySettings::update(AppState& state, Interaction& ui)
{
    try {
        saveCompanyProfile(state, {{policyField, m_text}});
    } catch (const DatabaseError& error) {
        ui.info(changesNotSavedMessage(error.text()));
        return false;
    }
    m_stored = m_text;
    ui.info(changesSavedMessage);
    return true;
}
