/*
 * Drives the main window's Interaction through real Qt modal dialogs. Each test first arms
 * answerNextModal with a callback that inspects and answers the next modal widget, then calls the
 * Interaction method that opens it, so the arming must come first. The fixture builds an AppState,
 * a MainWindow on it, and a reference to the window's interaction. Further tests check two things:
 * session page requests move the settings tabs only while the window exists, and qtFileFilter
 * rewrites description|pattern filters into Qt's form.
 */
#include "app/ui/MainWindow.h"
#include "app/ui/WindowInteraction.h"
#include "session/AppState.h"
#include "session/SettingsPage.h"
#include "support/UiTestHelpers.h"

#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// Members are built in declaration order: state before window takes it, and window before ui is
// bound to its interaction. Reordering the fields would bind to objects not yet built.
class WindowInteractionTest : public testing::Test
{
protected:
    WindowInteractionTest()
        : window(state)
        , ui(window.interaction())
    { }

    AppState state;
    MainWindow window;
    Interaction& ui;
};

// Holds what the answered message box showed, filled in by pressInNextBox's callback so the test
// can check it after the Interaction call returns.
struct SeenBox
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Records the next message box and presses the button given.
void pressInNextBox(SeenBox& seen, QMessageBox::StandardButton button)
{
    // The callback runs while the box is modal, so a failed ASSERT_NE leaves only the lambda, not
    // the test, and seen stays as it was.
    answerNextModal([&seen, button](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        seen = {box->windowTitle(), box->text(), box->icon()};
        // Clicking the chosen standard button ends the modal loop and decides the result of the
        // Interaction call.
        box->button(button)->click();
    });
}

} // namespace

TEST_F(WindowInteractionTest, MessagesAreTitledVendraWithTheirIcon)
{
    SeenBox seen;
    pressInNextBox(seen, QMessageBox::Ok);
    // info and plain show the same title and differ only in the icon: Information against NoIcon.
    ui.info(QStringLiteral("Changes Saved!"));
    EXPECT_EQ(seen.title, QStringLiteral("VENDRA"));
    EXPECT_EQ(seen.text, QStringLiteral("Changes Saved!"));
    EXPECT_EQ(seen.icon, QMessageBox::Information);

    pressInNextBox(seen, QMessageBox::Ok);
    ui.plain(QStringLiteral("Site Created!"));
    EXPECT_EQ(seen.title, QStringLiteral("VENDRA"));
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
}

TEST_F(WindowInteractionTest, AskAnswersWithTheButtonPressed)
{
    SeenBox seen;
    pressInNextBox(seen, QMessageBox::Yes);
    EXPECT_TRUE(ui.ask(QStringLiteral("Are You Sure ?")));
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    pressInNextBox(seen, QMessageBox::No);
    EXPECT_FALSE(ui.ask(QStringLiteral("Are You Sure ?")));
}

TEST_F(WindowInteractionTest, ThreeWayQuestionAnswersWithTheButtonPressed)
{
    // Each button maps to one Answer; the text and Question icon are checked again in every round.
    const std::pair<QMessageBox::StandardButton, Interaction::Answer> cases[] = {
        {QMessageBox::Yes, Interaction::Answer::Yes},
        {QMessageBox::No, Interaction::Answer::No},
        {QMessageBox::Cancel, Interaction::Answer::Cancel},
    };
    for (const auto& [button, answer] : cases) {
        SeenBox seen;
        pressInNextBox(seen, button);
        EXPECT_EQ(ui.askYesNoCancel(QStringLiteral("Save the changes to Paths?")), answer) << int(button);
        EXPECT_EQ(seen.text, QStringLiteral("Save the changes to Paths?"));
        EXPECT_EQ(seen.icon, QMessageBox::Question);
    }
    // Escape (closing the box) keeps the user where they were.
    answerNextModal([](QWidget* modal) { qobject_cast<QMessageBox*>(modal)->reject(); });
    // Rejecting the box, as Escape does, must come back as Cancel rather than No.
    EXPECT_EQ(ui.askYesNoCancel(QStringLiteral("Save the changes to Paths?")), Interaction::Answer::Cancel);
}

