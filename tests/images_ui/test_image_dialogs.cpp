/*
 * Drives the image dialogs through the ThumbnailTest fixture's folders and scripted interaction.
 * answerNextModal supplies code that runs once a modal window is showing. Each SelectImageDialog
 * check therefore clicks a button or closes the window from inside its own event loop, before
 * selectImage returns. The thumbnail dialog is watched through ui.onPumpEvents, which runs while
 * the run pumps window events. The window tests reach the command through runCommand and through
 * the function that installThumbnailCommands returns.
 */
#include "app/CommandTable.h"
#include "app/ui/MainWindow.h"
#include "app/ui/ThumbnailCommands.h"
#include "images/ThumbnailFixture.h"
#include "images/ui/SelectImageDialog.h"
#include "images/ui/ThumbnailDialog.h"
#include "session/SettingsPage.h"
#include "support/ScriptedChoosers.h"
#include "support/UiTestHelpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

QStringList itemTexts(const QListWidget* list)
{
    // Gathers the rows' text in display order so whole lists can be compared.
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

using ImageDialogs = ThumbnailTest;

TEST_F(ImageDialogs, SelectImageShowsTheCurrentPictureAndAnswersEachWayOut)
{
    writePicture(QStringLiteral("banner.jpg"), 64, 48);
    writePicture(QStringLiteral("other.jpg"), 48, 64);
    ASSERT_TRUE(QDir().mkpath(images + QStringLiteral("more")));
    SelectImageDialog dialog(state, ui);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("SELECT IMAGE"));

    answerNextModal([&](QWidget* modal) {
        EXPECT_EQ(modal, &dialog);
        // The box shows the folder without the final '/' that the fixture's images path carries.
        EXPECT_EQ(dialog.folderBox()->text() + u'/', images);
        EXPECT_EQ(
            itemTexts(dialog.fileList()), QStringList({QStringLiteral("banner.jpg"), QStringLiteral("other.jpg")}));
        EXPECT_EQ(dialog.fileList()->currentRow(), 0);
        ASSERT_NE(dialog.previewBox()->pixmap().size(), QSize());
        EXPECT_EQ(dialog.previewBox()->pixmap().size(), QSize(64, 48));
        EXPECT_EQ(itemTexts(dialog.folderList()).last().trimmed(), QStringLiteral("thumbs"));
        dialog.fileList()->setCurrentRow(1); // a click on the other picture
        EXPECT_EQ(dialog.previewBox()->pixmap().size(), QSize(48, 64));
        buttonWithText(modal, QStringLiteral("USE THIS IMAGE"))->click();
    });
    // The starting name picks the current row, but the row clicked before USE THIS IMAGE is what
    // comes back.
    EXPECT_EQ(dialog.selectImage(QStringLiteral("banner.jpg")), QStringLiteral("other.jpg"));
    EXPECT_FALSE(dialog.isVisible());

    answerNextModal([&](QWidget* modal) { buttonWithText(modal, QStringLiteral("NO IMAGE"))->click(); });
    EXPECT_EQ(dialog.selectImage(QStringLiteral("banner.jpg")), QString());

    // Nothing chosen: USE THIS IMAGE tells so and the dialog stays; the close box is CANCEL.
    answerNextModal([&](QWidget* modal) {
        EXPECT_EQ(dialog.fileList()->currentRow(), -1);
        EXPECT_TRUE(dialog.previewBox()->pixmap().isNull());
        buttonWithText(modal, QStringLiteral("USE THIS IMAGE"))->click();
        EXPECT_TRUE(modal->isVisible());
        modal->close();
    });
    // A name not in the list leaves no row current; after the refused USE THIS IMAGE, the close
    // box returns that starting name unchanged.
    EXPECT_EQ(dialog.selectImage(QStringLiteral("missing.jpg")), QStringLiteral("missing.jpg"));
    EXPECT_EQ(ui.messages(), QStringList {QStringLiteral("info: No Image Selected!")});

    // Browsing: a sub-folder from the tree, and a folder typed into the box.
    answerNextModal([&](QWidget* modal) {
        QListWidget* folders = dialog.folderList();
        const QList<QListWidgetItem*> more = folders->findItems(QStringLiteral("more"), Qt::MatchEndsWith);
        ASSERT_EQ(more.size(), 1);
        // itemClicked is emitted directly, as a click would emit it, so the dialog moves to the
        // sub-folder.
        folders->itemClicked(more.first());
        EXPECT_EQ(dialog.folderBox()->text(), images + QStringLiteral("more"));
        // more holds no pictures, so the file list is empty.
        EXPECT_EQ(dialog.fileList()->count(), 0);
        // Enter in the box lists the folder typed, and does not press USE THIS IMAGE as well.
        ui.log.clear();
        dialog.folderBox()->setText(images + QStringLiteral("thumbs"));
        // A press of USE THIS IMAGE here would log No Image Selected, as shown above, so the empty
        // message log afterwards shows Return only changed the folder.
        QTest::keyClick(dialog.folderBox(), Qt::Key_Return);
        EXPECT_EQ(dialog.folderBox()->text(), images + QStringLiteral("thumbs"));
        EXPECT_TRUE(modal->isVisible());
        EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(u'|').toStdString();
        buttonWithText(modal, QStringLiteral("CANCEL"))->click();
    });
    EXPECT_EQ(dialog.selectImage(QString()), QString());
}

