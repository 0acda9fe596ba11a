/*
 * Performs the one-time set-up that a 1st.dat install list in the program folder starts: opens the
 * demo catalogue and stores its starting paths, creates the style and demo folders, copies the
 * listed files, and rewrites the scheme style-sheet paths under the program folder.
 * runFirstRunSetup orders these steps and removes 1st.dat only when every copy succeeded, so a
 * partial set-up runs again at the next start. Database errors are swallowed along the way,
 * leaving the values they touch as they were.
 */
#include "session/FirstRun.h"

#include "session/AppState.h"
#include "session/CatalogFiles.h"
#include "session/InstallList.h"
#include "session/Interaction.h"
#include "session/Startup.h"
#include "store/CatalogSchema.h"
#include "store/CompanyProfileRow.h"
#include "store/FileCopy.h"
#include "store/Tables.h"
#include "text/TextHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString installListName = QStringLiteral("1st.dat");
const QString demoCatalogFile = QStringLiteral("ct_demo.mdb");

QString sep(const char* relative)
{
    // The relative paths are written with backslashes and each becomes the platform's separator,
    // e.g. "\\html_www\\" turns into "/html_www/" where pathSeparator is a slash.
    QString s = QString::fromLatin1(relative);
    s.replace(u'\\', pathSeparator);
    return s;
}

void openDemoCatalog(AppState& state)
{
    // A demo file that will not open leaves catalogDb empty, which runFirstRunSetup then reads as
    // no catalogue in use.
    try {
        state.catalogDb = openCatalogFile(state.programDir + demoCatalogFile);
    } catch (const DatabaseError&) {
        state.catalogDb.reset();
        return;
    }
    // Relies on newCatalogName having been set to the demo's name before this call.
    const QString demoDir = state.programDir + state.newCatalogName;
    try {
        const std::optional<Record> profile = companyProfileRow(*state.catalogDb);
        if (!profile)
            return;
        CatalogPaths paths;
        paths.wwwHtmlPath = demoDir + sep("\\html_www\\");
        paths.localHtmlPath = demoDir + sep("\\html_loc\\");
        paths.localImagePath = demoDir + sep("\\html_loc\\images\\");
        storeStartingPaths(*state.catalogDb, profile->rowid, paths);
        // The "Paths" boxes are the current paths for the rest of the program; the demo is now in use.
        state.paths = paths;
        state.startFile = profile->text(QStringLiteral("Start File"));
        state.autoRefresh = profile->integer(QStringLiteral("auto refresh"));
    } catch (const DatabaseError&) { }
}

void createFolders(const AppState& state)
{
    // programDir ends with the separator, so chopping it avoids a doubled one, e.g. "/opt/app/"
    // plus "/styles" gives "/opt/app/styles".
    const QString base = state.programDir.chopped(1); // the folders below begin with the separator
    for (const char* folder : {"\\styles", "\\styles\\home", "\\styles\\images", "\\styles\\cats", "\\styles\\items",
             "\\styles\\coinfo", "\\styles\\search", "\\styles\\toolbars", "\\styles\\framing"})
        QDir().mkdir(base + sep(folder));
    const QString demo = state.programDir + state.newCatalogName;
    QDir().mkdir(demo);
    for (const char* folder : {"\\html_www", "\\html_loc", "\\html_loc\\images", "\\html_loc\\images\\thumbs"})
        QDir().mkdir(demo + sep(folder));
}

// Copies every file of the install list; returns the copies that failed, one line each with the system's reason.
QStringList copyInstallFiles(const AppState& state, const QByteArray& list)
{
    const QString appBase = state.programDir.chopped(1);
    const QString demoBase = state.programDir + state.newCatalogName;
    QStringList failed;
    for (const InstallRecord& record : parseInstallList(list)) {
        // Records lacking a source or a destination are skipped rather than reported as failures.
        if (record.source.isEmpty() || record.destination.isEmpty())
            continue;
        QString source = record.source;
        if (QFileInfo(source).isRelative())
            source = state.programDir + source;
        // "appdir" puts the file under the program folder; any other selector puts it under the
        // demo catalogue's folder.
        const QString target = (record.baseSelector == QLatin1String("appdir") ? appBase : demoBase)
            + QString(record.destination).replace(u'\\', pathSeparator);
        QString reason;
        if (!copyFileReplacing(source, target, &reason))
            failed << target + QStringLiteral(" (") + reason + u')';
    }
    return failed;
}

} // namespace

void fixSchemeStyleSheetPaths(AppState& state)
{
    if (!state.configDb)
        return;
    static const std::pair<const char*, const char*> folders[] = {
        {"home style sheet", "styles\\home\\"},
        {"item style sheet", "styles\\items\\"},
        {"category style sheet", "styles\\cats\\"},
        {"coinfo style sheet", "styles\\coinfo\\"},
        {"toolbar style sheet", "styles\\toolbars\\"},
        {"framing style sheet 1", "styles\\framing\\"},
        {"framing style sheet 2", "styles\\framing\\"},
    };
    try {
        for (const Record& scheme : rowsInStoredOrder(*state.configDb, QStringLiteral("schemes"))) {
            for (const auto& [field, folder] : folders) {
                // The stored value is cut to its file-name part and joined again under the program
                // folder's matching styles subfolder; an empty part leaves the field as it is.
                const QString name = fileNamePart(scheme.text(QLatin1String(field)));
                if (name.isEmpty())
                    continue;
                // Each field is saved on its own, so one failed save does not stop the others.
                try {
                    saveRow(*state.configDb, QStringLiteral("schemes"), scheme.rowid,
                        {{QLatin1String(field), QString(state.programDir + sep(folder) + name)}});
                } catch (const DatabaseError&) { }
            }
        }
    } catch (const DatabaseError&) { }
}

bool runFirstRunSetup(AppState& state, Interaction& ui)
{
    QFile listFile(state.programDir + installListName);
    // Without an install list there is no set-up to run, and the caller gets false.
    if (!listFile.open(QIODevice::ReadOnly))
        return false;
    const QByteArray list = listFile.readAll();
    listFile.close();

    ui.busy(true);
    Q_EMIT state.events.firstRunSetupStarted();

    // The name is relative; catalogFilePath joins it to programDir.
    state.catalogFileName = demoCatalogFile;
    state.newCatalogName = QStringLiteral("demo");
    openDemoCatalog(state);
    createFolders(state);
    const QStringList failedCopies = copyInstallFiles(state, list);
    state.catalogReady = true;
    // A demo catalogue that cannot be opened leaves no catalogue in use rather than one every command trips on.
    if (!state.catalogDb) {
        state.catalogFileName.clear();
        state.catalogReady = false;
    }
    // Runs even when the demo did not open, since it works only on the configuration database.
    fixSchemeStyleSheetPaths(state);

    // 1st.dat marks the set-up as not done: it goes only once every file is in place.
    if (failedCopies.isEmpty())
        QFile::remove(state.programDir + installListName);
    Q_EMIT state.events.firstRunSetupFinished();
    ui.busy(false);
    if (failedCopies.isEmpty())
        ui.info(QStringLiteral("CONGRATULATIONS! YOU ARE NOW READY TO USE VENDRA!"));
    else
        ui.info(QStringLiteral("VENDRA could not install these files:\n") + failedCopies.join(u'\n')
            + QStringLiteral("\nThe set-up will be tried again the next time VENDRA starts."));
    return true;
}
