#include "session/InstallList.h"

#include <QStringList>

namespace {

bool isLineEnd(QChar c)
{
    return c == u'\n' || c == u'\r';
}

QStringList readFields(const QString& text)
{
    QStringList fields;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        // Skip blanks and empty lines before a field.
        while (i < n && (text[i] == u' ' || text[i] == u'\t' || isLineEnd(text[i])))
            ++i;
        if (i >= n)
            break;
        QString field;
        if (text[i] == u'"') {
            ++i;
            while (i < n && text[i] != u'"' && !isLineEnd(text[i]))
                field += text[i++];
            if (i < n && text[i] == u'"')
                ++i;
            // Anything between the closing quote and the separator is not part of the value.
            while (i < n && text[i] != u',' && !isLineEnd(text[i]))
                ++i;
        } else {
            while (i < n && text[i] != u',' && !isLineEnd(text[i]))
                field += text[i++];
            field = field.trimmed();
        }
        fields << field;
        if (i < n && text[i] == u',') {
            ++i;
            // A comma at the end of a line leaves an empty last field on that line.
            qsizetype j = i;
            while (j < n && (text[j] == u' ' || text[j] == u'\t'))
                ++j;
            if (j >= n || isLineEnd(text[j])) {
                fields << QString();
                i = j;
            }
        }
    }
    return fields;
}

} // namespace

QList<InstallRecord> parseInstallList(const QByteArray& text)
{
    const QStringList fields = readFields(QString::fromUtf8(text));
    QList<InstallRecord> records;
    for (qsizetype i = 0; i + 2 < fields.size(); i += 3)
        records.append({fields[i], fields[i + 1], fields[i + 2]});
    return records;
}
