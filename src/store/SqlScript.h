#pragma once

#include <QString>
#include <QStringList>

// Splits SQL text into statements: a statement ends with a line that ends in ";"; comment lines before a
// statement are dropped. Header-only, so the build tool that makes the shipped databases uses the same split.
inline QStringList splitSqlStatements(const QString& sqlText)
{
    QStringList statements;
    QString current;
    for (const QString& line : sqlText.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1String("--")) && current.trimmed().isEmpty())
            continue;
        current += line + QLatin1Char('\n');
        if (trimmed.endsWith(QLatin1Char(';'))) {
            statements << current.trimmed();
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}
