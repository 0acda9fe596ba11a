#include "transmit/OrderFetch.h"

#include "app/Interaction.h"
#include "store/FileCopy.h"
#include "transmit/ReplyWaiter.h"
#include "transmit/TransmissionHooks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

enum class Fetched { Yes, No, Stopped };

// Fetches one order into a hidden partial file and names it only when it is complete: the transfer ended well and
// the bytes written are those the host sent and the listing announced.
Fetched fetchOne(ReplyWaiter& waiter, const QString& ftpDir, const QString& programDir, const ListingEntry& order)
{
    const QString partial = programDir + u'.' + order.name + QStringLiteral(".part");
    QFile::remove(partial);
    FtpRequest request;
    request.kind = FtpRequest::Kind::Retrieve;
    request.directory = ftpDir;
    request.remoteName = order.name;
    request.localPath = partial;
    const FtpResult result = waiter.request(request);
    const qint64 written = QFileInfo(partial).size();
    const bool complete = result.ok && QFileInfo::exists(partial) && written == result.bytes
        && (order.size < 0 || written == order.size);
    if (complete) {
        // rename never replaces: a name taken meanwhile only moves the copy on to the next number.
        for (int attempt = 0; attempt < 1000; ++attempt) {
            if (QFile::rename(partial, freeOrderPath(programDir, order.name)))
                return Fetched::Yes;
        }
    }
    QFile::remove(partial);
    return result.cancelled ? Fetched::Stopped : Fetched::No;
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
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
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

TransmissionOutcome fetchOrders(ReplyWaiter& waiter, const QString& ftpDir, const QString& programDir, Interaction& ui,
    const TransmissionHooks& hooks)
{
    FtpRequest list;
    list.kind = FtpRequest::Kind::List;
    list.directory = ftpDir;
    const FtpResult listing = waiter.request(list);
    if (listing.cancelled)
        return TransmissionOutcome::Stopped;
    writeFileReplacing(programDir + QStringLiteral("dir.lst"), listing.listing);
    if (!listing.ok) {
        showStatusLine(ui, hooks, listing.lastReply());
        return TransmissionOutcome::ListingFailed;
    }

    const QList<ListingEntry> orders = orderFiles(parseListing(listing.listing));
    if (orders.isEmpty()) {
        ui.info(noNewOrdersMessage);
    } else {
        int failures = 0;
        for (const ListingEntry& order : orders) {
            // Upper-case "O-" names are counted but not fetched; a name that could leave the folder never is.
            if (!order.name.startsWith(QLatin1String("o-")) || !isSafeOrderName(order.name))
                continue;
            showStatusLine(ui, hooks, QStringLiteral("GETTING ORDER: ") + order.name);
            for (;;) {
                const Fetched fetched = fetchOne(waiter, ftpDir, programDir, order);
                if (fetched == Fetched::Stopped)
                    return TransmissionOutcome::Stopped;
                if (fetched == Fetched::Yes)
                    break;
                if (++failures >= 3) {
                    ui.info(problemTransmittingMessage);
                    return TransmissionOutcome::Problem;
                }
            }
            FtpRequest remove;
            remove.kind = FtpRequest::Kind::Delete;
            remove.directory = ftpDir;
            remove.remoteName = order.name;
            if (waiter.request(remove).cancelled)
                return TransmissionOutcome::Stopped;
        }
        ui.plain(newOrdersMessage);
    }
    if (hooks.hideDialog)
        hooks.hideDialog();
    ui.beep();
    return TransmissionOutcome::OrdersFetched;
}
