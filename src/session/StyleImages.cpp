#include "session/StyleImages.h"

#include "session/Interaction.h"
#include "store/FileCopy.h"
#include "store/RegularFile.h"
#include "text/FileNames.h"
#include "text/TextHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QStringList linesOf(const QByteArray& bytes)
{
    QString text = QString::fromUtf8(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.split(QLatin1Char('\n'));
}

// The collected names are upper case; on a file system that tells case apart the shipped file may be spelled
// otherwise, so an exact match is preferred and any spelling accepted.
class StyleFolder
{
public:
    explicit StyleFolder(const QString& folder)
        : m_folder(folder)
    { }

    QString find(const QString& name)
    {
        if (QFileInfo(m_folder + name).isFile())
            return m_folder + name;
        if (!m_listed) {
            m_entries = QDir(m_folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
            m_listed = true;
        }
        for (const QString& entry : m_entries) {
            if (entry.compare(name, Qt::CaseInsensitive) == 0)
                return m_folder + entry;
        }
        return {};
    }

private:
    QString m_folder;
    QStringList m_entries;
    bool m_listed = false;
};

} // namespace

QString styleImageFolder(const QString& programDir)
{
    return programDir + QStringLiteral("styles") + pathSeparator + QStringLiteral("images") + pathSeparator;
}

void StyleImageList::collectStyleSheetImages(const QString& path, Interaction& ui)
{
    m_names.clear();
    const QString failure = QStringLiteral("Style sheet not found: ") + path;
    // Only a regular file of a style sheet's size: a pipe or a device named here must not hang or fill memory.
    const std::optional<QByteArray> text = readRegularFile(path, maxStyleSheetBytes);
    if (!text) {
        ui.info(failure);
        return;
    }
    const QByteArray& bytes = *text;

    static const QString extensions[] = {QStringLiteral(".GIF"), QStringLiteral(".JPG"), QStringLiteral(".BMP")};
    for (const QString& rawLine : linesOf(bytes)) {
        const QString line = rawLine.toUpper();
        qsizetype from = 0;
        for (;;) {
            // ".GIF" anywhere ahead wins over a nearer ".JPG", which wins over a nearer ".BMP".
            qsizetype q = -1;
            for (const QString& extension : extensions) {
                q = line.indexOf(extension, from);
                if (q >= 0)
                    break;
            }
            if (q < 0)
                break;
            if (m_names.size() >= maxNames) {
                ui.info(failure);
                return;
            }
            m_names << nameBefore(q + 1, line) + line.mid(q + 1, 3);
            from = q + 5;
        }
    }
}

void StyleImageList::copyStyleImages(const QString& programDir, const QString& localImageFolder, Interaction& ui) const
{
    StyleFolder folder(styleImageFolder(programDir));
    for (const QString& name : m_names) {
        // A name from a scheme or a style sheet names a file in the style image folder, never a path elsewhere.
        const QString source = isPlainFileName(name) ? folder.find(name) : QString();
        if (source.isEmpty() || !copyFileReplacing(source, localImageFolder + name))
            ui.plain(QStringLiteral("Cannot Find image: ") + name);
    }
}
