/*
 * Fixture for item-import tests on a catalogue copy: import() writes the given bytes to
 * lists/items.csv below the home and imports that file, and itemRows() and item() read back what
 * landed in the Items table.
 */
#pragma once

#include "settings/SettingsFixture.h"
#include "support/TestFiles.h"
#include "tools/ItemImport.h"

// An open catalogue (the template or the demo) and a folder for item lists.
struct ImportTest : public ::testing::Test
{
    CatalogueFixture fixture;

    // A test can pass ct_demo.mdb to start from the demo catalogue instead of the template.
    explicit ImportTest(const QString& source = QStringLiteral("template.mdb"))
        : fixture(source)
    { }

    Database& db() { return fixture.db(); }
    QString file(const QString& name) { return fixture.home.file(QStringLiteral("lists/") + name); }

    ImportReport import(const QByteArray& csv, ImportOptions options = {})
    {
        const QString path = file(QStringLiteral("items.csv"));
        // Each call overwrites the same file, so only the latest bytes are imported.
        writeBytes(path, csv);
        return importItems(fixture.state, fixture.ui, path, options);
    }

    void addCategory(const QString& name, const QString& parent = QStringLiteral("NONE"))
    {
        addRow(db(), QStringLiteral("Categories"),
            {{QStringLiteral("category name"), name}, {QStringLiteral("parent category"), parent}});
    }

    // Every Items row in stored order as the engine quotes its values, so types and nulls show.
    QStringList itemRows()
    {
        QStringList quoted;
        for (const QString& c : db().columnsOf(QStringLiteral("Items")))
            quoted << QStringLiteral("quote(%1)").arg(quoteIdentifier(c));
        QStringList rows;
        // quote() has the SQL engine print strings in quotes, numbers bare and a null as NULL; the
        // columns are joined with '|' into one text per row, in rowid order.
        QSqlQuery q = db().run(QStringLiteral("SELECT ") + quoted.join(QStringLiteral("||'|'||"))
            + QStringLiteral(" FROM Items ORDER BY rowid"));
        while (q.next())
            rows << q.value(0).toString();
        return rows;
    }

    Record item(const QString& number)
    {
        // An item number that no row has gives an empty Record.
        return firstRowWhere(db(), QStringLiteral("Items"), QStringLiteral("item number"), number).value_or(Record {});
    }
};
