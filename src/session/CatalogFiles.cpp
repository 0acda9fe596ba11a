#include "session/CatalogFiles.h"

#include "session/AppState.h"
#include "session/CatalogGuard.h"
#include "session/Interaction.h"
#include "session/SchemeChoice.h"
#include "session/SettingsPage.h"
#include "store/CatalogSchema.h"
#include "store/CompanyProfileRow.h"
#include "store/FileCopy.h"
#include "store/Tables.h"
#include "text/FileNames.h"
#include "text/TextHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString newCatalogScheme = QStringLiteral("Toolbar on Top");
// Long enough for a shop's name; the file stays ct_NAME.mdb.
constexpr qsizetype maxNameLength = 32;
const QString namePrompt = QStringLiteral("Enter the Name of the New Catalog (up to 32 letters, digits, - and _): ");

QString catalogFileOf(const QString& name)
{
    return QStringLiteral("ct_") + name + QStringLiteral(".mdb");
}

QString folderPath(const QString& base, std::initializer_list<const char*> parts)
{
    QString path = base;
    for (const char* part : parts)
        path += pathSeparator + QLatin1String(part);
    return path;
}

bool isDirectory(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

// Asks until the answer can name a new catalogue; empty when the user gives up.
QString askNewCatalogName(const AppState& state, Interaction& ui)
{
    // A refused name comes back into the box, so the user corrects it rather than typing it again.
    QString typed;
    for (;;) {
        const std::optional<QString> answer
            = ui.promptWithText(namePrompt, QStringLiteral("Create New Catalog"), typed);
        if (!answer || answer->isEmpty())
            return {};
        const QString name = *answer;
        typed = name;
        if (name.size() > maxNameLength) {
            ui.info(QStringLiteral("File Name too Long!"));
            continue;
        }
        if (const QString problem = catalogNameProblem(name); !problem.isEmpty()) {
            ui.info(problem);
            continue;
        }
        if (QFileInfo::exists(state.programDir + catalogFileOf(name))) {
            ui.info(QStringLiteral("Catalog: ") + name
                + QStringLiteral(" already exists! Open it, or choose another Name for the new Catalog."));
            continue;
        }
        return name;
    }
}

// The new catalogue's folder tree; a folder that already exists is taken as it is.
void createCatalogFolders(const QString& base, Interaction& ui)
{
    const QString folders[] = {
        base,
        folderPath(base, {"html_www"}),
        folderPath(base, {"html_loc"}),
        folderPath(base, {"html_loc", "images"}),
        folderPath(base, {"html_loc", "images", "thumbs"}),
    };
    for (const QString& folder : folders) {
        if (!QDir().mkdir(folder) && !QFileInfo(folder).isDir())
            ui.info(QStringLiteral("Cannot create the folder ") + folder);
    }
}

// A folder stored without its final separator (by an older program, or by hand) is read as the folder it names.
void readPaths(const Record& profile, CatalogPaths& paths)
{
    paths.wwwHtmlPath = withFinalSeparator(profile.text(QStringLiteral("WWW HTML path")));
    paths.localHtmlPath = withFinalSeparator(profile.text(QStringLiteral("Local HTML path")));
    paths.localImagePath = withFinalSeparator(profile.text(QStringLiteral("Local image path")));
    paths.cartPath = profile.text(QStringLiteral("cgirun path"));
    paths.scriptPath = profile.text(QStringLiteral("script path"));
    paths.imageUrl = profile.text(QStringLiteral("image path"));
    paths.ftpUrl = profile.text(QStringLiteral("FTP URL"));
    paths.ftpDir = profile.text(QStringLiteral("FTP DIR"));
    paths.sshKey = profile.text(QStringLiteral("SSH key"));
    paths.connections = profile.text(QStringLiteral("FTP connections"));
}

} // namespace

QStringList catalogTables()
{
    QStringList tables;
    for (const CatalogTable& table : catalogSchema())
        tables << table.name;
    return tables;
}

QString catalogFilePath(const AppState& state)
{
    if (state.catalogFileName.isEmpty() || !QFileInfo(state.catalogFileName).isRelative())
        return state.catalogFileName;
    return state.programDir + state.catalogFileName;
}

QString catalogNameProblem(const QString& name)
{
    // Letters, digits, "-" and "_" only: the name becomes part of file and folder names on any system.
    for (const QChar c : name) {
        if (!c.isLetterOrNumber() && c != u'-' && c != u'_')
            return QStringLiteral("Invalid Catalog Name! Use only letters, digits, - and _ (no blanks or dots).");
    }
    return {};
}

