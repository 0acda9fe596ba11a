#pragma once

#include <QString>
#include <QStringList>

struct AppState;
struct CatalogPaths;
class Database;
class Interaction;

// The tables a file must hold to be taken for a catalogue.
QStringList catalogTables();

// The catalog file in use as a path that does not depend on the working directory.
QString catalogFilePath(const AppState& state);

// Why name cannot name a new catalogue (the text for the user), or empty when it can.
QString catalogNameProblem(const QString& name);

// "New Catalog": asks for a name of up to 32 letters, digits, "-" and "_", creates ct_<name>.mdb from the template with
// its folder tree and makes it the catalogue in use. An existing catalogue of that name is never overwritten.
void newCatalog(AppState& state, Interaction& ui);

// Writes the three folders of paths into the `company profile` row and empties the five addresses on the host, as
// a new catalogue (and the demo on the first start) begins. Throws DatabaseError.
void storeStartingPaths(Database& db, qint64 profileRowid, const CatalogPaths& paths);

// "Open Catalog": lets the user choose a catalog file, makes it the catalogue in use and checks its folders. A file
// that cannot be opened as a catalogue is reported and changes nothing.
void openCatalog(AppState& state, Interaction& ui);

// What "Open Catalog" does once file is chosen. False, with the catalogue in use unchanged, when file cannot be
// opened as a catalogue; the user hears why only when report is set.
bool useCatalogFile(AppState& state, Interaction& ui, const QString& file, bool report);

// The file choice of "Open Catalog" and "Repair Catalog File": the start folder and the filter.
inline const QString catalogFileFilter = QStringLiteral("Catalog Files (ct_*.mdb) (ct*.mdb)");
