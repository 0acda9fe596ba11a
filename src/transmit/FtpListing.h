#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// One line of a directory listing as servers send it for LIST.
struct ListingEntry
{
    QString name;
    QByteArray rawName; // the name's bytes as the host sent them (a name need not be UTF-8)
    qint64 size = -1; // -1 when the line gives none
    bool directory = false;
};

// Reads the name field of a Unix-style line ("-rw-r--r--   1 owner group  1234 Dec 13 18:12 name with blanks",
// whatever the column widths, numeric owners or a missing group) or of a DOS-style line
// ("12-13-23  06:12PM       1234 name"). Nothing for lines of another shape ("total 12", blank lines).
std::optional<ListingEntry> parseListingLine(const QString& line);

// Every entry of a raw listing, lines ending in "\r\n" or "\n"; names are taken as UTF-8 (bytes that are not
// become U+FFFD in the name and stay as they were in the raw name).
QList<ListingEntry> parseListing(const QByteArray& raw);
