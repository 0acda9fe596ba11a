#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One record of the install list: copy source to base + destination, base chosen by selector.
struct InstallRecord
{
    QString source;
    QString destination;
    QString baseSelector; // "appdir": the program directory; anything else: the demo catalogue's folder

    bool operator==(const InstallRecord&) const = default;
};

// Reads records of three fields separated by commas or line ends. A quoted field loses its quotes; an unquoted
// one loses the blanks around it. Blank lines hold no field. A quote left open ends at its line's end, so one
// bad record cannot swallow the rest; a last record with fewer than three fields is dropped.
QList<InstallRecord> parseInstallList(const QByteArray& text);
