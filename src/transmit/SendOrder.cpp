#include "transmit/SendOrder.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>

namespace {

// The path of an address, split at "/": the part after the host for a full address, the address itself for a
// relative one (resolved against the folder of the page), nothing for another scheme (mailto:, javascript:).
QStringList linkPathParts(QString link, const QString& pageFolder)
{
    link = link.trimmed();
    link.truncate(link.indexOf(u'#') >= 0 ? link.indexOf(u'#') : link.size());
    link.truncate(link.indexOf(u'?') >= 0 ? link.indexOf(u'?') : link.size());
    link.replace(u'\\', u'/');
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    if (link.startsWith(QLatin1String("//"))) {
        link = link.mid(link.indexOf(u'/', 2) >= 0 ? link.indexOf(u'/', 2) : link.size());
    } else if (const QRegularExpressionMatch m = scheme.match(link); m.hasMatch()) {
        if (link.mid(m.capturedLength(), 2) != QLatin1String("//"))
            return {};
        const qsizetype path = link.indexOf(u'/', m.capturedLength() + 2);
        link = path >= 0 ? link.mid(path) : QString();
    } else if (!link.startsWith(u'/') && !pageFolder.isEmpty()) {
        link = pageFolder + u'/' + link;
    }
    return QDir::cleanPath(link).split(u'/', Qt::SkipEmptyParts);
}

QString sendOrderFolderOf(const QString& remote)
{
    const qsizetype slash = remote.lastIndexOf(u'/');
    return slash < 0 ? QString() : remote.left(slash);
}

} // namespace

QStringList pageLinks(const QByteArray& html)
{
    static const QRegularExpression attribute(
        QStringLiteral("\\b(?:href|src|background)\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s\"'>]+))"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList links;
    const QString text = QString::fromLatin1(html);
    for (auto it = attribute.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        for (int group = 1; group <= 3; ++group) {
            if (m.capturedLength(group) > 0)
                links << m.captured(group);
        }
    }
    return links;
}

QList<QList<int>> sendWaves(const QList<OrderedFile>& files, const QString& startPage)
{
    QHash<QString, int> byRemote;
    for (int i = 0; i < int(files.size()); ++i)
        byRemote.insert(files[i].remote.toLower(), i);
    const int start = int(byRemote.value(startPage.toLower(), -1));

    // What each file links to among the others: the longest end of each address that names one.
    QList<QList<int>> targets(files.size());
    for (int i = 0; i < int(files.size()); ++i) {
        const QString folder = sendOrderFolderOf(files[i].remote);
        for (const QString& link : files[i].links) {
            const QStringList parts = linkPathParts(link, folder);
            for (qsizetype first = 0; first < parts.size(); ++first) {
                const int target = int(byRemote.value(parts.mid(first).join(u'/').toLower(), -1));
                if (target >= 0) {
                    if (target != i && target != start && !targets[i].contains(target))
                        targets[i] << target;
                    break;
                }
            }
        }
    }

    // Each file's wave: one after the latest of its targets, met depth first from the files in their order; a
    // target still being visited closes a circle and is passed over.
    enum class Mark { New, Visiting, Done };
    QList<Mark> mark(files.size(), Mark::New);
    QList<int> wave(files.size(), 0);
    struct Step
    {
        int file;
        qsizetype next;
    };
    // The walk starts where a visitor does, at the start page, so a circle is cut at the link that leads back up.
    QList<int> roots;
    if (start >= 0)
        roots << start;
    for (int i = 0; i < int(files.size()); ++i)
        roots << i;
    for (const int root : std::as_const(roots)) {
        if (mark[root] != Mark::New)
            continue;
        QList<Step> stack {{root, 0}};
        mark[root] = Mark::Visiting;
        while (!stack.isEmpty()) {
            Step& top = stack.last();
            if (top.next < targets[top.file].size()) {
                const int target = targets[top.file][top.next++];
                if (mark[target] == Mark::New) {
                    mark[target] = Mark::Visiting;
                    stack.append({target, 0});
                }
                continue;
            }
            int w = 0;
            for (const int target : std::as_const(targets[top.file])) {
                if (mark[target] == Mark::Done)
                    w = std::max(w, wave[target] + 1);
            }
            wave[top.file] = w;
            mark[top.file] = Mark::Done;
            stack.removeLast();
        }
    }
    int last = 0;
    for (int i = 0; i < int(files.size()); ++i) {
        if (i != start)
            last = std::max(last, wave[i]);
    }
    if (start >= 0)
        wave[start] = last + 1;

    QList<QList<int>> waves(files.isEmpty() ? 0 : (start >= 0 ? last + 2 : last + 1));
    for (int i = 0; i < int(files.size()); ++i)
        waves[wave[i]] << i;
    waves.removeIf([](const QList<int>& w) { return w.isEmpty(); });
    return waves;
}
