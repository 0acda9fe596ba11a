#include "transmit/OrderFetch.h"

#include "session/SessionEvents.h"

#include "session/Interaction.h"
#include "store/FileCopy.h"
#include "text/ControlEscape.h"
#include "transmit/ReplyWaiter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>

namespace {

// Orders are small text files; anything larger is not what the cart script writes.
constexpr qint64 maxOrderBytes = 4 * 1024 * 1024;
// Shown at most, of the orders left on the host in one fetch.
constexpr int maxReportedOrders = 20;

enum class Fetched {
    Yes,
    Failed, // may go better on a second try (a transfer cut short, a time-out)
    Skipped, // will not go better: left on the host and reported
    Stopped,
};

struct FetchResult
{
    Fetched fetched = Fetched::Failed;
    QString reason;
};

// Gives the complete partial file the order's name, never replacing a file, then makes the new name durable.
FetchResult placeOrder(const QString& partial, const QString& programDir, const QString& name)
{
    const QByteArray from = QFile::encodeName(partial);
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const QByteArray to = QFile::encodeName(freeOrderPath(programDir, name));
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) {
            // Only once the folder holds the new name for good may the host's copy go.
            if (!flushFolder(programDir))
                return {Fetched::Skipped, QStringLiteral("the program directory cannot be flushed to disk")};
            return {Fetched::Yes, {}};
        }
        if (errno != EEXIST) {
            const QString reason = QString::fromLocal8Bit(std::strerror(errno));
            QFile::remove(partial);
            return {Fetched::Skipped, reason};
        }
    }
    QFile::remove(partial);
    return {Fetched::Skipped, QStringLiteral("no free local name")};
}

// Fetches one order into a partial file of a short fixed name and names it only when it is complete: the transfer
// ended well, its file is on the disk, and the bytes written are those the host sent and the listing announced.
FetchResult fetchOne(ReplyWaiter& waiter, const QString& ftpDir, const QString& programDir, const ListingEntry& order)
{
    if (order.size > maxOrderBytes)
        return {Fetched::Skipped, QStringLiteral("larger than %1 bytes").arg(maxOrderBytes)};
    const QString partial = programDir + QStringLiteral(".order.part");
    QFile::remove(partial);
    FtpRequest request;
    request.kind = FtpRequest::Kind::Retrieve;
    request.directory = ftpDir;
    request.remoteName = order.name;
    request.rawRemoteName = order.rawName;
    request.localPath = partial;
    request.maxBytes = order.size >= 0 ? order.size : maxOrderBytes;
    const FtpResult result = waiter.request(request);
    const qint64 written = QFileInfo(partial).size();
    const bool complete = result.ok && QFileInfo::exists(partial) && written == result.bytes
        && (order.size < 0 || written == order.size);
    if (complete)
        return placeOrder(partial, programDir, order.name);
    QFile::remove(partial);
    if (result.cancelled)
        return {Fetched::Stopped, {}};
    // A refusal by the host (550 and the like) or an order larger than announced stays so on every try.
    if (result.tooLarge || result.refused || result.replyCode >= 500)
        return {Fetched::Skipped, result.reason()};
    return {Fetched::Failed, result.ok ? QStringLiteral("the transfer was incomplete") : result.reason()};
}

QString leftOnHostMessage(const QStringList& lines)
{
    QStringList shown = lines.mid(0, maxReportedOrders);
    if (lines.size() > maxReportedOrders)
        shown << QStringLiteral("... and %1 more").arg(lines.size() - maxReportedOrders);
    return QStringLiteral("These orders were not fetched and are left on the host:\n") + shown.join(u'\n');
}

} // namespace

QList<ListingEntry> orderFiles(const QList<ListingEntry>& entries)
{
    QList<ListingEntry> orders;
    for (const ListingEntry& entry : entries) {
        if (!entry.directory && entry.name.startsWith(QLatin1String("o-"), Qt::CaseInsensitive))
            orders << entry;
    }
    return orders;
}

bool isSafeOrderName(const QString& name)
{
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name.contains(QLatin1String("..")))
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() <= 0x9f))
            return false;
    }
    return true;
}

QString freeOrderPath(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    if (!QFileInfo::exists(dir.filePath(name)))
        return dir.filePath(name);
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    for (int n = 1;; ++n) {
        const QString candidate = dir.filePath(stem + u'_' + QString::number(n) + extension);
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

TransmissionOutcome fetchOrders(
    ReplyWaiter& waiter, const QString& ftpDir, const QString& programDir, Interaction& ui, SessionEvents& events)
{
    FtpRequest list;
    list.kind = FtpRequest::Kind::List;
    list.directory = ftpDir;
    const FtpResult listing = waiter.request(list);
    if (listing.cancelled)
        return TransmissionOutcome::Stopped;
    writeFileReplacing(programDir + QStringLiteral("dir.lst"), listing.listing);
    if (!listing.ok) {
        ui.status(listing.reason());
        return TransmissionOutcome::ListingFailed;
    }

    const QList<ListingEntry> orders = orderFiles(parseListing(listing.listing));
    if (orders.isEmpty()) {
        ui.info(noNewOrdersMessage);
    } else {
        int failures = 0;
        QStringList leftOnHost;
        for (const ListingEntry& order : orders) {
            // Upper-case "O-" names are counted but not fetched.
            if (!order.name.startsWith(QLatin1String("o-")))
                continue;
            const QString shownName = escapeControlCharacters(order.name);
            // A name that could leave the folder, or that no local file can have, is never fetched.
            if (!isSafeOrderName(order.name)) {
                leftOnHost << shownName + QStringLiteral(": the name cannot be a local file name");
                continue;
            }
            ui.status(QStringLiteral("GETTING ORDER: ") + shownName);
            FetchResult fetched;
            for (;;) {
                fetched = fetchOne(waiter, ftpDir, programDir, order);
                if (fetched.fetched == Fetched::Stopped)
                    return TransmissionOutcome::Stopped;
                if (fetched.fetched != Fetched::Failed)
                    break;
                ui.status(shownName + QStringLiteral(": ") + fetched.reason);
                if (++failures >= 3) {
                    ui.info(problemTransmittingMessage);
                    return TransmissionOutcome::Problem;
                }
            }
            if (fetched.fetched == Fetched::Skipped) {
                leftOnHost << shownName + QStringLiteral(": ") + escapeControlCharacters(fetched.reason);
                continue;
            }
            FtpRequest remove;
            remove.kind = FtpRequest::Kind::Delete;
            remove.directory = ftpDir;
            remove.remoteName = order.name;
            remove.rawRemoteName = order.rawName;
            if (waiter.request(remove).cancelled)
                return TransmissionOutcome::Stopped;
        }
        if (!leftOnHost.isEmpty())
            ui.info(leftOnHostMessage(leftOnHost));
        ui.plain(newOrdersMessage);
    }
    Q_EMIT events.transmissionEnded();
    ui.beep();
    return TransmissionOutcome::OrdersFetched;
}
