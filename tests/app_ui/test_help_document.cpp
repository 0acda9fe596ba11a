/*
 * Checks the shipped help document against the running program. The main window's Help Contents
 * command must open the viewer at the top, and Escape must close it. Every contents link must have
 * a matching anchor. Every emphasised command name must be a caption the menus or toolbar really
 * carry. The two file tests read the shipped VENDRA.HLP through shippedHelp and scan its markup
 * with regular expressions.
 */
#include "app/CommandTable.h"
#include "app/ui/HelpWindow.h"
#include "app/ui/MainWindow.h"
#include "session/AppState.h"
#include "support/ScriptedInteraction.h"
#include "support/TestHome.h"

#include <QAction>
#include <QFile>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QString shippedHelp()
{
    // The help is read from the shipped data directory rather than from a test home. The tests
    // therefore follow the document the program really ships.
    QFile file(shippedDataDir() + QStringLiteral("/VENDRA.HLP"));
    // A failed open is reported with the file name but does not end the test. readAll on the
    // unopened file then gives an empty text, which makes the callers' checks fail.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return QString::fromUtf8(file.readAll());
}

void collectCaptions(const std::vector<MenuEntry>& entries, QSet<QString>& captions)
{
    // Walks the menu tree depth first so submenu captions count too. The recursion stops at
    // entries whose own list of entries is empty.
    for (const MenuEntry& entry : entries) {
        captions << entry.caption;
        collectCaptions(entry.entries, captions);
    }
}

TEST(HelpDocument, OpensAtItsContentsFromTheMainWindow)
{
    TestHome home;
    AppState state;
    state.programDir = home.path();
    MainWindow window(state);
    ScriptedInteraction ui;
    window.setInteraction(&ui);
    window.findChild<QAction*>(CommandId::helpContents)->trigger();
    auto* viewer = window.findChild<HelpWindow*>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->documentTitle(), QStringLiteral("VENDRA Help"));
    // A scroll value of 0 means the viewer opened at the document's start, where the contents list
    // is.
    EXPECT_EQ(viewer->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(viewer->toPlainText().startsWith(QStringLiteral("VENDRA Help")));
    EXPECT_TRUE(viewer->toPlainText().contains(QStringLiteral("Contents")));

    // Escape closes it, as it closes a dialog.
    ASSERT_TRUE(QTest::qWaitForWindowActive(viewer));
    QTest::keyClick(viewer, Qt::Key_Escape);
    EXPECT_FALSE(viewer->isVisible());
}

TEST(HelpDocument, EveryContentsLinkHasItsSection)
{
    const QString help = shippedHelp();
    // Only anchors of lowercase letters inside list links count. For example, <li><a
    // href="#shipping"> captures shipping, and id="shipping" must then appear somewhere in the
    // file.
    const QRegularExpression link(QStringLiteral("<li><a href=\"#([a-z]+)\">"));
    int links = 0;
    for (const QRegularExpressionMatch& m : link.globalMatch(help)) {
        ++links;
        EXPECT_TRUE(help.contains(QStringLiteral("id=\"") + m.captured(1) + QLatin1Char('"')))
            << m.captured(1).toStdString();
    }
    // Without this check, a pattern that matched nothing would pass the loop with no checks run.
    EXPECT_GT(links, 0);
}

// The commands the help tells the user to choose are the program's own: every emphasised name is a menu entry or a
// button caption, so a renamed or removed command shows here.
TEST(HelpDocument, NamesOnlyCommandsTheProgramHas)
{
    // Button captions that are not in the menu table are seeded here by hand. The menu captions
    // are added to them below.
    QSet<QString> captions {QStringLiteral("VIEW"), QStringLiteral("VIEW PAGE"), QStringLiteral("SAVE CATEGORY"),
        QStringLiteral("UPDATE"), QStringLiteral("SAVE PAGE"), QStringLiteral("SAVE SCHEME"), QStringLiteral("STOP")};
    for (const Menu& menu : menuBarMenus())
        collectCaptions(menu.entries, captions);
    const QString help = shippedHelp();
    const QRegularExpression named(QStringLiteral("<strong>([^<]+)</strong>"));
    for (const QRegularExpressionMatch& m : named.globalMatch(help)) {
        // Contents is emphasised in the help but is not a command, so it is exempt from the
        // caption check.
        if (m.captured(1) == QLatin1String("Contents"))
            continue;
        EXPECT_TRUE(captions.contains(m.captured(1))) << m.captured(1).toStdString();
    }
    EXPECT_FALSE(help.contains(QStringLiteral("saved the moment")));
}

} // namespace
