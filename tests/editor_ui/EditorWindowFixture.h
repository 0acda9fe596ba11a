#pragma once

#include "app/AppState.h"
#include "app/ui/MainWindow.h"
#include "editor/CatalogEditor.h"
#include "editor/ui/CatalogEditorUi.h"
#include "store/Database.h"
#include "store/Tables.h"
#include "support/QtPrint.h"
#include "support/ScriptedChoosers.h"
#include "support/ScriptedInteraction.h"
#include "support/TestHome.h"
#include "support/UiTestHelpers.h"
#include "support/WindowScriptedInteraction.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

// The main window with the catalogue editor installed on a copy of the demo catalogue, scripted user and choosers.
class EditorWindowTest : public testing::Test
{
protected:
    EditorWindowTest()
    {
        state.programDir = home.path();
        const QString file = home.file(QStringLiteral("ct_test.mdb"));
        if (!QFile::copy(home.file(QStringLiteral("ct_demo.mdb")), file))
            throw std::runtime_error("cannot copy the demo catalogue");
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        state.catalogFileName = file;
        state.catalogDb = Database::open(file);
        state.configDb = Database::open(home.file(QStringLiteral("config.mdb")));
        state.catalogReady = true;
        const QString folder = home.file(QStringLiteral("test/"));
        QDir().mkpath(folder + QStringLiteral("html_www"));
        QDir().mkpath(folder + QStringLiteral("html_loc/images"));
        state.paths.wwwHtmlPath = folder + QStringLiteral("html_www/");
        state.paths.localHtmlPath = folder + QStringLiteral("html_loc/");
        state.paths.localImagePath = folder + QStringLiteral("html_loc/images/");
        state.catalogDb->run(QStringLiteral("UPDATE \"company profile\" SET \"WWW HTML path\" = ?, "
                                            "\"Local HTML path\" = ?, \"Local image path\" = ?"),
            {state.paths.wwwHtmlPath, state.paths.localHtmlPath, state.paths.localImagePath});

        window = std::make_unique<MainWindow>(state);
        ui.window = window.get();
        window->setInteraction(&ui);
        window->setShipClassList({" 1", " 2", " 3", " 4", " 5", " 6", " 7", " 8", " 9", " 10"});
        window->setImageChooser(&images);
        editor = &installCatalogEditor(*window, state, colors);
    }

    Database& db() { return *state.catalogDb; }
    CatalogTree& tree() { return editor->tree(); }
    template <typename T> T* child(const QString& name) const
    {
        T* found = window->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    void selectRow(const QString& text)
    {
        const int row = tree().findText(text);
        ASSERT_GE(row, 0) << text.toStdString();
        tree().selectRow(row);
    }

    TestHome home;
    AppState state;
    WindowScriptedInteraction ui;
    ScriptedImageChooser images;
    ScriptedColorChooser colors;
    std::unique_ptr<MainWindow> window;
    CatalogEditor* editor = nullptr;
};
