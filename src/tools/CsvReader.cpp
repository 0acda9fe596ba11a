/*
 * Parses a whole CSV buffer with libcsv callbacks. onField gathers the fields in ParseState;
 * onRecord makes each finished record either the header or a numbered record of the CsvTable.
 * readCsv strips a UTF-8 byte-order mark, picks the delimiter from the first line, parses
 * strictly, and reports a parse failure or a missing header as error text.
 */
#include "tools/CsvReader.h"

#include "store/RegularFile.h"

#include <csv.h>

namespace {

struct ParseState
{
    CsvTable* table;
    QList<CsvField> fields;
    // Counts every record the parser reports, including dropped ones, so the stored row numbers
    // follow the file.
    int recordsSeen = 0;
};

void onField(void* data, size_t size, void* context)
{
    auto* state = static_cast<ParseState*>(context);
    // Under CSV_EMPTY_IS_NULL an unquoted empty field arrives as a null pointer and is kept as
    // nullopt, while a quoted "" arrives as empty text.
    if (!data)
        state->fields.append(std::nullopt);
    else
        state->fields.append(QString::fromUtf8(static_cast<const char*>(data), qsizetype(size)));
}

void onRecord(int, void* context)
{
    auto* state = static_cast<ParseState*>(context);
    ++state->recordsSeen;
    QList<CsvField> fields = std::exchange(state->fields, {});
    // A blank line between records is no record.
    if (fields.size() == 1 && !fields.first())
        return;
    // Only record 1 can become the header. If it was dropped as blank, no header is ever set, and
    // readCsv reports that.
    if (state->table->header.isEmpty() && state->recordsSeen == 1) {
        for (const CsvField& f : fields)
            state->table->header.append(f.value_or(QString()));
        return;
    }
    state->table->records.append({state->recordsSeen, std::move(fields)});
}

// Leading and trailing blanks are part of a field.
int noSpace(unsigned char)
{
    return 0;
}

} // namespace

char findDelimiter(const QByteArray& bytes)
{
    int counts[3] = {0, 0, 0};
    const char candidates[3] = {',', ';', '\t'};
    bool quoted = false;
    for (const char c : bytes) {
        // Quote toggling keeps delimiters and line breaks inside quotes from counting. The first
        // unquoted line break ends the scan.
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '\n' || c == '\r'))
            break;
        else if (!quoted)
            for (int i = 0; i < 3; ++i)
                counts[i] += c == candidates[i];
    }
    int best = 0;
    for (int i = 1; i < 3; ++i)
        if (counts[i] > counts[best])
            best = i;
    return candidates[best];
}

std::optional<CsvTable> readCsv(const QByteArray& input, QString* error)
{
    QByteArray bytes = input;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    CsvTable table;
    table.delimiter = findDelimiter(bytes);

    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_EMPTY_IS_NULL) != 0) {
        *error = QStringLiteral("Out of memory");
        return std::nullopt;
    }
    csv_set_delim(&parser, static_cast<unsigned char>(table.delimiter));
    csv_set_space_func(&parser, noSpace);
    ParseState state {&table, {}, 0};
    const size_t parsed = csv_parse(&parser, bytes.constData(), size_t(bytes.size()), onField, onRecord, &state);
    // A short parse and a failing csv_fini, which ends the last record, both count as failure.
    const bool ok = parsed == size_t(bytes.size()) && csv_fini(&parser, onField, onRecord, &state) == 0;
    if (!ok) {
        *error = QStringLiteral("The file is no readable CSV file (%1 after record %2).")
                     .arg(QString::fromUtf8(csv_strerror(csv_error(&parser))))
                     .arg(state.recordsSeen);
    }
    csv_free(&parser);
    if (!ok)
        return std::nullopt;
    if (table.header.isEmpty()) {
        *error = QStringLiteral("The file has no header row.");
        return std::nullopt;
    }
    return table;
}

std::optional<CsvTable> readCsvFile(const QString& path, QString* error)
{
    const std::optional<QByteArray> bytes = readRegularFile(path, maxCsvBytes);
    if (!bytes) {
        *error = QStringLiteral("Cannot read the file ") + path;
        return std::nullopt;
    }
    return readCsv(*bytes, error);
}
