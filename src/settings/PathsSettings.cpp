#include "settings/PathsSettings.h"

#include "session/CatalogGuard.h"
#include "session/Interaction.h"
#include "session/SettingsPage.h"
#include "settings/CompanyProfile.h"
#include "settings/SettingsMessages.h"
#include "store/DatabaseError.h"
#include "text/FileNames.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The three folders the program writes into; the other five boxes name places on the web host.
bool foldersExist(const AppState& state)
{
    const QDir programDir(state.programDir);
    for (const QString* path : {&state.paths.wwwHtmlPath, &state.paths.localHtmlPath, &state.paths.localImagePath}) {
        if (path->isEmpty() || !QFileInfo(programDir.filePath(*path)).isDir())
            return false;
    }
    return true;
}

void putRowIntoBoxes(AppState& state, const Record& row)
{
    for (const PathBox& box : pathBoxes)
        state.paths.*box.member = row.text(QLatin1String(box.field));
    // A folder stored without its separator (by an older program, or by hand) is still a folder.
    for (QString* folder : {&state.paths.wwwHtmlPath, &state.paths.localHtmlPath, &state.paths.localImagePath})
        *folder = withFinalSeparator(*folder);
}

// File names are joined to these paths directly, so each is stored with its final separator ("/cgi-bin" would
// give "/cgi-bin$cgirun.exe"). The FTP server and folder are kept as typed.
void addFinalSeparators(CatalogPaths& paths)
{
    for (QString* folder : {&paths.wwwHtmlPath, &paths.localHtmlPath, &paths.localImagePath})
        *folder = withFinalSeparator(*folder);
    for (QString* webPath : {&paths.imageUrl, &paths.cartPath, &paths.scriptPath})
        *webPath = withFinalSeparator(*webPath, u'/');
}

} // namespace

void PathsSettings::load(AppState& state, Interaction&)
{
    // The boxes are the current paths: a row that cannot be read leaves them as they were.
    try {
        putRowIntoBoxes(state, readCompanyProfile(state));
    } catch (const DatabaseError&) { }
}

bool PathsSettings::hasChanges(const AppState& state)
{
    AppState stored;
    try {
        putRowIntoBoxes(stored, readCompanyProfile(state));
    } catch (const DatabaseError&) {
        return false;
    }
    for (const PathBox& box : pathBoxes) {
        if (state.paths.*box.member != stored.paths.*box.member)
            return true;
    }
    return false;
}

bool PathsSettings::update(AppState& state, Interaction& ui)
{
    addFinalSeparators(state.paths);
    QVariantMap values;
    for (const PathBox& box : pathBoxes)
        values.insert(QLatin1String(box.field), state.paths.*box.member);
    try {
        saveCompanyProfile(state, values);
        putRowIntoBoxes(state, readCompanyProfile(state));
    } catch (const DatabaseError& error) {
        // Nothing was stored; the boxes keep what the user typed and the catalogue is as usable as they are.
        ui.info(changesNotSavedMessage(error.text()));
        if (foldersExist(state))
            state.catalogReady = true;
        else
            pathsInvalid(state, ui);
        return false;
    }
    if (!foldersExist(state)) {
        pathsInvalid(state, ui);
        return false;
    }
    ui.info(changesSavedMessage);
    state.catalogReady = true;
    return true;
}

void PathsSettings::pathsInvalid(AppState& state, Interaction& ui)
{
    ui.info(invalidPathsMessage);
    state.showSettingsPage(PathsPage);
    if (hideStopButton)
        hideStopButton();
    state.catalogReady = false;
}
