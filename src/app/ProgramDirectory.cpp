/*
 * Finds the program directory and fills a new one from the data shipped with the program.
 * resolveProgramDir picks the folder from an option, then the environment, then the per-user data
 * location. findShippedData looks for the shipped data next to the executable's folder and then at
 * the install location. seedProgramDir copies that data over only when the target is missing or
 * empty. Every folder these return ends with a separator, so callers append file names directly.
 */
#include "app/ProgramDirectory.h"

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

// Absolute and cleaned, with exactly one trailing separator: with the current folder /home/a,
// "data/./x" gives "/home/a/data/x" plus the separator.
QString withSeparator(const QString& dir)
{
    QString d = QDir::cleanPath(QDir(dir).absolutePath());
    return d.endsWith(pathSeparator) ? d : d + pathSeparator;
}

// Copies everything below from, hidden entries included, into to, which must already end with a
// separator because relative paths are appended to it as they are. Stops at the first failure,
// leaving what was already copied.
bool copyTree(const QString& from, const QString& to, QString* error)
{
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    const QDir source(from);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + source.relativeFilePath(path);
        if (it.fileInfo().isDir()) {
            if (!QDir().mkpath(target)) {
                *error = QStringLiteral("Cannot create the folder %1").arg(target);
                return false;
            }
        } else {
            // Makes the parent folder even when the iterator reaches a file before its folder.
            QDir().mkpath(QFileInfo(target).absolutePath());
            // QFile::copy does not overwrite, so an existing file is removed first.
            QFile::remove(target);
            if (!QFile::copy(path, target)) {
                *error = QStringLiteral("Cannot copy %1 to %2").arg(path, target);
                return false;
            }
            // The owner gets write access, since the installed data may be read-only and the
            // copies are changed later.
            QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
        }
    }
    return true;
}

} // namespace

// An empty option or an empty VENDRA_HOME counts as not given, and the next source is tried.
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
    // Shared data beside the executable's own tree comes first, then the compiled-in install
    // folder; a folder counts only when it holds config.mdb.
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
    QDir target(dir);
    // A folder with any entry at all, hidden ones included, is taken as already seeded and left
    // untouched.
    if (target.exists() && !target.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        return true;
    if (shippedDir.isEmpty()) {
        *error = QStringLiteral("The program data that VENDRA ships with cannot be found.");
        return false;
    }
    if (!QDir().mkpath(dir)) {
        *error = QStringLiteral("Cannot create the program directory %1").arg(dir);
        return false;
    }
    // Separator added because copyTree appends relative paths to the target directly.
    return copyTree(shippedDir, withSeparator(dir), error);
}
