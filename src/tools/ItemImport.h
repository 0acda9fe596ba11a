#pragma once

#include "tools/ItemColumnSets.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct AppState;
class Interaction;

struct ImportOptions
{
    bool dryRun = false; // check every row and report, change nothing
    bool createCategories = false; // a missing category (with its path) is created rather than refused
    bool replace = false; // a row whose item number is stored replaces that item (else it is refused)
    bool fetchImages = false; // images given as http(s) addresses are downloaded
    QString imagesFrom; // a folder where bare image names are looked up and copied from
};

struct RefusedRow
{
    int fileRow = 0;
    QString reason;
};

// What an import did, or what a dry run would do.
struct ImportReport
{
    bool dryRun = false;
    std::optional<ColumnSet> columnSet;
    QStringList ignoredColumns;
    int rowsRead = 0;
    QList<int> addedRows;
    QList<int> replacedRows; // rows whose item number is stored already
    QList<RefusedRow> refused;
    QStringList createdCategories;
    QStringList imageNotes;
    QString failure; // the file could not be read or the catalogue not written; nothing changed
    bool imported = false; // the rows were written

    bool ok() const { return failure.isEmpty() && refused.isEmpty(); }
    // The report as lines of text, for the command line and the window.
    QString text() const;
};

// Reads an item list and writes its rows into the open catalogue through the item editor's checks, all of them or
// none: any refused row (or a failure) leaves the catalog file as it was. A dry run changes nothing at all. Questions
// (copying pictures into the image folder) go to ui; the editors' own messages are collected into the report.
ImportReport importItems(AppState& state, Interaction& ui, const QString& csvPath, const ImportOptions& options);

// The question asked before pictures from other folders are copied into the image folder.
inline const QString imageCopyQuestion
    = QStringLiteral("Use of this image requires copying to image dir, Proceed with Copy ?");
