#include "settings/PathsSettings.h"

#include "session/CatalogGuard.h"
#include "session/Interaction.h"
#include "session/SettingsPage.h"
#include "settings/CompanyProfile.h"
#include "settings/SettingsMessages.h"
#include "settings/WebAddresses.h"
#include "store/DatabaseError.h"
#include "store/FileCopy.h"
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

namespace {

constexpr int localImageBox = 7;

QString boxName(int index)
{
    return QLatin1String(pathBoxes[std::size_t(index)].tag);
}

// A new image folder starts with the pictures of the one it replaces (the credit logo, the style-sheet pictures,
// the item pictures), or with the credit logo alone, so that the pages' pictures are still found.
void fillNewImageFolder(const AppState& state, const QString& folder, const QString& previous)
{
    const QDir from(previous.isEmpty() ? QString() : QDir(state.programDir).filePath(previous));
    QStringList names;
    if (!previous.isEmpty() && from.exists())
        names = from.entryList(QDir::Files | QDir::NoSymLinks);
    for (const QString& name : names)
        copyFileReplacing(from.filePath(name), QDir(folder).filePath(name));
    const QString logo = QStringLiteral("vdlogo.jpg");
    if (!QFileInfo::exists(QDir(folder).filePath(logo)))
        copyFileReplacing(state.programDir + logo, QDir(folder).filePath(logo));
}

// Makes sure a folder box names a folder, offering to create one that does not exist (the image folder with its
// "thumbs" folder, and the pictures of the image folder before it). What is wrong, for the user, or empty.
QString folderProblem(const AppState& state, Interaction& ui, int index, const QString& previousImages)
{
    const QString path = PathsSettings::box(state, index);
    const QString name = boxName(index);
    if (path.trimmed().isEmpty())
        return name + QStringLiteral(": the box is empty.");
    QString full = QDir(state.programDir).filePath(path);
    while (full.size() > 1 && full.endsWith(u'/'))
        full.chop(1); // a file named with a final "/" would not be found at all
    const QFileInfo info(full);
    if (info.isDir())
        return {};
    if (info.exists())
        return name + QStringLiteral(": ") + path + QStringLiteral(" is not a folder.");
    if (!ui.ask(name + QStringLiteral(": the folder ") + path + QStringLiteral(" does not exist. Create it?")))
        return name + QStringLiteral(": the folder ") + path + QStringLiteral(" does not exist.");
    const bool images = index == localImageBox;
    if (!QDir().mkpath(full) || (images && !QDir().mkpath(QDir(full).filePath(QStringLiteral("thumbs")))))
        return name + QStringLiteral(": the folder ") + path + QStringLiteral(" cannot be created.");
    if (images)
        fillNewImageFolder(state, full, previousImages);
    return {};
}

} // namespace

bool PathsSettings::update(AppState& state, Interaction& ui)
{
    // Nothing is stored until every box passes: a half-checked set of paths would be taken for the catalogue's.
    QString wwwUrl;
    QString previousImages;
    try {
        const Record stored = readCompanyProfile(state);
        wwwUrl = stored.text(QStringLiteral("WWW location"));
        previousImages = stored.text(QStringLiteral("Local image path"));
    } catch (const DatabaseError&) { }
    if (const QString problem = normaliseImageUrl(state.paths.imageUrl, wwwUrl); !problem.isEmpty()) {
        pathsInvalid(state, ui, boxName(1) + QStringLiteral(": ") + problem);
        return false;
    }
    if (!connectionsSetting(state.paths.connections)) {
        pathsInvalid(state, ui,
            QStringLiteral("Connections: give a number from 1 to %1, or leave the box empty for %2.")
                .arg(maxConnections)
                .arg(standardConnections));
        return false;
    }
    addFinalSeparators(state.paths);
    for (int index = 0; index < int(pathBoxes.size()); ++index) {
        if (!isLocalFolderBox(index))
            continue;
        if (const QString problem = folderProblem(state, ui, index, previousImages); !problem.isEmpty()) {
            pathsInvalid(state, ui, problem);
            return false;
        }
    }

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
            pathsInvalid(state, ui, {});
        return false;
    }
    ui.info(changesSavedMessage);
    state.catalogReady = true;
    return true;
}

void PathsSettings::browse(AppState& state, Interaction& ui, int index)
{
    const QString current = box(state, index);
    const QString start = current.isEmpty() ? state.programDir : QDir(state.programDir).filePath(current);
    if (isLocalFileBox(index)) {
        // A key is a file of any name: the chooser starts in the folder of the one named, else the program's.
        const QString folder = current.trimmed().isEmpty() ? state.programDir : QFileInfo(start).absolutePath();
        if (const std::optional<QString> chosen = ui.chooseFile(folder, QStringLiteral("All Files (*.*)|*.*")))
            setBox(state, index, *chosen);
        return;
    }
    if (const std::optional<QString> chosen = ui.chooseFolder(start))
        setBox(state, index, withFinalSeparator(*chosen));
}

void PathsSettings::pathsInvalid(AppState& state, Interaction& ui, const QString& why)
{
    ui.info(why.isEmpty()
            ? invalidPathsMessage
            : invalidPathsMessage + QStringLiteral("\n\n") + why + QStringLiteral("\nThe paths were not saved."));
    state.showSettingsPage(PathsPage);
    Q_EMIT state.events.pathsFoundInvalid();
    state.catalogReady = false;
}
