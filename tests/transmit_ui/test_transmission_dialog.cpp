/*
 * Tests TransmissionDialog as it is opened through the main window's catalogTransmissions command.
 * The fixture builds an AppState rooted in an empty TestHome and a MainWindow that sends messages,
 * prompts and file choices to a ScriptedInteraction. It installs the transmission commands and
 * keeps the returned Transmission. Because the dialog is modal, openDialog registers a handler
 * with answerNextModal before it runs the command. Tests that need a server call useServer, which
 * queues the answers for the logon prompts.
 */
#include "app/AppState.h"
#include "app/CommandTable.h"
#include "app/ui/MainWindow.h"
#include "app/ui/TransmissionCommands.h"
#include "support/FtpServers.h"
#include "support/QtPrint.h"
#include "support/ScriptedInteraction.h"
#include "support/TestFiles.h"
#include "support/TestHome.h"
#include "support/UiTestHelpers.h"
#include "transmit/Transmission.h"
#include "transmit/ui/ReplyLogView.h"
#include "transmit/ui/TransmissionDialog.h"

#include <QCheckBox>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

class TransmissionDialogTest : public ::testing::Test
{
protected:
    TransmissionDialogTest()
    {
        QDir().mkpath(home.path());
        state.programDir = home.path();
        state.catalogFileName = home.file(QStringLiteral("shops/ct_shop.mdb"));
        state.catalogReady = true;
        state.paths.wwwHtmlPath = home.file(QStringLiteral("html_www/"));
        state.paths.localImagePath = home.file(QStringLiteral("images/"));
        state.paths.ftpDir = QStringLiteral("site");
        window = std::make_unique<MainWindow>(state);
        window->setInteraction(&ui);
        transmission = &installTransmissionCommands(*window, state);
        // Pumping Qt events while the interaction waits lets timers and clicks run during a
        // transmission.
        ui.onPumpEvents = [] { QCoreApplication::processEvents(); };
    }

    TransmissionDialog* dialog() const
    {
        // The dialog is looked up by object name on every call rather than stored.
        return window->findChild<TransmissionDialog*>(QStringLiteral("transmissionDialog"));
    }
    QDockWidget* replyPanel() const { return window->findChild<QDockWidget*>(QStringLiteral("replyLogPanel")); }

    // Opens the dialog as the menu command does; act runs while it is up and must close it.
    void openDialog(std::function<void(TransmissionDialog&)> act)
    {
        bool shown = false;
        answerNextModal([&](QWidget* modal) {
            // Records whether the modal that appeared is the dialog; this is checked after
            // runCommand returns.
            shown = modal == dialog();
            act(*dialog());
            // If act did not close the dialog, QUIT closes it so runCommand can return.
            if (dialog()->isVisible())
                dialog()->quitButton()->click();
        });
        window->runCommand(CommandId::catalogTransmissions);
        EXPECT_TRUE(shown);
    }

    void useServer(const PyFtpServer& server)
    {
        ASSERT_TRUE(server.started()) << server.why().toStdString();
        state.paths.ftpUrl = server.url();
        // Because ftpDir is "site", the run changes into this folder, which must already exist on
        // the server.
        QDir().mkpath(server.root() + QStringLiteral("site"));
        // The answers are used in order: the user first, then the password.
        ui.promptAnswers.enqueue(PyFtpServer::user);
        ui.promptAnswers.enqueue(PyFtpServer::password);
    }

    TestHome home {TestHome::Empty};
    AppState state;
    ScriptedInteraction ui;
    std::unique_ptr<MainWindow> window;
    Transmission* transmission = nullptr;
};

TEST_F(TransmissionDialogTest, TheCatalogueGuardComesFirst)
{
    state.catalogFileName.clear();
    window->showSettingsPage(3);
    window->runCommand(CommandId::catalogTransmissions);
    EXPECT_EQ(ui.messages(), QStringList {QStringLiteral("info: You must Select or Create a CATALOG!")});
    // With no catalogue, the settings tabs move from page 3 back to 0 and the dialog is not shown.
    EXPECT_EQ(window->settingsTabs()->currentIndex(), 0);
    EXPECT_FALSE(dialog()->isVisible());

    ui.log.clear();
    // With a catalogue named but not ready, the window goes to page 6 before the message.
    state.catalogFileName = home.file(QStringLiteral("ct_shop.mdb"));
    state.catalogReady = false;
    window->runCommand(CommandId::catalogTransmissions);
    EXPECT_EQ(ui.log,
        (QStringList {QStringLiteral("page: 6"),
            QStringLiteral("info: The paths for this project are invalid, Please correct!")}));
}

