#pragma once

#include "session/AppState.h"
#include "settings/PageSwitch.h"
#include "store/Database.h"
#include "store/Tables.h"
#include "support/OpenCatalog.h"
#include "support/ScriptedInteraction.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

// A program directory with one open catalogue, copied from a shipped catalog file, with valid paths.
struct CatalogueFixture
{
    TestHome home;
    AppState state;
    ScriptedInteraction ui;

    explicit CatalogueFixture(const QString& source = QStringLiteral("template.mdb"))
    {
        state.programDir = home.path();
        ui.recordPageSwitches(state);
        openCatalogCopy(home, state, source, ConfigDb::NoConfig);
        useTestPaths(home, state);
    }

    Database& db() { return *state.catalogDb; }
    Record profile() { return rowsInStoredOrder(db(), QStringLiteral("company profile")).value(0); }

    // Root ignores the file mode, so the connection itself is made read-only as well.
    void makeCatalogReadOnly()
    {
        const QString file = state.catalogFileName;
        state.catalogDb.reset();
        QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        state.catalogDb = Database::open(file);
        state.catalogDb->run(QStringLiteral("PRAGMA query_only = ON"));
    }

    void removeCompanyProfile() { db().run(QStringLiteral("DELETE FROM \"company profile\"")); }
};

inline void queuePrompts(ScriptedInteraction& ui, std::initializer_list<std::optional<QString>> answers)
{
    for (const std::optional<QString>& answer : answers)
        ui.promptAnswers.enqueue(answer);
}

// Stands in for the settings tabs: a switch made by the program comes back to the page switch, as the tabs'
// currentChanged does, and each page's loading is logged as "load N".
class TabsInteraction : public ScriptedInteraction
{
public:
    TabsInteraction(PageSwitch& pages, AppState& state)
    {
        QObject::connect(
            &state.events, &SessionEvents::settingsPageRequested, &m_tabs, [this, &pages, &state](int page) {
                log << QStringLiteral("page: %1").arg(page);
                if (page != pages.currentPage())
                    pages.pageChosen(state, *this, page);
            });
    }

private:
    QObject m_tabs;
};
