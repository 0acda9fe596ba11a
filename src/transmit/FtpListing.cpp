#include "transmit/FtpListing.h"

#include <QRegularExpression>

namespace {

// type and permissions, links, owner and group (lazily, so numeric owners work), size, a date of three fields
// (month name in any language, day, time or year), one blank, the name.
const QRegularExpression& unixLine()
{
    static const QRegularExpression re(
        QStringLiteral(
            R"(^([-dlcbpsDL])\S{9,10}\s+\d+\s+(?:.+?\s+)?(\d+)\s+\S+\s+\d{1,2}\.?\s+(?:\d{1,2}:\d{2}|\d{4})\s(.*)$)"),
        QRegularExpression::DotMatchesEverythingOption); // a name may hold any byte, a CR too
    return re;
}

const QRegularExpression& dosLine()
{
    static const QRegularExpression re(
        QStringLiteral(R"(^\d{1,2}-\d{1,2}-\d{2,4}\s+\d{1,2}:\d{2}(?:\s*[AaPp][Mm])?\s+(<DIR>|\d+)\s+(.*)$)"),
        QRegularExpression::DotMatchesEverythingOption);
    return re;
}

} // namespace

std::optional<ListingEntry> parseListingLine(const QString& line)
{
    ListingEntry entry;
    if (const QRegularExpressionMatch m = unixLine().match(line); m.hasMatch()) {
        const QChar type = m.captured(1).at(0).toLower();
        entry.directory = type == u'd';
        entry.size = m.captured(2).toLongLong();
        entry.name = m.captured(3);
        if (type == u'l') {
            const qsizetype arrow = entry.name.indexOf(QLatin1String(" -> "));
            if (arrow >= 0)
                entry.name.truncate(arrow);
        }
    } else if (const QRegularExpressionMatch d = dosLine().match(line); d.hasMatch()) {
        entry.directory = d.captured(1) == QLatin1String("<DIR>");
        if (!entry.directory)
            entry.size = d.captured(1).toLongLong();
        entry.name = d.captured(2);
    } else {
        return std::nullopt;
    }
    if (entry.name.isEmpty())
        return std::nullopt;
    return entry;
}

QList<ListingEntry> parseListing(const QByteArray& raw)
{
    QList<ListingEntry> entries;
    for (QByteArray line : raw.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        // Latin-1 maps every byte to one character and back, so the name's own bytes survive the parse.
        if (std::optional<ListingEntry> entry = parseListingLine(QString::fromLatin1(line))) {
            entry->rawName = entry->name.toLatin1();
            entry->name = QString::fromUtf8(entry->rawName);
            entries << *entry;
        }
    }
    return entries;
}
