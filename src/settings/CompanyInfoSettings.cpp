/*
 * Holds the "Company Information" page's eleven text boxes, its scheme name and its logo name, and
 * reads them from and writes them to the single company profile row. The m_stored copies hold what
 * the last load or update matched, which lets hasChanges tell edits apart. browseLogo changes only
 * the in-memory name and the preview, while pickScheme passes the scheme to the chooser at once.
 */
#include "settings/CompanyInfoSettings.h"

#include "images/PreviewImage.h"
#include "session/AppState.h"
#include "session/ImageChooser.h"
#include "session/Interaction.h"
#include "session/SchemeChoice.h"
#include "settings/CompanyProfile.h"
#include "settings/SettingsMessages.h"
#include "settings/WebAddresses.h"
#include "text/FileNames.h"
#include "text/TextHelpers.h"

namespace {

const QString schemeField = QStringLiteral("catalog scheme");
const QString logoField = QStringLiteral("logo");

} // namespace

CompanyInfoSettings::CompanyInfoSettings(SchemeChooser chooser)
    : m_chooser(chooser ? std::move(chooser) : SchemeChooser(&chooseScheme))
{ }

void CompanyInfoSettings::load(AppState& state, Interaction&)
{
    for (QString& text : m_texts)
        text.clear();
    m_schemeName.clear();
    m_logoName.clear();
    m_logo = QImage();
    // Clearing everything first means a failed read leaves a blank page with no pending changes.
    m_storedTexts = m_texts;
    m_storedLogoName.clear();

    Record row;
    try {
        row = readCompanyProfile(state);
    } catch (const DatabaseError&) {
        return;
    }
    for (std::size_t i = 0; i < companyTextBoxes.size(); ++i)
        m_texts[i] = row.text(QLatin1String(companyTextBoxes[i].field));
    // Loading also records the stored scheme in the shared state, not only on this page.
    state.catalogSchemeName = row.text(schemeField);
    m_schemeName = state.catalogSchemeName;
    m_logoName = row.text(logoField);
    m_storedTexts = m_texts;
    m_storedLogoName = m_logoName;
    showLogo(state);
}

bool CompanyInfoSettings::update(AppState& state, Interaction& ui)
{
    // An empty start file becomes "index.htm", and this default stays in the box even when a later
    // check refuses the save.
    if (m_texts[startFileBox].isEmpty())
        m_texts[startFileBox] = QStringLiteral("index.htm");
    // The start file is written into the site's folder under this name: a path here would write anywhere.
    if (!isPlainFileName(m_texts[startFileBox])) {
        ui.info(startFileNameProblem(m_texts[startFileBox]) + QStringLiteral("\nThe changes were not saved."));
        return false;
    }
    // An empty problem text means the address passed; any other text is shown and nothing is
    // stored.
    if (const QString problem = normaliseWwwUrl(m_texts[wwwUrlBox]); !problem.isEmpty()) {
        ui.info(problem + QStringLiteral("\nThe changes were not saved."));
        return false;
    }
    QVariantMap values;
    for (std::size_t i = 0; i < companyTextBoxes.size(); ++i)
        values.insert(QLatin1String(companyTextBoxes[i].field), m_texts[i]);
    values.insert(schemeField, m_schemeName);
    values.insert(logoField, m_logoName);
    try {
        saveCompanyProfile(state, values);
    } catch (const DatabaseError& error) {
        ui.info(changesNotSavedMessage(error.text()));
        return false;
    }
    // The baselines move only after the row is written, so a failed save keeps hasChanges true.
    m_storedTexts = m_texts;
    m_storedLogoName = m_logoName;
    ui.info(changesSavedMessage);
    return true;
}

void CompanyInfoSettings::browseLogo(AppState& state, ImageChooser& images)
{
    m_logoName = images.selectImage(m_logoName);
    m_logo = QImage();
    showLogo(state);
}

void CompanyInfoSettings::pickScheme(AppState& state, Interaction& ui, const QString& name)
{
    m_schemeName = name;
    m_chooser(state, ui, name);
}

void CompanyInfoSettings::showLogo(const AppState& state)
{
    m_logo = previewImage(state.paths.localImagePath, m_logoName, state.programDir);
}
