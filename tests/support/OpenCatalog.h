#pragma once

#include "session/AppState.h"
#include "store/Database.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <stdexcept>

// A program directory with a catalogue open, as the program holds one: a writable copy of one of the home's
// catalog files (template.mdb, ct_demo.mdb) as ct_test.mdb, open and ready, with config.mdb open unless
// NoConfig. Throws when the copy cannot be made.
enum class ConfigDb { Open, NoConfig };
inline void openCatalogCopy(
    const TestHome& home, AppState& state, const QString& source, ConfigDb config = ConfigDb::Open)
{
    state.programDir = home.path();
    const QString file = home.file(QStringLiteral("ct_test.mdb"));
    QFile::remove(file);
    if (!QFile::copy(home.file(source), file))
        throw std::runtime_error("cannot copy the catalog file " + source.toStdString());
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    state.catalogFileName = file;
    state.catalogDb = Database::open(file);
    if (config == ConfigDb::Open)
        state.configDb = Database::open(home.file(QStringLiteral("config.mdb")));
    state.catalogReady = true;
}

// Valid paths for the open catalogue, made below the home: test/html_www/, test/html_loc/ and
// test/html_loc/images/ with its thumbs folder.
inline void useTestPaths(const TestHome& home, AppState& state)
{
    for (const char* folder : {"test/html_www/", "test/html_loc/images/thumbs/"})
        QDir().mkpath(home.file(QLatin1String(folder)));
    state.paths.wwwHtmlPath = home.file(QStringLiteral("test/html_www/"));
    state.paths.localHtmlPath = home.file(QStringLiteral("test/html_loc/"));
    state.paths.localImagePath = home.file(QStringLiteral("test/html_loc/images/"));
}
