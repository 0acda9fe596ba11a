#pragma once

#include "editor/CatalogEditor.h"
#include "session/AppState.h"
#include "store/Database.h"
#include "store/Tables.h"
#include "support/OpenCatalog.h"
#include "support/QtPrint.h"
#include "support/ScriptedChoosers.h"
#include "support/ScriptedInteraction.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QQueue>
#include <gtest/gtest.h>
#include <type_traits>

// Replaces a scripted queue's answers.
template <typename T> void setAnswers(QQueue<T>& queue, std::type_identity_t<std::initializer_list<T>> answers)
{
    queue.clear();
    for (const T& answer : answers)
        queue.enqueue(answer);
}

// A program directory with one open catalogue (an empty one copied from the template, or the demo), valid paths,
// and the catalogue editor's logic on a scripted user. Showing a dialog or a page is logged into ui.log as
// "show: category", "show: item", "show: preview <file name>", "page: N"; a test may act inside a dialog's
// modal run through onCategoryShown / onItemShown.
class EditorTest : public ::testing::Test
{
protected:
    explicit EditorTest(const QString& source = QStringLiteral("template.mdb"))
    {
        openCatalogCopy(home, state, source);
        useTestPaths(home, state);
        setProfile({{QStringLiteral("Local HTML path"), state.paths.localHtmlPath},
            {QStringLiteral("Local image path"), state.paths.localImagePath}});

        ui.recordPageSwitches(state);
        editor = std::make_unique<CatalogEditor>(SessionContext {state, ui, state.events}, images, colors);
        // The editors' windows, as log lines in order with the messages.
        SessionEvents* events = &state.events;
        QObject::connect(events, &SessionEvents::categoryEditorOpened, [this] {
            ui.log << QStringLiteral("show: category");
            if (onCategoryShown)
                onCategoryShown();
        });
        QObject::connect(events, &SessionEvents::itemEditorOpened, [this] {
            ui.log << QStringLiteral("show: item");
            if (onItemShown)
                onItemShown();
        });
        QObject::connect(
            events, &SessionEvents::categoryEditorClosed, [this] { ui.log << QStringLiteral("hide: category"); });
        QObject::connect(events, &SessionEvents::itemEditorClosed, [this] { ui.log << QStringLiteral("hide: item"); });
        QObject::connect(events, &SessionEvents::pageReadyToPreview, [this](const QUrl& page) {
            ui.log << QStringLiteral("show: preview ") + page.fileName();
            shownPages << page;
            QFile shown(page.toLocalFile());
            shownContents << (shown.open(QIODevice::ReadOnly) ? shown.readAll() : QByteArray());
        });
        editor->itemEditor().now = [] { return QDateTime(QDate(2024, 3, 9), QTime(14, 5, 7)); };
    }

    Database& db() { return *state.catalogDb; }
    CatalogTree& tree() { return editor->tree(); }
    CategoryEditor& categories() { return editor->categoryEditor(); }
    ItemEditor& items() { return editor->itemEditor(); }
    TreeCommands& commands() { return editor->commands(); }

    qint64 addCategory(const QString& name, const QString& parent, QVariantMap values = {})
    {
        values.insert(QStringLiteral("category name"), name);
        values.insert(QStringLiteral("parent category"), parent);
        return addRow(db(), QStringLiteral("Categories"), values);
    }
    qint64 addItem(const QString& number, const QString& category, const QString& name = QStringLiteral("Thing"),
        QVariantMap values = {})
    {
        values.insert(QStringLiteral("item number"), number);
        values.insert(QStringLiteral("category"), category);
        values.insert(QStringLiteral("item name"), name);
        return addRow(db(), QStringLiteral("Items"), values);
    }
    void setProfile(const QVariantMap& values)
    {
        const QList<Record> rows = rowsInStoredOrder(db(), QStringLiteral("company profile"));
        saveRow(db(), QStringLiteral("company profile"), rows.first().rowid, values);
    }
    QList<Record> categoriesNamed(const QString& name)
    {
        return rowsWithKey(db(), QStringLiteral("Categories"), QStringLiteral("category name"), name);
    }
    QList<Record> itemsNumbered(const QString& number)
    {
        return rowsWithKey(db(), QStringLiteral("Items"), QStringLiteral("item number"), number);
    }

    // The tree as "level text" lines, items marked with a "*".
    QStringList treeRows()
    {
        QStringList rows;
        for (int i = 0; i < tree().rowCount(); ++i)
            rows << QStringLiteral("%1 %2%3").arg(tree().level(i)).arg(tree().text(i), tree().isLeaf(i) ? "*" : "");
        return rows;
    }
    void refresh() { editor->refreshTree(false); }
    // Rebuilds and selects the first row showing text.
    void select(const QString& text)
    {
        const int row = tree().findText(text);
        ASSERT_GE(row, 0) << text.toStdString();
        tree().selectRow(row);
    }

    TestHome home;
    AppState state;
    ScriptedInteraction ui;
    ScriptedImageChooser images;
    ScriptedColorChooser colors;
    std::unique_ptr<CatalogEditor> editor;
    std::function<void()> onCategoryShown;
    std::function<void()> onItemShown;
    QList<QUrl> shownPages;
    QList<QByteArray> shownContents; // each shown page as it was while the window showed it
};

// The same on a copy of the demo catalogue.
class DemoEditorTest : public EditorTest
{
protected:
    DemoEditorTest()
        : EditorTest(QStringLiteral("ct_demo.mdb"))
    { }
};
