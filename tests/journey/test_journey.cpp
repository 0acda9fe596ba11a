// A shop owner's whole journey through the real window, offscreen: the first start, a new catalogue, its settings,
// categories and items with pictures, the site for the WWW with thumbnails, publishing to an FTP host whose folder
// does not exist yet, the published shop walked in Chromium over HTTP, an order fetched and shown, and a second
// start that finds everything kept. Only message boxes, prompts and folder choices are answered by the scripted
// user; everything else goes through menus, buttons and keys. Each step names itself in a failure.
#include "app/ui/MainWindow.h"
#include "app/ui/WindowAssembly.h"
#include "editor/CatalogEditor.h"
#include "editor/CatalogTree.h"
#include "session/AppState.h"
#include "session/SettingsPage.h"
#include "store/Tables.h"
#include "support/DialogHelpers.h"
#include "support/FtpServers.h"
#include "support/QtPrint.h"
#include "support/TestFiles.h"
#include "support/TestHome.h"
#include "support/UiTestHelpers.h"
#include "support/WindowScriptedInteraction.h"
#include "transmit/ui/OrdersWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// One item as the journey enters it. Its strings are typed into the item dialog, and colour fills
// the JPEG saved in the camera folder under picture.
struct Item
{
    const char* number;
    const char* name;
    const char* category;
    const char* price;
    const char* picture;
    QColor colour;
};

// All three items share the one category "Tea Bowls", so the later checks can expect exactly three
// item pages, three thumbnails and one tree row per name.
const Item items[] = {
    {"MP-101", "Celadon Rice Bowl", "Tea Bowls", "24.00", "rice-bowl.jpg", QColor(120, 170, 140)},
    {"MP-102", "Ash Glaze Serving Bowl", "Tea Bowls", "58.50", "serving-bowl.jpg", QColor(150, 140, 120)},
    {"MP-201", "Tenmoku Tea Bowl", "Tea Bowls", "42.00", "tea-bowl.jpg", QColor(70, 40, 20)},
};

// The menu command with this path ("File", "New Catalog") triggered as a click on it would.
void triggerMenu(MainWindow& window, const QString& menu, const QString& entry, const QString& submenu = {})
{
    // Menu texts are compared with every '&' removed, so "&File" matches "File". A top-level
    // action that has no menu is skipped.
    for (QAction* top : window.menuBar()->actions()) {
        if (top->text().remove(u'&') != menu || !top->menu())
            continue;
        QMenu* in = top->menu();
        // When a submenu is given, the last matching action that carries a menu becomes the menu
        // searched. If none matches, the entry is looked for in the top-level menu itself.
        if (!submenu.isEmpty()) {
            for (QAction* a : in->actions()) {
                if (a->text().remove(u'&') == submenu && a->menu())
                    in = a->menu();
            }
        }
        for (QAction* a : in->actions()) {
            // Only the first matching entry is triggered. The function then returns, so a later
            // top menu with the same name is never searched.
            if (a->text().remove(u'&') == entry) {
                a->trigger();
                return;
            }
        }
    }
    // Reached only when no menu held the entry. A renamed command then fails the step with its
    // path instead of silently doing nothing.
    ADD_FAILURE() << "no menu command " << menu.toStdString() << " / " << entry.toStdString();
}

QPushButton* buttonIn(QWidget* parent, const QString& textOrName)
{
    return childNamed<QPushButton>(parent, textOrName);
}

