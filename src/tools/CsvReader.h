#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// One field of a CSV record: its text, or nothing for an empty field written without quotes (so "" and an empty
// field stay apart, which the catalogue's own format uses for an empty text and a null).
using CsvField = std::optional<QString>;

struct CsvRecord
{
    int row = 0; // the record's number in the file, the header being row 1
    QList<CsvField> fields;
};

// A CSV file read whole: RFC 4180 quoting (delimiters, quotes and line breaks inside quotes), UTF-8 with or
// without a byte-order mark, and the delimiter (comma, semicolon or tab) found from the header row.
struct CsvTable
{
    char delimiter = ',';
    QList<QString> header;
    QList<CsvRecord> records;
};

// The largest file read: far beyond any shop's list, short of exhausting memory.
inline constexpr qint64 maxCsvBytes = qint64(1) << 30;

// Nothing and an error text when the bytes are not a readable CSV file.
std::optional<CsvTable> readCsv(const QByteArray& bytes, QString* error);
std::optional<CsvTable> readCsvFile(const QString& path, QString* error);

// The delimiter the header row uses most outside quotes; a comma when none appears.
char findDelimiter(const QByteArray& bytes);
