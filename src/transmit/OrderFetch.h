#pragma once

#include "transmit/FtpListing.h"
#include "transmit/TransmissionOutcome.h"

#include <QList>
#include <QString>

class Interaction;
class ReplyWaiter;
class SessionEvents;

// The order files of a listing: every file whose name begins with "O-" in either case, in listing order.
QList<ListingEntry> orderFiles(const QList<ListingEntry>& entries);

// Whether a name from the host may be used as a local file name: no separator, no "..", no control character.
bool isSafeOrderName(const QString& name);

// Where an order called name is kept in folder: under its own name, or, when that is taken, with "_1", "_2", ...
// before its extension, so that no order file is ever replaced.
QString freeOrderPath(const QString& folder, const QString& name);

// Lists the FTP DIR into dir.lst in programDir, fetches every order file whose name begins with "o-" into
// programDir and deletes it on the host once the local copy is complete.
TransmissionOutcome fetchOrders(
    ReplyWaiter& waiter, const QString& ftpDir, const QString& programDir, Interaction& ui, SessionEvents& events);