TEST_F(TransmissionDialogTest, KeepsItsBoxesButEmptiesTheFilesRowAtEveryShow)
{
    // This queued answer is the one that the browse click below uses.
    ui.fileAnswers.enqueue(home.file(QStringLiteral("pictures/logo.gif")));
    openDialog([&](TransmissionDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Catalog Transmissions"));
        for (int i = 0; i < TransmissionDialog::groupBoxCount; ++i)
            EXPECT_FALSE(d.groupBox(i)->isChecked()) << i;
        EXPECT_EQ(d.groupBox(5)->text(), QStringLiteral("SEND ITEM THUMBS NAILS"));
        EXPECT_EQ(d.groupBox(7)->text(), QStringLiteral("GET NEW ORDERS"));
        EXPECT_FALSE(d.changedOnlyBox()->isChecked());
        EXPECT_FALSE(d.filesEdit()->isVisible());

        d.groupBox(2)->setChecked(true);
        d.changedOnlyBox()->setChecked(true);
        d.specifiedFilesBox()->click();
        EXPECT_TRUE(d.filesEdit()->isVisible());
        EXPECT_TRUE(d.browseButton()->isVisible());
        EXPECT_TRUE(d.filesLabel()->isVisible());
        d.browseButton()->click();
        EXPECT_EQ(d.filesEdit()->text(), home.file(QStringLiteral("pictures/logo.gif")));
        EXPECT_EQ(transmission->choices.files, home.file(QStringLiteral("pictures/logo.gif")));
        d.specifiedFilesBox()->click();
        EXPECT_FALSE(d.filesEdit()->isVisible());
        // The third click leaves the box checked for the next show, while the files row is cleared
        // as the second show checks.
        d.specifiedFilesBox()->click();
    });
    // Browsing starts in the catalogue's shops folder and uses the All Files filter.
    EXPECT_TRUE(ui.log.contains(QStringLiteral("chooseFile: ") + home.file(QStringLiteral("shops"))
        + QStringLiteral(" [All Files (*.*)|*.*]")));
    EXPECT_TRUE(transmission->choices.sendItems);

    // On the second show the boxes keep their state, but the files text is empty and its row is
    // hidden, even though the box is checked.
    openDialog([&](TransmissionDialog& d) {
        EXPECT_TRUE(d.groupBox(2)->isChecked());
        EXPECT_TRUE(d.changedOnlyBox()->isChecked());
        EXPECT_TRUE(d.specifiedFilesBox()->isChecked());
        EXPECT_TRUE(d.filesEdit()->text().isEmpty());
        EXPECT_FALSE(d.filesEdit()->isVisible());
        EXPECT_FALSE(d.browseButton()->isVisible());
    });
    EXPECT_TRUE(transmission->choices.files.isEmpty());
}

TEST_F(TransmissionDialogTest, ARunShowsItsStepsAndTheRepliesOnTheMainWindow)
{
    PyFtpServer server;
    useServer(server);
    window->show();
    EXPECT_FALSE(replyPanel()->isVisible());
    openDialog([&](TransmissionDialog& d) {
        d.logonButton()->click();
        EXPECT_FALSE(d.isVisible()); // hidden after "TRANSMISSION COMPLETE!"
        EXPECT_EQ(d.statusLine()->text(), QStringLiteral("CHANGED INTO DIR"));
    });
    EXPECT_TRUE(ui.messages().contains(QStringLiteral("info: TRANSMISSION COMPLETE!")));
    EXPECT_TRUE(replyPanel()->isVisible());
    // The panel takes its room from the tabs, which still fit the window above it.
    runEventsFor(50);
    // After 50 ms of events the tabs must end within the central widget.
    EXPECT_LE(window->settingsTabs()->geometry().bottom(), window->centralWidget()->height());
    replyPanel()->close();
    runEventsFor(50);
    // Closing the panel gives the tabs nearly the full height again, with 50 pixels of slack.
    EXPECT_GT(window->settingsTabs()->height(), window->centralWidget()->height() - 50);
    auto* view = window->findChild<ReplyLogView*>(QStringLiteral("replyLog"));
    view->refresh();
    EXPECT_TRUE(view->toPlainText().contains(QStringLiteral("230 Login successful.")));
    // The password must not appear in the reply log.
    EXPECT_FALSE(view->toPlainText().contains(PyFtpServer::password));
}

TEST_F(TransmissionDialogTest, QuitStopsARunThatWaitsForTheHost)
{
    // The server is started with --stall-stor, so the upload of item0.htm waits on the host until
    // QUIT is pressed.
    PyFtpServer server({QStringLiteral("--stall-stor")});
    useServer(server);
    writeBytes(state.paths.wwwHtmlPath + QStringLiteral("item0.htm"), "page");
    qint64 elapsed = 0;
    QString counterDuringRun;
    openDialog([&](TransmissionDialog& d) {
        d.groupBox(2)->setChecked(true);
        // The window's events keep running during the run: the timer gets its turn and presses QUIT.
        QTimer::singleShot(700, &d, [&] {
            counterDuringRun = d.counter()->text();
            d.quitButton()->click();
        });
        QElapsedTimer timer;
        timer.start();
        d.logonButton()->click();
        elapsed = timer.elapsed();
        EXPECT_FALSE(d.isVisible());
        EXPECT_TRUE(d.logonButton()->isEnabled());
    });
    // QUIT must end the waiting run within 5 seconds.
    EXPECT_LT(elapsed, 5000);
    EXPECT_FALSE(counterDuringRun.isEmpty());
    // While a run is going, the counter shows text that begins with a space.
    EXPECT_TRUE(counterDuringRun.startsWith(u' '));
    EXPECT_FALSE(transmission->running());
    // A quit run shows no message, not even one about the stopped upload.
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.log.join(u'|').toStdString();
}

} // namespace
