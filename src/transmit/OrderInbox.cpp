/*
 * Keeps the list of fetched order files in the program directory and moves a handled one into
 * orders/handled. refresh rebuilds the whole list from the folder, reading each file's first line
 * for display; markHandled moves one file, flushes both folders and calls refresh, so the list
 * matches the folder after each move.
 */
#include "transmit/OrderInbox.h"

#include "store/FileCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

// Orders are short texts; a larger file is shown in part rather than read whole into memory.
constexpr qint64 maxShownBytes = 4 * 1024 * 1024;
constexpr qint64 firstLineBytes = 4096;

// At most 4096 bytes are read, so a file with no newline in them shows that much, trimmed.
QString firstLineOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = file.read(firstLineBytes);
    qsizetype end = head.indexOf('\n');
    if (end < 0)
        end = head.size();
    return QString::fromUtf8(head.left(end)).trimmed();
}

} // namespace

OrderInbox::OrderInbox(QString programDir)
    : m_programDir(std::move(programDir))
{ }

QString OrderInbox::handledFolder() const
{
    return QDir(m_programDir).filePath(QStringLiteral("orders/handled"));
}

void OrderInbox::refresh()
{
    m_orders.clear();
    const QDir dir(m_programDir);
    for (const QFileInfo& info : dir.entryInfoList({QStringLiteral("o-*")}, QDir::Files | QDir::NoSymLinks)) {
        // startsWith is case-sensitive, so "O-" files the filter let through are left out, and
        // isFile keeps out anything else.
        if (!info.fileName().startsWith(QLatin1String("o-")) || !info.isFile())
            continue;
        m_orders.append({info.fileName(), info.filePath(), info.lastModified(), firstLineOf(info.filePath())});
    }
    std::stable_sort(m_orders.begin(), m_orders.end(), [](const OrderFile& a, const OrderFile& b) {
        // Newest first; files with the same time go by name, so the order does not change between
        // refreshes.
        return a.modified != b.modified ? a.modified > b.modified : a.name < b.name;
    });
}

QString OrderInbox::text(const OrderFile& order)
{
    QFile file(order.path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.read(maxShownBytes));
}

bool OrderInbox::markHandled(const OrderFile& order, QString* error)
{
    const QString folder = handledFolder();
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("Cannot create the folder ") + folder;
        return false;
    }
    // A name already handled (the host may reuse order names) gets a number, so no handled order is replaced.
    QString target = QDir(folder).filePath(order.name);
    // A dangling symbolic link does not exist for QFileInfo yet still holds the name, so it is
    // checked too; with "o-1" taken the order becomes "o-1.2", then "o-1.3".
    for (int n = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n)
        target = QDir(folder).filePath(order.name + QStringLiteral(".%1").arg(n));
    if (!QFile::rename(order.path, target)) {
        *error = QStringLiteral("Cannot move ") + order.path + QStringLiteral(" to ") + target;
        return false;
    }
    // Both folders are flushed so the move holds on disk; refresh then drops the moved order from
    // the list.
    flushFolder(folder);
    flushFolder(m_programDir);
    refresh();
    return true;
}