void click(QAbstractButton* button)
{
    // ASSERT in a void helper returns only from the helper: the failure is recorded, but the step
    // carries on.
    ASSERT_TRUE(button);
    // A click on a disabled button is ignored by Qt without a trace. It is reported with the
    // button's text instead.
    ASSERT_TRUE(button->isEnabled()) << button->text().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

void type(QWidget* box, const QString& text)
{
    ASSERT_TRUE(box);
    // In a QLineEdit, including an editable combo box's line edit, the old text is selected first,
    // so the typed keys replace it. In a QPlainTextEdit the keys go in at the cursor.
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->selectAll();
    QTest::keyClicks(box, text);
}

class JourneyTest : public ::testing::Test
{
protected:
    // A window as the program makes it, on the program directory home; the scripted user answers its questions.
    void startWindow()
    {
        // The order matters. The scripted user is attached and set as the window's interaction
        // before the window is assembled and started, so the questions and messages of the first
        // start reach ui.log, which step 1 reads.
        state = std::make_unique<AppState>();
        state->programDir = home.path();
        window = std::make_unique<MainWindow>(*state);
        ui.attach(*window, *state);
        window->setInteraction(&ui);
        window->resize(1000, 680);
        assembled = assembleWindow(*window, *state);
        // The leading :: calls the free startWindow, not this member of the same name.
        ASSERT_TRUE(::startWindow(*window, *state));
        window->show();
        // Lets the event loop show and lay out the window before the first step acts on it.
        QTest::qWait(20);
        // A step that hangs in a window says where, rather than running into the test's time limit unexplained.
        auto* watchdog = new QTimer(window.get());
        watchdog->setInterval(20000);
        QObject::connect(watchdog, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            std::fprintf(stderr, "still waiting: modal window %s \"%s\"; last lines: %s\n",
                modal ? qPrintable(modal->objectName()) : "none", modal ? qPrintable(modal->windowTitle()) : "",
                qPrintable(ui.log.mid(std::max<qsizetype>(0, ui.log.size() - 4)).join(u'|')));
        });
        watchdog->start();
    }

    void stopWindow()
    {
        // The window is closed and destroyed before the state it was built on, so its close
        // handling still finds the state alive.
        window->close();
        window.reset();
        state.reset();
    }

    // Both take a SettingsPage index such as PathsPage, the same constants the steps pass.
    QWidget* page(int index) { return window->settingsPageWidget(index); }
    void showPage(int index) { window->settingsTabs()->setCurrentIndex(index); }

    // The tree belongs to the editor from the latest assembleWindow, so after a restart it is the
    // new window's tree.
    CatalogTree& tree() { return assembled.editor->tree(); }
    QStringList treeTexts()
    {
        // The row texts in tree order. They are used for lookups and printed whenever a tree check
        // fails.
        QStringList texts;
        for (int row = 0; row < tree().rowCount(); ++row)
            texts << tree().text(row);
        return texts;
    }

    // The messages since the last look, and forgets them.
    QStringList newMessages()
    {
        // Clearing the whole log, not only the messages, means each step's checks see only what
        // that step produced.
        const QStringList out = ui.messages();
        ui.log.clear();
        return out;
    }

    // A row of the tree chosen as the user clicks it.
    void selectTreeRow(const QString& text)
    {
        // findText gives a negative row when the text is absent. The assert then prints every row
        // to show what the tree holds.
        const int row = tree().findText(text);
        ASSERT_GE(row, 0) << text.toStdString() << " in " << treeTexts().join(u'|').toStdString();
        tree().selectRow(row);
    }

    void addCategory(const QString& name, const QString& parent, const QString& description, bool glaze)
    {
        // "NONE" means a top-level category. It still needs a selected row, and the HOME PAGE row
        // stands in for one.
        selectTreeRow(parent == QStringLiteral("NONE") ? QStringLiteral("HOME PAGE") : parent);
        // The answer is registered before the menu is triggered. The dialog opens modally inside
        // triggerMenu, so its handler must already be waiting.
        answerModalNamed(QStringLiteral("categoryDialog"), [&](QWidget* dialog) {
            type(childNamed<QLineEdit>(dialog, QStringLiteral("Category Name")), name);
            auto* parents = childNamed<QComboBox>(dialog, QStringLiteral("Category Parent Category"));
            const int at = parents->findText(parent);
            EXPECT_GE(at, 0) << parent.toStdString();
            parents->setCurrentIndex(at);
            // setCurrentIndex does not emit activated, which Qt sends only for user choices. It is
            // emitted by hand, as a click in the list would.
            Q_EMIT parents->activated(at);
            type(childNamed<QPlainTextEdit>(dialog, QStringLiteral("Category Page Text")), description);
            auto* fields = childNamed<QListWidget>(dialog, QStringLiteral("Category Order Fields"));
            // Step 5 adds this field as "Glaze Colour", and the dialog lists it in capitals. The
            // check that it is offered runs whether or not it is then selected.
            const QList<QListWidgetItem*> glazeRows
                = fields->findItems(QStringLiteral("GLAZE COLOUR"), Qt::MatchExactly);
            EXPECT_EQ(glazeRows.size(), 1) << "the order field is offered";
            if (glaze && !glazeRows.isEmpty())
                glazeRows.first()->setSelected(true);
            // Save stores the category and Exit closes the dialog. Only then does triggerMenu
            // return to the step.
            click(buttonIn(dialog, QStringLiteral("Save Category")));
            click(buttonIn(dialog, QStringLiteral("Exit Category")));
        });
        triggerMenu(
            *window, QStringLiteral("Catalog Actions"), QStringLiteral("Add Category"), QStringLiteral("Categories"));
    }

    void addItem(const Item& item)
    {
        selectTreeRow(QLatin1String(item.category));
        answerModalNamed(QStringLiteral("itemDialog"), [&](QWidget* dialog) {
            type(childNamed<QLineEdit>(dialog, QStringLiteral("Item Number")), QLatin1String(item.number));
            type(childNamed<QLineEdit>(dialog, QStringLiteral("Item Name")), QLatin1String(item.name));
            type(childNamed<QPlainTextEdit>(dialog, QStringLiteral("Item Page Text")),
                QStringLiteral("Thrown and glazed in our workshop."));
            // The category box is editable. The name goes into its line edit, replacing whatever
            // it held.
            type(childNamed<QComboBox>(dialog, QStringLiteral("Item Category"))->lineEdit(),
                QLatin1String(item.category));
            type(childNamed<QLineEdit>(dialog, QStringLiteral("Item Sale Price")), QLatin1String(item.price));
            type(childNamed<QLineEdit>(dialog, QStringLiteral("Item Retail Price")), QLatin1String(item.price));
            // The picture comes from the camera's folder: SELECT IMAGE lists it and copies it into the catalogue.
            answerModalNamed(QStringLiteral("selectImageDialog"), [&](QWidget* select) {
                auto* folder = childNamed<QLineEdit>(select, QStringLiteral("folder"));
                type(folder, camera);
                // Return in the folder box lists the folder's files in the "files" list.
                QTest::keyClick(folder, Qt::Key_Return);
                auto* files = childNamed<QListWidget>(select, QStringLiteral("files"));
                const QList<QListWidgetItem*> found = files->findItems(QLatin1String(item.picture), Qt::MatchExactly);
                EXPECT_EQ(found.size(), 1) << item.picture;
                if (!found.isEmpty())
                    files->setCurrentItem(found.first());
                // Queued before the click, because the copy question is asked while USE THIS IMAGE
                // is handled.
                ui.answers.enqueue(true); // copy it into the image folder
                click(buttonIn(select, QStringLiteral("USE THIS IMAGE")));
            });
            click(buttonIn(dialog, QStringLiteral("Change Item Image")));
            click(buttonIn(dialog, QStringLiteral("Save Item")));
            click(buttonIn(dialog, QStringLiteral("Exit Item")));
        });
        triggerMenu(*window, QStringLiteral("Catalog Actions"), QStringLiteral("Add Item"), QStringLiteral("Items"));
    }

    // "Catalog Transmissions" with the given boxes ticked, LOGON, and the run to its end.
    void transmit(const QStringList& boxes)
    {
        answerModalNamed(QStringLiteral("transmissionDialog"), [&](QWidget* dialog) {
            // Every check box is set, so a group not named in boxes is unticked even if a previous
            // run left it ticked.
            for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
                box->setChecked(boxes.contains(box->text()));
            // LOGON asks for the user and then the password. Both answers come from the FTP server
            // the test started.
            ui.promptAnswers.enqueue(PyFtpServer::user);
            ui.promptAnswers.enqueue(PyFtpServer::password);
            click(buttonIn(dialog, QStringLiteral("LOGON")));
            // If the dialog is still open after the run, QUIT closes it so that triggerMenu can
            // return.
            if (dialog->isVisible())
                click(buttonIn(dialog, QStringLiteral("QUIT")));
        });
        triggerMenu(*window, QStringLiteral("Transmissions"), QStringLiteral("Catalog Transmissions"));
    }

    // Each test gets its own fresh directory, so the journey never sees files left by another
    // test.
    TestHome home; // a program directory as a fresh install fills it
    std::unique_ptr<AppState> state;
    std::unique_ptr<MainWindow> window;
    AssembledWindow assembled;
    WindowScriptedInteraction ui;
    // Set at the start of the test, before step 3 and addItem type it into the image chooser.
    QString camera;
};

