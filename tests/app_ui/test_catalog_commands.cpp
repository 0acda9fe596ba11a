#include "app/CommandTable.h"
#include "app/ui/CatalogCommands.h"
#include "app/ui/MainWindow.h"
#include "app/ui/SettingsPages.h"
#include "session/AppState.h"
#include "session/SettingsPage.h"
#include "session/Startup.h"
#include "store/Tables.h"
#include "support/QtPrint.h"
#include "support/ScriptedInteraction.h"
#include "support/TestHome.h"
#include "support/WindowScriptedInteraction.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// The demo catalogue in use after a first start, in a window with its settings pages and catalogue commands.
class CatalogCommandsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        state.programDir = home.path();
        ScriptedInteraction startUi;
        ASSERT_TRUE(startUp(state, startUi, {}));
        ASSERT_TRUE(state.catalogDb);
        window = std::make_unique<MainWindow>(state);
        ui.attach(*window, state);
        window->setInteraction(&ui);
        window->setSchemeList({QStringLiteral("Toolbar on Top")});
        installSettingsPages(*window, state);
        CatalogHooks hooks;
        hooks.showPaths = [this] { showCatalogPaths(*window); };
        installCatalogCommands(*window, state, hooks);
    }

    QLineEdit* companyBox(const char* field) const
    {
        return window->settingsPageWidget(CompanyInformationPage)->findChild<QLineEdit*>(QLatin1String(field));
    }
    QPushButton* companyUpdate() const
    {
        for (QPushButton* b : window->settingsPageWidget(CompanyInformationPage)->findChildren<QPushButton*>()) {
            if (b->text() == QStringLiteral("UPDATE"))
                return b;
        }
        return nullptr;
    }
    QTabWidget* tabs() const { return window->settingsTabs(); }

    TestHome home;
    AppState state;
    WindowScriptedInteraction ui;
    std::unique_ptr<MainWindow> window;
};

// After "New Catalog" no page may go on showing the previous catalogue's values, where a following UPDATE would
// write them into the new one.
TEST_F(CatalogCommandsTest, NewCatalogLeavesNoPageShowingThePreviousCatalogue)
{
    tabs()->setCurrentIndex(CompanyInformationPage);
    ASSERT_EQ(companyBox("company name")->text(), QStringLiteral("Juniper Lane Home Goods"));

    ui.promptAnswers.enqueue(QStringLiteral("shop"));
    ui.answers.enqueue(false); // no style pictures
    window->runCommand(CommandId::newCatalog);
    ASSERT_EQ(ui.messages().last(), QStringLiteral("plain: Catalog: shop created."));

    EXPECT_EQ(tabs()->currentIndex(), ItemsCatsPage);
    tabs()->setCurrentIndex(CompanyInformationPage);
    ASSERT_EQ(tabs()->currentIndex(), CompanyInformationPage);
    EXPECT_EQ(companyBox("company name")->text(), QString()) << "the new catalogue's own value";
    companyUpdate()->click();
    const Record profile = rowsInStoredOrder(*state.catalogDb, QStringLiteral("company profile")).first();
    EXPECT_EQ(profile.text(QStringLiteral("company name")), QString());
    EXPECT_EQ(state.catalogDb->path(), home.file(QStringLiteral("ct_shop.mdb")));
}

TEST_F(CatalogCommandsTest, OpenCatalogShowsTheOpenedCatalogueOnEveryPage)
{
    const QString other = home.file(QStringLiteral("ct_other.mdb"));
    ASSERT_TRUE(QFile::copy(state.catalogDb->path(), other));
    {
        auto db = Database::open(other);
        db->run(QStringLiteral("UPDATE [company profile] SET [company name] = 'Other Shop'"));
    }
    tabs()->setCurrentIndex(CompanyInformationPage);
    ASSERT_EQ(companyBox("company name")->text(), QStringLiteral("Juniper Lane Home Goods"));

    ui.fileAnswers.enqueue(other);
    window->runCommand(CommandId::openCatalog);

    EXPECT_EQ(tabs()->currentIndex(), ItemsCatsPage);
    tabs()->setCurrentIndex(CompanyInformationPage);
    EXPECT_EQ(companyBox("company name")->text(), QStringLiteral("Other Shop"));
}

} // namespace