TEST_F(WindowInteractionTest, BrowserGetsTheAddressThroughTheReplaceableOpener)
{
    // openUrl is a replaceable function member of the concrete WindowInteraction; a recorder sees
    // the QUrl without starting a browser.
    WindowInteraction* own = &window.ownInteraction();
    QList<QUrl> opened;
    own->openUrl = [&opened](const QUrl& url) { opened << url; };
    ui.openInBrowser(QStringLiteral("file:///home/shop/demo/html_loc/index.htm"));
    ASSERT_EQ(opened.size(), 1);
    // The string is parsed as a URL, so toLocalFile gives back the path without the file scheme.
    EXPECT_EQ(opened[0].toLocalFile(), QStringLiteral("/home/shop/demo/html_loc/index.htm"));

    // With openUrl null, openInBrowser must simply return; the test passes by not crashing.
    own->openUrl = nullptr; // no browser: nothing happens
    ui.openInBrowser(QStringLiteral("file:///x/index.htm"));
}

TEST_F(WindowInteractionTest, PromptReturnsTheTextOrNothingOnCancel)
{
    QLineEdit::EchoMode echo = QLineEdit::Normal;
    answerNextModal([&echo](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        echo = dialog->textEchoMode();
        dialog->setTextValue(QStringLiteral("secret"));
        dialog->accept();
    });
    // The third argument asks for hidden input, seen as Password echo mode; the accepted text is
    // returned unchanged.
    EXPECT_EQ(ui.prompt(QStringLiteral("Password:"), QStringLiteral("LOGON"), true), QStringLiteral("secret"));
    EXPECT_EQ(echo, QLineEdit::Password);

    answerNextModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    // A rejected dialog gives std::nullopt rather than a string.
    EXPECT_EQ(ui.prompt(QStringLiteral("Name:"), QStringLiteral("New Catalog")), std::nullopt);
}

TEST_F(WindowInteractionTest, BusyPointerIsOnOrOffNotStacked)
{
    // Two busy(true) calls leave one override cursor: a single busy(false) clears it, and a
    // further busy(false) must not fail on the empty cursor stack.
    ui.busy(true);
    ui.busy(true);
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    ui.busy(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ui.busy(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The logic asks for a page through the session; the window answers while it lives, and only then.
TEST(WindowPageSwitch, TheSessionsPageRequestsSwitchTheTabs)
{
    // state outlives window; the last request goes to a session whose window was destroyed with
    // the inner scope.
    AppState state;
    {
        MainWindow window(state);
        state.showSettingsPage(PathsPage);
        EXPECT_EQ(window.settingsTabs()->currentIndex(), PathsPage);
        state.showSettingsPage(ItemsCatsPage);
        EXPECT_EQ(window.settingsTabs()->currentIndex(), ItemsCatsPage);
    }
    state.showSettingsPage(PathsPage); // the window is gone: no one to switch, and nothing left pointing at it
}

TEST(QtFileFilter, TurnsDescriptionPatternPairsIntoDialogFilters)
{
    // The expected filter keeps the description's text before any parentheses and appends the
    // converted patterns in parentheses. *.* becomes *, a ; between patterns becomes a space,
    // pairs are joined by ;;, and text without | passes unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"Style Sheets (*.sty)|*.sty", "Style Sheets (*.sty)"},
        {"All Files (*.*)|*.*", "All Files (*)"},
        {"Catalogs|ct_*.mdb", "Catalogs (ct_*.mdb)"},
        {"Pictures (*.jpg;*.bmp)|*.jpg;*.bmp|All Files (*.*)|*.*", "Pictures (*.jpg *.bmp);;All Files (*)"},
        {"Images (*.png *.jpg)", "Images (*.png *.jpg)"},
    };
    for (const auto& [given, expected] : cases)
        EXPECT_EQ(qtFileFilter(QString::fromLatin1(given)), QString::fromLatin1(expected)) << given;
}