TEST_F(JourneyTest, FromTheFirstStartToAShopThatWorksOnTheWeb)
{
    // The FTP server uploads into a root folder, and the HTTP server serves that same folder. What
    // is published can therefore be fetched under /shop/maple.
    PyFtpServer ftp;
    ASSERT_TRUE(ftp.started()) << ftp.why().toStdString();
    HttpServer http(ftp.root());
    ASSERT_TRUE(http.started()) << "the HTTP server did not start";
    // The path matches the FTP Dir set in step 4, so the uploaded shop is served at this URL.
    const QString shopUrl = QStringLiteral("http://127.0.0.1:%1/shop/maple").arg(http.port());
    // The trailing slash lets site + "www" and the other names form folder paths directly.
    const QString site = home.file(QStringLiteral("maple-site/"));
    camera = home.file(QStringLiteral("camera"));
    for (const Item& item : items) {
        QImage picture(640, 480, QImage::Format_RGB32);
        picture.fill(item.colour);
        // mkpath succeeds when the folder already exists, so repeating it for each item is
        // harmless.
        ASSERT_TRUE(QDir().mkpath(camera));
        ASSERT_TRUE(picture.save(camera + u'/' + QLatin1String(item.picture), "JPEG"));
    }
    // The logo is chosen for the company in step 3 through the same image chooser.
    QImage logo(200, 80, QImage::Format_RGB32);
    logo.fill(QColor(160, 60, 40));
    ASSERT_TRUE(logo.save(camera + QStringLiteral("/logo.jpg"), "JPEG"));

    {
        SCOPED_TRACE("1. the first start shows the demo catalogue's tree and what to do next");
        startWindow();
        const QStringList messages = newMessages();
        EXPECT_TRUE(messages.contains(QStringLiteral("info: CONGRATULATIONS! YOU ARE NOW READY TO USE VENDRA!")));
        // The text of firstStartNextSteps is shown as an info message on the first start.
        EXPECT_TRUE(messages.contains(QStringLiteral("info: ") + firstStartNextSteps));
        EXPECT_GT(tree().rowCount(), 5);
        EXPECT_TRUE(treeTexts().contains(QStringLiteral("Candles"))) << treeTexts().join(u'|').toStdString();
    }
    {
        SCOPED_TRACE("2. New Catalog \"maple-pottery\"");
        // The name prompt is answered first, then the question about the style pictures.
        ui.promptAnswers.enqueue(QStringLiteral("maple-pottery"));
        ui.answers.enqueue(true); // copy the style pictures
        triggerMenu(*window, QStringLiteral("File"), QStringLiteral("New Catalog"));
        EXPECT_EQ(newMessages().last(), QStringLiteral("plain: Catalog: maple-pottery created."));
        // The catalogue file is named "ct_" + name + ".mdb" in the program directory.
        ASSERT_TRUE(state->catalogFileName.endsWith(QStringLiteral("ct_maple-pottery.mdb")));
        EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("maple-pottery")));
    }
    {
        SCOPED_TRACE("3. Company Information and Return Policy");
        showPage(CompanyInformationPage);
        QWidget* p = page(CompanyInformationPage);
        const std::pair<const char*, QString> values[] = {
            {"company name", QStringLiteral("Maple Pottery")},
            {"address1", QStringLiteral("12 Kiln Lane")},
            {"city", QStringLiteral("Kingston")},
            {"state", QStringLiteral("ON")},
            {"zip", QStringLiteral("K7L 1A1")},
            {"Phone", QStringLiteral("613-555-0199")},
            {"WWW location", shopUrl + u'/'}, // typed with a final "/", stored without
            {"email account", QStringLiteral("orders@maple.example")},
        };
        for (const auto& [field, text] : values)
            type(childNamed<QLineEdit>(p, QLatin1String(field)), text);
        // ASSERT_EQ inside the lambda returns only from the lambda. If the logo is missing, no
        // file is chosen and the check at UPDATE shows the effect.
        answerModalNamed(QStringLiteral("selectImageDialog"), [&](QWidget* select) {
            auto* folder = childNamed<QLineEdit>(select, QStringLiteral("folder"));
            type(folder, camera);
            QTest::keyClick(folder, Qt::Key_Return);
            auto* files = childNamed<QListWidget>(select, QStringLiteral("files"));
            const QList<QListWidgetItem*> found = files->findItems(QStringLiteral("logo.jpg"), Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            files->setCurrentItem(found.first());
            ui.answers.enqueue(true); // copy it into the image folder
            click(buttonIn(select, QStringLiteral("USE THIS IMAGE")));
        });
        // BROWSE opens the image chooser answered just above.
        click(buttonIn(p, QStringLiteral("BROWSE")));
        click(buttonIn(p, QStringLiteral("UPDATE")));
        EXPECT_EQ(newMessages().last(), QStringLiteral("info: Changes Saved!"));

        showPage(ReturnPolicyPage);
        auto* policy = page(ReturnPolicyPage)->findChild<QPlainTextEdit*>();
        ASSERT_TRUE(policy);
        type(policy, QStringLiteral("Returns within 30 days, unused."));
        click(buttonIn(page(ReturnPolicyPage), QStringLiteral("UPDATE")));
        EXPECT_EQ(newMessages(), QStringList {QStringLiteral("info: Changes Saved!")});
    }
    {
        SCOPED_TRACE("4. Paths: folders chosen and created through their buttons");
        showPage(PathsPage);
        QWidget* p = page(PathsPage);
        const std::pair<const char*, QString> folders[] = {
            {"WWW HTML Path", site + QStringLiteral("www")},
            {"Local HTML Path", site + QStringLiteral("local")},
            {"Local Image Path", site + QStringLiteral("pictures")},
        };
        for (const auto& [tag, folder] : folders) {
            // Each Browse button asks for a folder and takes the queued answer. Its field then
            // shows the folder with a final '/'.
            ui.folderAnswers.enqueue(folder);
            click(buttonIn(p, QLatin1String(tag) + QStringLiteral(" Browse")));
            EXPECT_EQ(childNamed<QLineEdit>(p, QLatin1String(tag))->text(), folder + u'/');
        }
        type(childNamed<QLineEdit>(p, QStringLiteral("Image Url")), shopUrl + QStringLiteral("/images/"));
        // The host's cart script lives beside the shop; the walk leaves it alone.
        const QString cgi = QStringLiteral("http://127.0.0.1:%1/cgi-bin/").arg(http.port());
        type(childNamed<QLineEdit>(p, QStringLiteral("Cart Path")), cgi);
        type(childNamed<QLineEdit>(p, QStringLiteral("Script Path")), cgi);
        type(childNamed<QLineEdit>(p, QStringLiteral("FTP Url")), ftp.url());
        type(childNamed<QLineEdit>(p, QStringLiteral("FTP Dir")), QStringLiteral("shop/maple"));
        // None of the three folders exist yet, so UPDATE asks once for each. That gives four
        // messages: three questions and the save confirmation.
        for (int i = 0; i < 3; ++i)
            ui.answers.enqueue(true); // create each folder
        click(buttonIn(p, QStringLiteral("UPDATE")));
        const QStringList messages = newMessages();
        EXPECT_EQ(messages.size(), 4) << messages.join(u'|').toStdString();
        EXPECT_EQ(messages.last(), QStringLiteral("info: Changes Saved!"));
        // The thumbs folder is made inside the Local Image Path on saving.
        EXPECT_TRUE(QFileInfo(site + QStringLiteral("pictures/thumbs")).isDir());
        // The full URL typed under the shop's WWW location is kept only as the part relative to
        // it.
        EXPECT_EQ(childNamed<QLineEdit>(p, QStringLiteral("Image Url"))->text(), QStringLiteral("images/"));
        EXPECT_TRUE(state->catalogReady);
    }
    {
        SCOPED_TRACE("5. Shipping, Taxes and the order field with a blank in its name");
        showPage(ShippingPage);
        auto* grid = childNamed<QTableView>(page(ShippingPage), QStringLiteral("shippingGrid"));
        ASSERT_TRUE(grid && grid->model()->rowCount() > 0);
        // The last column of the first shipping row, written through the model rather than by
        // typing.
        const QModelIndex cell = grid->model()->index(0, grid->model()->columnCount() - 1);
        EXPECT_TRUE(grid->model()->setData(cell, QStringLiteral("8.50")));

        showPage(TaxesPage);
        // ADD NEW STATE asks first for the state, then for its rate. Any "Must be" message would
        // be a rejected entry.
        ui.promptAnswers.enqueue(QStringLiteral("ON"));
        ui.promptAnswers.enqueue(QStringLiteral("13%"));
        click(buttonIn(page(TaxesPage), QStringLiteral("ADD NEW STATE")));
        EXPECT_EQ(childNamed<QListWidget>(page(TaxesPage), QStringLiteral("states"))->count(), 1);
        const QStringList taxMessages = newMessages();
        EXPECT_TRUE(taxMessages.filter(QStringLiteral("Must be")).isEmpty()) << taxMessages.join(u'|').toStdString();

        showPage(OrderFieldsPage);
        QWidget* fields = page(OrderFieldsPage);
        // A name with a blank. It must still come out as one select named "GLAZE COLOUR" on every
        // item page in step 9.
        ui.promptAnswers.enqueue(QStringLiteral("Glaze Colour"));
        click(buttonIn(fields, QStringLiteral("ADD ORDER FIELD")));
        for (const char* option : {"Celadon", "Tenmoku"}) {
            ui.promptAnswers.enqueue(QLatin1String(option));
            click(buttonIn(fields, QStringLiteral("ADD OPTION")));
        }
        // The option prompts' messages are not checked, so they are dropped here.
        newMessages();
        showPage(ItemsCatsPage);
    }
    {
        SCOPED_TRACE("6. a category, a sub-category and three items with pictures");
        // Both categories take the glaze field, so every item under Tea Bowls offers it.
        addCategory(QStringLiteral("Bowls"), QStringLiteral("NONE"), QStringLiteral("Bowls for every day."), true);
        addCategory(
            QStringLiteral("Tea Bowls"), QStringLiteral("Bowls"), QStringLiteral("For the tea ceremony."), true);
        for (const Item& item : items)
            addItem(item);
        const QStringList texts = treeTexts();
        for (const char* expected : {"Bowls", "Tea Bowls"})
            EXPECT_TRUE(texts.contains(QLatin1String(expected))) << texts.join(u'|').toStdString();
        for (const Item& item : items) {
            // filter counts rows containing the name. Exactly one means no item was added twice.
            EXPECT_TRUE(texts.filter(QLatin1String(item.name)).size() == 1) << item.name;
            // The chooser copied each picture from the camera folder into the Local Image Path.
            EXPECT_TRUE(QFile::exists(site + QStringLiteral("pictures/") + QLatin1String(item.picture)));
        }
        const QStringList messages = newMessages();
        EXPECT_TRUE(messages.filter(QStringLiteral("Must be")).isEmpty()) << messages.join(u'|').toStdString();
        EXPECT_TRUE(messages.filter(QStringLiteral("No Image Selected!")).isEmpty())
            << messages.join(u'|').toStdString();
    }
    {
        SCOPED_TRACE("7. Generate Catalog for the WWW with thumbnails");
        // The dialog is found by its title. Only the WWW radio button is set, and every check box
        // is ticked, thumbnails among them.
        answerModalTitled(QStringLiteral("Create Catalog"), [&](QWidget* dialog) {
            for (QRadioButton* r : dialog->findChildren<QRadioButton*>())
                r->setChecked(r->text() == QStringLiteral("Create Pages for the WWW"));
            for (QCheckBox* b : dialog->findChildren<QCheckBox*>())
                b->setChecked(true);
            // For the question about items without images, asked during GO.
            ui.answers.enqueue(true); // items without images too
            click(buttonIn(dialog, QStringLiteral("GO")));
        });
        triggerMenu(*window, QStringLiteral("File"), QStringLiteral("Generate Catalog"));
        EXPECT_TRUE(ui.log.contains(QStringLiteral("status: Site Created!"))) << ui.log.join(u'|').toStdString();
        // All three thumbnails are new on this first generation, so 3 made and 0 unchanged.
        EXPECT_TRUE(ui.log.contains(QStringLiteral("status: THUMBNAILS MADE: 3, UNCHANGED: 0")))
            << ui.log.join(u'|').toStdString();
        for (const Item& item : items)
            EXPECT_TRUE(QFile::exists(site + QStringLiteral("pictures/thumbs/") + QLatin1String(item.picture)))
                << item.picture;
        EXPECT_TRUE(QFile::exists(site + QStringLiteral("www/index.htm")));
        newMessages();
        // The site check finds nothing to complain of in the site as it will go out.
        QProcess check;
        // The program's own command line check runs on the same home and catalogue, with www as
        // its target.
        check.start(QStringLiteral(VENDRA_TEST_BIN_DIR "/vendra"),
            {QStringLiteral("--home"), home.path(), QStringLiteral("check"), QStringLiteral("--catalog"),
                QStringLiteral("ct_maple-pottery.mdb"), QStringLiteral("--target"), QStringLiteral("www")});
        // waitForFinished returns false when the process times out or never starts.
        ASSERT_TRUE(check.waitForFinished(60000));
        EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString()
                                       << check.readAllStandardError().toStdString();
    }
    {
        SCOPED_TRACE("8. Catalog Transmissions with every group, to a host whose folder does not exist yet");
        // The shop folder must be absent beforehand, so that the transmission itself has to create
        // it on the host.
        ASSERT_FALSE(QFileInfo::exists(ftp.root() + QStringLiteral("shop")));
        transmit({QStringLiteral("SEND HOME PAGE"), QStringLiteral("SEND CATEGORIES"), QStringLiteral("SEND ITEMS"),
            QStringLiteral("SEND SUPPORT FILES"), QStringLiteral("SEND ITEM IMAGES"),
            QStringLiteral("SEND ITEM THUMBS NAILS"), QStringLiteral("SEND SOUND FILES")});
        const QStringList messages = newMessages();
        EXPECT_EQ(messages, QStringList {QStringLiteral("info: TRANSMISSION COMPLETE!")});
        // The thumbnail goes under images/thumbs, following the Image Url "images/" set in step 4.
        for (const char* file : {"shop/maple/index.htm", "shop/maple/goto.htm", "shop/maple/toolbar.htm",
                 "shop/maple/home.htm", "shop/maple/images/thumbs/tea-bowl.jpg"})
            EXPECT_TRUE(QFile::exists(ftp.root() + QLatin1String(file))) << file;
    }
    {
        SCOPED_TRACE("9. the published shop in Chromium: every frame, link, picture and thumbnail");
        QProcess node;
        node.setWorkingDirectory(QStringLiteral(VENDRA_TEST_BROWSER_DIR));
        // The walk script prints one JSON object. It holds "error", "missing", "brokenPictures",
        // "pages" and "items", which the checks below read.
        node.start(QStringLiteral(VENDRA_TEST_NODE),
            {QStringLiteral(VENDRA_TEST_BROWSER_DIR "/walk_shop.mjs"), shopUrl + QStringLiteral("/index.htm")});
        ASSERT_TRUE(node.waitForFinished(90000)) << "the browser walk did not end";
        const QByteArray out = node.readAllStandardOutput();
        const QJsonObject walk = QJsonDocument::fromJson(out).object();
        // Output that is not a JSON object parses to an empty object. Both streams are printed
        // then.
        ASSERT_FALSE(walk.isEmpty()) << out.toStdString() << node.readAllStandardError().toStdString();
        EXPECT_FALSE(walk.contains(QStringLiteral("error"))) << walk[QStringLiteral("error")].toString().toStdString();
        const auto list = [&](const char* key) {
            QStringList out;
            for (const QJsonValue& v : walk[QLatin1String(key)].toArray())
                out << v.toString();
            return out;
        };
        EXPECT_TRUE(list("missing").isEmpty()) << list("missing").join(u'\n').toStdString();
        EXPECT_TRUE(list("brokenPictures").isEmpty()) << list("brokenPictures").join(u'\n').toStdString();
        const QStringList pages = list("pages");
        for (const char* reached : {"/index.htm", "/goto.htm", "/toolbar.htm", "/home.htm", "/homebody.htm"})
            EXPECT_FALSE(pages.filter(QLatin1String(reached)).isEmpty()) << reached;
        // Each element describes one item page: its text, its picture sources and the names of its
        // select boxes.
        const QJsonArray itemPages = walk[QStringLiteral("items")].toArray();
        EXPECT_EQ(itemPages.size(), 3);
        for (const Item& item : items) {
            bool shown = false;
            for (const QJsonValue& v : itemPages) {
                const QJsonObject page = v.toObject();
                const QString text = page[QStringLiteral("text")].toString();
                if (!text.contains(QLatin1String(item.name)))
                    continue;
                shown = true;
                EXPECT_TRUE(text.contains(QLatin1String(item.price))) << item.name << ": " << text.toStdString();
                bool picture = false;
                for (const QJsonValue& src : page[QStringLiteral("pictures")].toArray())
                    picture = picture || src.toString().endsWith(QLatin1String(item.picture));
                EXPECT_TRUE(picture) << item.name;
                QStringList selects;
                for (const QJsonValue& name : page[QStringLiteral("selects")].toArray())
                    selects << name.toString();
                EXPECT_TRUE(selects.contains(QStringLiteral("GLAZE COLOUR"))) << selects.join(u'|').toStdString();
            }
            EXPECT_TRUE(shown) << item.name;
        }
    }
    {
        SCOPED_TRACE("10. an order left on the host is fetched and shown in Orders");
        // An order file written straight into the published folder, as the host's cart would leave
        // it.
        ASSERT_TRUE(writeBytes(ftp.root() + QStringLiteral("shop/maple/o-1001"),
            "Order 1001 from Ann Example\r\n1 x MP-201 Tenmoku Tea Bowl, GLAZE COLOUR: Tenmoku\r\n"));
        transmit({QStringLiteral("GET NEW ORDERS")});
        EXPECT_TRUE(newMessages().contains(QStringLiteral("plain:  NEW ORDERS!")));
        // Fetching an order removes it from the host.
        EXPECT_FALSE(QFile::exists(ftp.root() + QStringLiteral("shop/maple/o-1001")));
        triggerMenu(*window, QStringLiteral("Transmissions"), QStringLiteral("Orders"));
        auto* orders = window->findChild<OrdersWindow*>();
        ASSERT_TRUE(orders && orders->isVisible());
        ASSERT_EQ(orders->list()->topLevelItemCount(), 1);
        // Column 2 of the list shows the order's first line.
        EXPECT_EQ(orders->list()->topLevelItem(0)->text(2), QStringLiteral("Order 1001 from Ann Example"));
        EXPECT_TRUE(orders->textView()->toPlainText().contains(QStringLiteral("Tenmoku Tea Bowl")));
        orders->close();
    }
    {
        SCOPED_TRACE("11. the window closed and started again: everything kept");
        // The log is cleared after the old window is gone, so the second start's messages are not
        // mixed with the first's.
        stopWindow();
        ui.log.clear();
        startWindow();
        EXPECT_TRUE(state->catalogFileName.endsWith(QStringLiteral("ct_maple-pottery.mdb")));
        EXPECT_TRUE(state->catalogReady);
        const QStringList texts = treeTexts();
        for (const char* expected : {"Bowls", "Tea Bowls"})
            EXPECT_TRUE(texts.contains(QLatin1String(expected))) << texts.join(u'|').toStdString();
        for (const Item& item : items)
            EXPECT_EQ(texts.filter(QLatin1String(item.name)).size(), 1) << item.name;
        showPage(CompanyInformationPage);
        // The WWW location was typed with a final '/' in step 3 and comes back without it.
        EXPECT_EQ(childNamed<QLineEdit>(page(CompanyInformationPage), QStringLiteral("WWW location"))->text(), shopUrl);
        EXPECT_EQ(state->paths.ftpDir, QStringLiteral("shop/maple"));
        // The local image path is kept with its final '/'.
        EXPECT_EQ(state->paths.localImagePath, site + QStringLiteral("pictures/"));
        stopWindow();
    }
}

} // namespace
