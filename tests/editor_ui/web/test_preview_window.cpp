/*
 * Tests the preview window both on its own and when it is opened from the category editor. The
 * first two tests drive a PreviewWindow directly. Each writes a local HTML file, loads it into the
 * window's web view, waits on the view's loadFinished signal through the loaded helper, and then
 * checks the page title or that Escape hides the window. The fixture test runs the editor's
 * modifyCategory command instead. A scripted answer clicks VIEW in the modal dialog, and a nested
 * answer inspects the preview that opens and leaves it through the first menu's Exit action before
 * the outer answer clicks EXIT.
 */
#include "../EditorWindowFixture.h"
#include "editor/ui/PreviewWindow.h"
#include "support/TestFiles.h"

#include <QAction>
#include <QFile>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

namespace {

// Waits for the view's page to finish loading; false when it failed or took too long.
bool loaded(QSignalSpy& spy)
{
    // A spy created before load() may already hold the signal by the time this runs, so the helper
    // waits only when nothing has been recorded yet, and gives up after 30000 ms.
    if (spy.isEmpty() && !spy.wait(30000))
        return false;
    // loadFinished carries one bool that is true on success. Only the last emission counts, so a
    // failed load followed by a good one reads as loaded.
    return spy.last().value(0).toBool();
}

// Triggers every action titled Exit in the first menu of the window's menu bar, so the window
// needs a menu bar with at least one menu.
void exitByMenu(QWidget* window)
{
    for (QAction* action : window->findChild<QMenuBar*>()->actions().first()->menu()->actions()) {
        if (action->text() == QLatin1String("Exit"))
            action->trigger();
    }
}

// Loads one path twice with different content in between, so the second title shows the window did
// not keep the first copy.
TEST(PreviewWindow, ShowsALocalPageAgainAfterItChanged)
{
    TestHome home(TestHome::Empty);
    const QString page = home.file(QStringLiteral("temp.htm"));
    ASSERT_TRUE(writeBytes(page, "<HTML><HEAD><TITLE>First</TITLE></HEAD><BODY>one</BODY></HTML>"));
    PreviewWindow window;
    // A fresh window already carries the fixed title Preview Page before anything is loaded.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Preview Page"));
    {
        // Each spy lives in its own scope, so the second load is judged by a spy that has recorded
        // only its own loadFinished.
        QSignalSpy spy(window.view(), &QWebEngineView::loadFinished);
        window.load(QUrl::fromLocalFile(page));
        ASSERT_TRUE(loaded(spy));
        EXPECT_EQ(window.view()->title(), QStringLiteral("First"));
    }
    // The next preview writes the same file: the window must read it anew.
    ASSERT_TRUE(writeBytes(page, "<HTML><HEAD><TITLE>Second</TITLE></HEAD><BODY>two</BODY></HTML>"));
    QSignalSpy spy(window.view(), &QWebEngineView::loadFinished);
    window.load(QUrl::fromLocalFile(page));
    ASSERT_TRUE(loaded(spy));
    EXPECT_EQ(window.view()->title(), QStringLiteral("Second"));
}

// The autofocus input pulls keyboard focus into the page content, so Escape has to work while the
// web content, not the window, holds the keys.
TEST(PreviewWindow, EscapeClosesItWhileThePageHasTheKeys)
{
    TestHome home(TestHome::Empty);
    const QString page = home.file(QStringLiteral("temp.htm"));
    ASSERT_TRUE(writeBytes(page, "<HTML><BODY><INPUT autofocus></BODY></HTML>"));
    PreviewWindow window;
    QSignalSpy spy(window.view(), &QWebEngineView::loadFinished);
    window.load(QUrl::fromLocalFile(page));
    window.show();
    // The window has to be active before keys are sent, or the click may find no focused widget.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_TRUE(loaded(spy));
    window.view()->setFocus();
    // QWebEngineView passes keyboard input to a focus proxy child when it has one, so the key goes
    // there and otherwise to the view itself.
    QWidget* keys = window.view()->focusProxy() ? window.view()->focusProxy() : window.view();
    QTest::keyClick(keys, Qt::Key_Escape);
    // Only hiding is checked, since the window object still lives on the stack.
    EXPECT_FALSE(window.isVisible());
}

// Points every category row at cat1.sty under the test home (the UPDATE has no WHERE clause), so
// the category page written for the preview has a style sheet to read.
class PreviewFromTheEditors : public EditorWindowTest
{
protected:
    PreviewFromTheEditors()
    {
        db().run(QStringLiteral("UPDATE \"Categories\" SET \"cat style sheet\" = ?"),
            {home.file(QStringLiteral("install/styles/cats/cat1.sty"))});
    }
};

TEST_F(PreviewFromTheEditors, TheCategoryEditorsViewShowsTheScratchPageUntilExitThenRemovesIt)
{
    // Refreshing the tree makes the Candles row present for selectRow to pick.
    editor->refreshTree(false);
    selectRow(QStringLiteral("Candles"));
    QString previewTitle;
    QString pageTitle;
    bool pageLoaded = false;
    QByteArray page;
    // Answers are registered before the command runs because the dialog is modal. The outer answer
    // runs inside runCommand and queues the nested answer for the preview that VIEW opens.
    answerNextModal([&](QWidget* dialog) {
        answerNextModal([&](QWidget* preview) {
            previewTitle = preview->windowTitle();
            auto* view = preview->findChild<QWebEngineView*>();
            QSignalSpy spy(view, &QWebEngineView::loadFinished);
            pageLoaded = loaded(spy);
            pageTitle = view->title();
            // The scratch page is read from the local HTML folder while the preview is still open,
            // because leaving the preview removes the file, as the final check confirms.
            page = readBytes(state.paths.localHtmlPath + QStringLiteral("temp.htm"));
            exitByMenu(preview);
        });
        // The nested answer handles the preview this click opens, so the preview has already been
        // left when the EXIT loop below runs.
        for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
            if (b->text() == QLatin1String("VIEW"))
                b->click();
        }
        for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
            if (b->text() == QLatin1String("EXIT"))
                b->click();
        }
    });
    window->runCommand(QStringLiteral("modifyCategory"));
    EXPECT_EQ(previewTitle, QStringLiteral("Preview Page"));
    EXPECT_TRUE(pageLoaded);
    EXPECT_FALSE(pageTitle.isEmpty());
    // The text comes from the Candles category in the fixture's catalogue, and the whole page is
    // printed if the check fails.
    EXPECT_TRUE(page.contains("Every candle is poured by hand")) << page.toStdString();
    EXPECT_FALSE(QFile::exists(state.paths.localHtmlPath + QStringLiteral("temp.htm"))) << "gone with the window";
    // No message may have been raised along the way, and any that were are listed on failure.
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(u'\n').toStdString();
}

} // namespace