void newCatalog(AppState& state, Interaction& ui)
{
    const QString name = askNewCatalogName(state, ui);
    if (name.isEmpty())
        return;

    // Without its own catalog file open, the steps below would write the new paths into the catalogue used so far;
    // so a failed copy or open ends the command and leaves that catalogue in use.
    const QString relativeFile = catalogFileOf(name);
    const QString file = state.programDir + relativeFile;
    QFile templateFile(state.programDir + QStringLiteral("template.mdb"));
    if (!templateFile.copy(file)) {
        ui.info(templateFile.errorString());
        return;
    }
    std::unique_ptr<Database> db;
    try {
        db = openCatalogFile(file);
    } catch (const DatabaseError& error) {
        QFile::remove(file);
        ui.info(error.text());
        return;
    }
    state.newCatalogName = name;
    state.catalogFileName = relativeFile;
    state.catalogDb = std::move(db);

    const QString base = state.programDir + name;
    createCatalogFolders(base, ui);
    const QString imageFolder = folderPath(base, {"html_loc", "images"}) + pathSeparator;
    QString copyError;
    if (!copyFileReplacing(
            state.programDir + QStringLiteral("vdlogo.jpg"), imageFolder + QStringLiteral("vdlogo.jpg"), &copyError))
        ui.info(copyError);

    CatalogPaths paths;
    paths.wwwHtmlPath = folderPath(base, {"html_www"}) + pathSeparator;
    paths.localHtmlPath = folderPath(base, {"html_loc"}) + pathSeparator;
    paths.localImagePath = imageFolder;
    try {
        const std::optional<Record> profile = companyProfileRow(*state.catalogDb);
        if (!profile)
            throw DatabaseError(QStringLiteral("The catalog has no company profile row."));
        storeStartingPaths(*state.catalogDb, profile->rowid, paths);
    } catch (const DatabaseError& error) {
        ui.info(error.text());
    }
    // All eight boxes, not only the image path: the previous catalogue's values must not stay the current ones.
    state.paths = paths;
    Q_EMIT state.events.pathsChanged();

    state.catalogReady = true;
    state.startFile = QStringLiteral("index.htm");
    Q_EMIT state.events.parentListsNeedRefill();
    Q_EMIT state.events.treeNeedsRebuild(false);
    applyScheme(state, ui, newCatalogScheme);
    state.catalogFileName = state.programDir + relativeFile;
    ui.plain(QStringLiteral("Catalog: ") + name + QStringLiteral(" created."));
}

void storeStartingPaths(Database& db, qint64 profileRowid, const CatalogPaths& paths)
{
    saveRow(db, companyProfileTable, profileRowid,
        {
            {QStringLiteral("cgirun path"), QString()},
            {QStringLiteral("script path"), QString()},
            {QStringLiteral("image path"), QString()},
            {QStringLiteral("FTP URL"), QString()},
            {QStringLiteral("FTP DIR"), QString()},
            {QStringLiteral("WWW HTML path"), paths.wwwHtmlPath},
            {QStringLiteral("Local HTML path"), paths.localHtmlPath},
            {QStringLiteral("Local image path"), paths.localImagePath},
        });
}

void openCatalog(AppState& state, Interaction& ui)
{
    const std::optional<QString> chosen = ui.chooseFile(state.programDir, catalogFileFilter);
    if (!chosen || chosen->isEmpty())
        return;
    useCatalogFile(state, ui, *chosen, true);
}

bool useCatalogFile(AppState& state, Interaction& ui, const QString& file, bool report)
{
    // The catalogue in use stays until the chosen file has proved to be a catalogue.
    std::unique_ptr<Database> db;
    try {
        db = openCatalogFile(file);
    } catch (const DatabaseError& error) {
        if (report)
            ui.info(QStringLiteral("Cannot open the catalog ") + file + QStringLiteral(": ") + error.text());
        return false;
    }
    state.catalogFileName = file;
    state.catalogDb = std::move(db);
    Q_EMIT state.events.parentListsNeedRefill();
    Q_EMIT state.events.treeNeedsRebuild(false);

    state.paths = CatalogPaths();
    Record profile;
    try {
        profile = companyProfileRow(*state.catalogDb).value_or(Record());
    } catch (const DatabaseError&) {
        // The "Paths" page then shows empty boxes for the user to fill.
    }
    CatalogPaths stored;
    readPaths(profile, stored);
    for (const QString* folder : {&stored.wwwHtmlPath, &stored.localHtmlPath, &stored.localImagePath}) {
        if (!isDirectory(*folder)) {
            // The "Paths" page shows every stored value so the user can correct them.
            state.paths = stored;
            Q_EMIT state.events.pathsChanged();
            ui.info(invalidPathsMessage);
            state.catalogReady = false;
            state.showSettingsPage(PathsPage);
            return true;
        }
    }
    state.paths = stored;
    Q_EMIT state.events.pathsChanged();
    state.startFile = profile.text(QStringLiteral("Start File"));
    state.autoRefresh = profile.integer(QStringLiteral("auto refresh"));
    state.catalogReady = true;
    state.showSettingsPage(ItemsCatsPage);
    return true;
}
