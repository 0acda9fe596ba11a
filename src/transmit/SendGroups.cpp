#include "transmit/SendGroups.h"

#include "session/AppState.h"
#include "store/RegularFile.h"
#include "text/TextHelpers.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace {

const QString supportFilesSent = QStringLiteral("SUPPORT FILES SENT");

QString withoutTrailingSeparator(const QString& folder)
{
    QString out = folder;
    while (out.size() > 1 && out.endsWith(pathSeparator))
        out.chop(1);
    return out;
}

// A file of the folder, or a link to one that stays in it: never a link that reaches files elsewhere.
bool sitsInFolder(const QFileInfo& file)
{
    return file.isFile() && !isLinkLeavingItsFolder(file.filePath());
}

bool hasExtension(const QString& name, std::initializer_list<const char*> extensions)
{
    const QString suffix = QFileInfo(name).suffix();
    return std::any_of(extensions.begin(), extensions.end(),
        [&suffix](const char* e) { return suffix.compare(QLatin1String(e), Qt::CaseInsensitive) == 0; });
}

bool isPicture(const QString& name)
{
    return hasExtension(name, {"jpg", "jpeg", "jpe", "gif", "png", "bmp", "webp", "svg", "ico", "tif", "tiff"});
}

bool isSound(const QString& name)
{
    return hasExtension(name, {"wav", "mid", "midi", "mp3", "au", "aif", "aiff", "ogg", "wma", "ra", "rm", "m4a"});
}

} // namespace

QStringList homePagePatterns(const QString& startFile)
{
    // Every page of the site's own level: the frames the start page loads come before it, and the start page goes
    // last, so a visitor during an upload never meets a frame that is not there yet.
    QStringList patterns {QStringLiteral("home*.htm"), QStringLiteral("goto.htm"), QStringLiteral("toolbar.htm"),
        QStringLiteral("coinfo.htm"), QStringLiteral("search.htm"), QStringLiteral("inde*.htm")};
    const QString name = startFile.trimmed();
    const bool literal = !name.contains(u'*') && !name.contains(u'?');
    if (!name.isEmpty() && literal && std::none_of(patterns.cbegin(), patterns.cend(), [&](const QString& pattern) {
            return NamePattern(pattern).matches(name);
        }))
        patterns << name;
    return patterns;
}

QList<SendGroup> plannedGroups(const CatalogPaths& paths, const TransmissionChoices& choices, const QString& startFile)
{
    const QString html = paths.wwwHtmlPath;
    const QString images = paths.localImagePath;
    const QString imageFolder = remoteImageFolder(paths.imageUrl);
    const QString thumbsFolder
        = imageFolder.isEmpty() ? QStringLiteral("thumbs") : imageFolder + QStringLiteral("/thumbs");

    QList<SendGroup> groups;
    if (!choices.files.isEmpty())
        groups << SendGroup {
            0, directoryPart(choices.files), {fileNamePart(choices.files)}, {}, QStringLiteral("COMPLETE!")};
    if (choices.sendHomePage)
        groups << SendGroup {1, html, homePagePatterns(startFile), {}, QStringLiteral("HOME PAGES SENT")};
    if (choices.sendCategories)
        groups << SendGroup {2, html, {QStringLiteral("sub*.htm")}, {}, QStringLiteral("CATEGORIES SENT")};
    if (choices.sendItems)
        groups << SendGroup {3, html, {QStringLiteral("item*.htm")}, {}, QStringLiteral("ITEMS SENT")};
    if (choices.sendSupportFiles)
        groups << SendGroup {4, html, {QStringLiteral("*.dat")}, {}, supportFilesSent};
    if (choices.sendItemImages)
        groups << SendGroup {5, images, {QStringLiteral("*.*")}, imageFolder, supportFilesSent};
    if (choices.sendThumbs)
        groups << SendGroup {
            6, images + QStringLiteral("thumbs"), {QStringLiteral("*.*")}, thumbsFolder, supportFilesSent};
    if (choices.sendSounds)
        groups << SendGroup {7, html + QStringLiteral("sound"), {QStringLiteral("*.*")}, {}, supportFilesSent};
    return groups;
}

bool isSingleShotPattern(int group, const QString& pattern)
{
    return group == 1
        && (pattern == QLatin1String("inde*.htm") || pattern == QLatin1String("coinfo.htm")
            || pattern == QLatin1String("search.htm"));
}

QString remoteImageFolder(const QString& imagePath)
{
    QString folder = imagePath.trimmed();
    folder.replace(u'\\', u'/');
    return folder.split(u'/', Qt::SkipEmptyParts).join(u'/');
}

QString remoteName(const SendGroup& group, const QString& fileName)
{
    return group.remoteFolder.isEmpty() ? fileName : group.remoteFolder + u'/' + fileName;
}

NamePattern::NamePattern(const QString& pattern)
    : m_all(pattern == QLatin1String("*.*") || pattern == QLatin1String("*"))
{
    // Only "*" and "?" are wildcards; brackets and the like are part of the name, as the file system has them.
    QString re;
    for (const QChar c : pattern) {
        if (c == u'*')
            re += QLatin1String(".*");
        else if (c == u'?')
            re += u'.';
        else
            re += QRegularExpression::escape(QString(c));
    }
    m_re = QRegularExpression(QRegularExpression::anchoredPattern(re),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
}

bool NamePattern::matches(const QString& name) const
{
    return m_all || m_re.match(name).hasMatch();
}

QStringList listGroupFiles(const QString& folder, const QString& pattern)
{
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : withoutTrailingSeparator(folder));
    if (pattern.isEmpty() || !dir.exists())
        return {};
    const NamePattern matcher(pattern);
    QStringList names;
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot)) {
        const QString name = file.fileName();
        if (!name.startsWith(u'.') && matcher.matches(name) && sitsInFolder(file))
            names << name;
    }
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

QStringList listGroupFiles(const SendGroup& group, const QString& pattern)
{
    if (group.number == 6 && isLinkLeavingItsFolder(group.folder))
        return {};
    QStringList names = listGroupFiles(group.folder, pattern);
    if (group.number == 5 || group.number == 6) {
        const bool soundsToo = group.number == 5;
        names.removeIf([soundsToo](const QString& name) { return !isPicture(name) && !(soundsToo && isSound(name)); });
    }
    return names;
}
