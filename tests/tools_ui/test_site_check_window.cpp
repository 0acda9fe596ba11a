/*
 * Checks that the site check window turns a sorted report into one top-level group per problem
 * kind, titled with its count, with one child row per problem. Activating a child row emits
 * subjectActivated with the row's subject, or pageActivated with the folder given to showReport
 * joined to the page when the problem has no subject. Activating a group row emits neither signal.
 * The local helper fills a fixed detail text, so the problems differ only in kind, page, subject
 * and address.
 */
#include "support/QtPrint.h"
#include "tools/ui/SiteCheckWindow.h"

#include <QSignalSpy>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// The address defaults to empty for problems that name no linked file, such as an unreachable page
// or an empty category.
SiteProblem problem(SiteProblemKind kind, const QString& page, SiteSubject subject, const QString& address = {})
{
    SiteProblem p;
    p.kind = kind;
    p.page = page;
    p.address = address;
    p.subject = std::move(subject);
    p.detail = QStringLiteral("what is wrong");
    return p;
}

// One group per kind with its count; a row opens its category or item, or, without one, its page.
TEST(SiteCheckWindow, GroupsRowsAndOpensWhatTheyComeFrom)
{
    SiteCheckReport report;
    report.problems = {
        problem(SiteProblemKind::MissingFile, QStringLiteral("subi2.htm"), {SiteSubject::Item, QStringLiteral("JL-1")},
            QStringLiteral("thumbs/a.jpg")),
        problem(SiteProblemKind::MissingFile, QStringLiteral("index.htm"), {SiteSubject::HomePage, {}},
            QStringLiteral("news.htm")),
        problem(SiteProblemKind::UnreachablePage, QStringLiteral("old.htm"), {}),
        problem(SiteProblemKind::EmptyCategory, {}, {SiteSubject::Category, QStringLiteral("Seasonal")}),
    };
    // The child positions asserted below rely on the order sort leaves: the index.htm problem is
    // child 0 of Missing files and the subi2.htm one is child 1.
    report.sort();
    SiteCheckWindow window;
    QSignalSpy subjects(&window, &SiteCheckWindow::subjectActivated);
    QSignalSpy pages(&window, &SiteCheckWindow::pageActivated);
    // The folder is used only for rows without a subject: "/shop/html/" joined to "old.htm" gives
    // the page path expected at the end.
    window.showReport(report, QStringLiteral("/shop/html/"));
    EXPECT_TRUE(window.isVisible());

    QTreeWidget* list = window.list();
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("Missing files (2)"));
    EXPECT_EQ(list->topLevelItem(1)->text(0), QStringLiteral("Pages no link reaches (1)"));
    EXPECT_EQ(list->topLevelItem(2)->text(0), QStringLiteral("Categories without items or sub-categories (1)"));
    // Column 0 shows the page, and column 2 shows the subject as its kind and name.
    QTreeWidgetItem* thumbnail = list->topLevelItem(0)->child(1);
    EXPECT_EQ(thumbnail->text(0), QStringLiteral("subi2.htm"));
    EXPECT_EQ(thumbnail->text(2), QStringLiteral("Item: JL-1"));

    Q_EMIT list->itemActivated(list->topLevelItem(0), 0); // a group row does nothing
    // Three problem rows are activated: the item row and the category row carry subjects, and the
    // unreachable page has none. That gives two subject signals and one page signal, and the home
    // page row is never activated.
    Q_EMIT list->itemActivated(thumbnail, 0);
    Q_EMIT list->itemActivated(list->topLevelItem(1)->child(0), 0);
    Q_EMIT list->itemActivated(list->topLevelItem(2)->child(0), 0);
    ASSERT_EQ(subjects.size(), 2);
    EXPECT_EQ(subjects[0][0].value<SiteSubject>(), (SiteSubject {SiteSubject::Item, QStringLiteral("JL-1")}));
    EXPECT_EQ(subjects[1][0].value<SiteSubject>(), (SiteSubject {SiteSubject::Category, QStringLiteral("Seasonal")}));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0][0].toString(), QStringLiteral("/shop/html/old.htm"));
}

} // namespace
