#include "images/ImageSelection.h"

#include "images/PreviewImage.h"
#include "session/Interaction.h"
#include "store/FileCopy.h"
#include "text/TextHelpers.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString withSeparator(const QString& folder)
{
    return folder.endsWith(pathSeparator) ? folder : folder + pathSeparator;
}

// Two spellings of one folder: the same text once cleaned, or the same folder once links are resolved.
bool sameFolder(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    if (QDir::cleanPath(a) == QDir::cleanPath(b))
        return true;
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

} // namespace

void ImageSelection::activate(const QString& currentName, const QString& localImageFolder, const QString& programDir)
{
    m_currentName = currentName;
    m_answer = currentName;
    m_localImageFolder = localImageFolder;
    m_programDir = programDir;

    m_chosenPath.clear();
    bool localListed = false;
    if (!currentName.isEmpty() || m_folder.isEmpty()) {
        localListed = openFolder(localImageFolder);
        if (!localListed && m_folder.isEmpty())
            openFolder(QDir::currentPath());
    } else {
        listFiles(); // the same folder, as it is now
    }
    m_preview = QImage();
    // A name is looked for only among the local image folder's files, never in a folder shown before.
    if (currentName.isEmpty() || !localListed)
        return;

    // The name as the catalogue holds it, else the first that differs only in case.
    qsizetype found = m_files.indexOf(currentName);
    for (qsizetype i = 0; found < 0 && i < m_files.size(); ++i) {
        if (m_files[i].compare(currentName, Qt::CaseInsensitive) == 0)
            found = i;
    }
    if (found >= 0)
        clickFile(int(found));
}

bool ImageSelection::openFolder(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isDir())
        return false;
    m_folder = QDir::cleanPath(info.absoluteFilePath());
    listFiles();
    return true;
}

void ImageSelection::listFiles()
{
    const QDir dir(m_folder);
    m_files = dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    m_subfolders = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    m_selected = -1;
}

void ImageSelection::clickFile(int index)
{
    if (index < 0 || index >= m_files.size())
        return;
    m_selected = index;
    m_chosenPath = withSeparator(m_folder) + m_files[index];
    // The preview shows the chosen file or nothing, never the picture of a file chosen before.
    m_preview = previewImageFile(m_chosenPath, m_programDir, previewBound);
}

bool ImageSelection::useThisImage(Interaction& ui)
{
    if (m_chosenPath.isEmpty()) {
        ui.info(noImageSelectedMessage);
        return false;
    }
    const QString extension = m_chosenPath.right(3).toLower();
    if (extension != QLatin1String("jpg") && extension != QLatin1String("gif")) {
        ui.info(notJpgOrGifMessage);
        return false;
    }
    const QString name = fileNamePart(m_chosenPath);
    // The chosen file's own folder, which is the listed one unless the user moved on after choosing.
    if (!sameFolder(QFileInfo(m_chosenPath).absolutePath(), m_localImageFolder)) {
        if (!ui.ask(copyToImageDirQuestion))
            return false;
        QString error;
        if (!copyFileReplacing(m_chosenPath, m_localImageFolder + name, &error)) {
            ui.info(error);
            return false;
        }
    }
    m_answer = name;
    return true;
}

QList<ImageSelection::FolderEntry> ImageSelection::folderEntries() const
{
    QList<FolderEntry> entries;
    if (m_folder.isEmpty())
        return entries;
    QString path;
    int depth = 0;
    for (const QString& part : m_folder.split(pathSeparator)) {
        if (path.isEmpty() && part.isEmpty()) {
            path = pathSeparator;
            entries << FolderEntry {path, path, depth++, false};
            continue;
        }
        if (part.isEmpty())
            continue;
        path = withSeparator(path) + part;
        entries << FolderEntry {part, path, depth++, false};
    }
    if (!entries.isEmpty())
        entries.last().listed = true;
    for (const QString& sub : m_subfolders)
        entries << FolderEntry {sub, withSeparator(m_folder) + sub, depth, false};
    return entries;
}