TEST_F(ImageDialogs, TheMainWindowKeepsOneSelectImageDialog)
{
    MainWindow window(state);
    ImageChooser& first = window.imageChooser();
    EXPECT_EQ(&first, &window.imageChooser());
    // The default chooser is the dialog itself, created once and returned by reference on every
    // call.
    EXPECT_NE(dynamic_cast<SelectImageDialog*>(&first), nullptr);
    ScriptedImageChooser scripted;
    window.setImageChooser(&scripted);
    EXPECT_EQ(&window.imageChooser(), &scripted);
    // Passing nullptr restores the window's own dialog rather than leaving it without a chooser.
    window.setImageChooser(nullptr);
    EXPECT_EQ(&window.imageChooser(), &first);
}

TEST_F(ImageDialogs, ThumbnailDialogRunsWhileShownAndHidesItself)
{
    for (int i = 0; i < 4; ++i)
        writePicture(QStringLiteral("p%1.jpg").arg(i), 160, 120);
    addItems({QStringLiteral("p0.jpg"), QStringLiteral("p1.jpg"), QStringLiteral("p2.jpg"), QStringLiteral("p3.jpg")});
    ThumbnailDialog dialog(state, ui);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Thumb Nail Creation"));
    EXPECT_EQ(dialog.noteBox()->toPlainText(), thumbnailNoteText);
    EXPECT_EQ(thumbnailNoteText.count(u'\n'), 5);
    EXPECT_TRUE(dialog.noteBox()->isReadOnly());

    bool visibleDuringRun = false;
    // Records whether the dialog was visible at any pump, showing that the run happens while it is
    // shown.
    ui.onPumpEvents = [&] { visibleDuringRun = visibleDuringRun || dialog.isVisible(); };
    ThumbnailRunSummary summary = dialog.runModal();
    EXPECT_TRUE(visibleDuringRun);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(summary.written, 4);
    // After a full run the name and preview boxes keep the last item, p3.jpg, whose 160 × 120
    // source gives a 100 × 75 thumbnail.
    EXPECT_EQ(dialog.imageNameBox()->text(), QStringLiteral("p3.jpg"));
    EXPECT_EQ(dialog.previewBox()->pixmap().size(), QSize(100, 75));

    // STOP during the first item: that one is finished, no other is touched.
    QDir(images + QStringLiteral("thumbs")).removeRecursively();
    QDir().mkpath(images + QStringLiteral("thumbs"));
    ui.onPumpEvents = [&] {
        if (dialog.isVisible() && !dialog.imageNameBox()->text().isEmpty())
            dialog.stopButton()->click();
    };
    // Cleared first so the stop fires only once the run has put the first item's name here; that
    // item still gets its file, so written is 1.
    dialog.imageNameBox()->clear();
    summary = dialog.runModal();
    EXPECT_TRUE(summary.stopped);
    EXPECT_EQ(summary.written, 1);
    EXPECT_FALSE(dialog.isVisible());

    // The close box stops the run as STOP does.
    QDir(images + QStringLiteral("thumbs")).removeRecursively();
    QDir().mkpath(images + QStringLiteral("thumbs"));
    dialog.imageNameBox()->clear();
    // Same trigger as above, but closing the window instead of clicking STOP.
    ui.onPumpEvents = [&] {
        if (dialog.isVisible() && !dialog.imageNameBox()->text().isEmpty())
            dialog.close();
    };
    summary = dialog.runModal();
    EXPECT_TRUE(summary.stopped);
    EXPECT_EQ(summary.written, 1);
}

TEST_F(ImageDialogs, CreateThumbNailsFromTheWindow)
{
    writePicture(QStringLiteral("p.jpg"), 160, 120);
    addItems({QStringLiteral("p.jpg")});
    const QString catalog = state.catalogFileName;
    MainWindow window(state);
    window.setInteraction(&ui);
    // The returned function shows the thumbnail dialog directly, while runCommand goes through the
    // catalogue guard first.
    const std::function<void()> showDialog = installThumbnailCommands(window, state);
    ASSERT_TRUE(showDialog);

    state.catalogFileName.clear();
    // Starting on another page lets the test see the guard switch to ItemsCatsPage.
    window.showSettingsPage(CompanyInformationPage);
    window.runCommand(CommandId::createThumbNails);
    EXPECT_EQ(ui.messages(), QStringList {QStringLiteral("info: You must Select or Create a CATALOG!")});
    EXPECT_EQ(window.settingsTabs()->currentIndex(), int(ItemsCatsPage));
    EXPECT_FALSE(QFile::exists(thumb(QStringLiteral("p.jpg"))));

    state.catalogFileName = catalog;
    ui.log.clear();
    window.runCommand(CommandId::createThumbNails);
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(thumbSize(QStringLiteral("p.jpg")), QSize(100, 75));

    // The "Create Catalog" dialog shows it without the guard.
    ASSERT_TRUE(QFile::remove(thumb(QStringLiteral("p.jpg"))));
    showDialog();
    EXPECT_TRUE(QFile::exists(thumb(QStringLiteral("p.jpg"))));
}

} // namespace
