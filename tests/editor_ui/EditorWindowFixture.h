/*
 * Test fixture that opens a copy of the demo catalogue, creates HTML and image folders under the
 * test home, and builds the main window with the catalogue editor installed on it. The three paths
 * are written both to the state and to the catalogue's company profile. A scripted interaction,
 * image chooser and colour chooser answer for the user, so tests queue their answers and then read
 * ui.log. ModelContract watches the tree view's model, and TearDown fails the test if it recorded
 * any failures.
 */
#pragma once

#include "app/ui/CatalogEditorUi.h"
#include "app/ui/MainWindow.h"
#include "editor/CatalogEditor.h"
#include "editor/ui/CatalogTreeModel.h"
#include "editor/ui/CatalogTreeView.h"
#include "session/AppState.h"
#include "store/Database.h"
#include "store/Tables.h"
#include "support/ModelContract.h"
#include "support/OpenCatalog.h"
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
        openCatalogCopy(home, state, QStringLiteral("ct_demo.mdb"));
        const QString folder = home.file(QStringLiteral("test/"));
        // mkpath creates the missing parent folders too, so html_loc/images brings html_loc with
        // it.
        QDir().mkpath(folder + QStringLiteral("html_www"));
        QDir().mkpath(folder + QStringLiteral("html_loc/images"));
        // Each path ends in a slash, and the same three values are written to the company profile
        // below so that the catalogue and the state agree.
        state.paths.wwwHtmlPath = folder + QStringLiteral("html_www/");
        state.paths.localHtmlPath = folder + QStringLiteral("html_loc/");
        state.paths.localImagePath = folder + QStringLiteral("html_loc/images/");
        state.catalogDb->run(QStringLiteral("UPDATE \"company profile\" SET \"WWW HTML path\" = ?, "
                                            "\"Local HTML path\" = ?, \"Local image path\" = ?"),
            {state.paths.wwwHtmlPath, state.paths.localHtmlPath, state.paths.localImagePath});

        window = std::make_unique<MainWindow>(state);
        ui.attach(*window, state);
        window->setInteraction(&ui);
        // The item dialog's ship class combo is later expected to hold these ten entries.
        window->setShipClassList({" 1", " 2", " 3", " 4", " 5", " 6", " 7", " 8", " 9", " 10"});
        window->setImageChooser(&images);
        editor = &installCatalogEditor(*window, state, colors);
        // If the tree widget is not a CatalogTreeView, the cast yields null and no model is
        // watched.
        if (auto* view = qobject_cast<CatalogTreeView*>(window->catalogTree()))
            models.watch(view->treeModel());
    }

    // TearDown runs before the members are destroyed, so the model failures are still there to be
    // read.
    void TearDown() override { EXPECT_EQ(models.failures(), QStringList()); }

    Database& db() { return *state.catalogDb; }
    CatalogTree& tree() { return editor->tree(); }
    template <typename T> T* child(const QString& name) const
    {
        // A missing child records a failure but still returns null to the caller.
        T* found = window->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    void selectRow(const QString& text)
    {
        // findText gives a negative row when no row has the text; the assertion then returns
        // before selectRow is called.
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
    ModelContract models; // after the window: stops watching before the models go
};
