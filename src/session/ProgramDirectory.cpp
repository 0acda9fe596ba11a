/*
 * Finds and fills the program directory. resolveProgramDir picks it from the option, the
 * environment or the per-user data folder. findShippedData finds the installed data by looking for
 * config.mdb. seedProgramDir copies that data in once, guarded by a marker file, so a copy that
 * stopped part-way is done again at the next call. Each directory returned here is absolute and
 * cleaned, and ends with the separator.
 */
#include "session/ProgramDirectory.h"

#include "store/FileCopy.h"
#include "text/TextHelpers.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifndef VENDRA_INSTALL_DATADIR
#define VENDRA_INSTALL_DATADIR "/usr/local/share/vendra"
#endif

namespace {

QString withSeparator(const QString& dir)
{
    // Relative input is made absolute against the current directory and cleaned of "." and ".."
    // parts, which drops any trailing separator. The separator is then added once, so with the
    // current directory "/x", "home/../data" becomes "/x/data/".
    QString d = QDir::cleanPath(QDir(dir).absolutePath());
    return d.endsWith(pathSeparator) ? d : d + pathSeparator;
}

// Lies in the program directory while it is being filled: a filling that was stopped half-way is done again.
const QString fillingMarker = QStringLiteral(".vendra-filling");

bool copyTree(const QString& from, const QString& to, QString* error)
{
    // System entries too: a broken link in the shipped data is a copy that fails, not one left out unnoticed.
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
        QDirIterator::Subdirectories);
    const QDir source(from);
    while (it.hasNext()) {
        const QString path = it.next();
        // Maps a path under from onto to. For example, from "/s", path "/s/img/a.gif" and to "/p/"
        // give "/p/img/a.gif". This is why to must already end with the separator.
        const QString target = to + source.relativeFilePath(path);
        if (it.fileInfo().isDir()) {
            if (!QDir().mkpath(target)) {
                *error = QStringLiteral("Cannot create the folder %1").arg(target);
                return false;
            }
        } else {
            // Creates the parent folder in case a file is listed before its folder. A failure here
            // shows up as the copy failing.
            QDir().mkpath(QFileInfo(target).absolutePath());
            QString reason;
            if (!copyFileReplacing(path, target, &reason)) {
                *error = QStringLiteral("Cannot copy %1 to %2: %3").arg(path, target, reason);
                return false;
            }
            // Shipped data may be read-only, so owner write permission is added. This lets later
            // changes and a repeat seeding overwrite the copy.
            QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
        }
    }
    return true;
}

} // namespace

QString resolveProgramDir(const QString& homeOption)
{
    if (!homeOption.isEmpty())
        return withSeparator(homeOption);
    const QString env = qEnvironmentVariable("VENDRA_HOME");
    if (!env.isEmpty())
        return withSeparator(env);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return withSeparator(data + QStringLiteral("/vendra"));
}

QString findShippedData(const QString& executableDir)
{
    const QStringList candidates = {
        executableDir + QStringLiteral("/../share/vendra"),
        QStringLiteral(VENDRA_INSTALL_DATADIR),
    };
    for (const QString& candidate : candidates) {
        if (QFileInfo::exists(candidate + QStringLiteral("/config.mdb")))
            return withSeparator(candidate);
    }
    return {};
}

bool seedProgramDir(const QString& dir, const QString& shippedDir, QString* error)
{
    const QDir target(dir);
    const QString marker = withSeparator(dir) + fillingMarker;
    // A directory with any entry, hidden ones included, and no marker counts as filled, whatever
    // it holds.
    if (target.exists() && !target.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
        && !QFileInfo::exists(marker))
        return true;
    if (shippedDir.isEmpty()) {
        *error = QStringLiteral("The program data that VENDRA ships with cannot be found.");
        return false;
    }
    if (!QDir().mkpath(dir)) {
        *error = QStringLiteral("Cannot create the program directory %1").arg(dir);
        return false;
    }
    // The marker goes in first and out last, each step on disk before the next.
    QString reason;
    if (!writeFileReplacing(marker, QByteArray(), &reason)) {
        *error = QStringLiteral("Cannot write in the program directory %1: %2").arg(dir, reason);
        return false;
    }
    // On failure the marker is left in place, so the next call sees a part-done copy and starts
    // over.
    if (!copyTree(shippedDir, withSeparator(dir), error))
        return false;
    QFile::remove(marker);
    flushFolder(dir);
    return true;
}
