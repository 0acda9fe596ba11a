#include "app/ui/SettingsPages.h"

#include "app/CommandTable.h"
#include "app/ui/MainWindow.h"
#include "session/AppState.h"
#include "session/SettingsPage.h"
#include "settings/CardSettings.h"
#include "settings/CartTypeSettings.h"
#include "settings/CompanyInfoSettings.h"
#include "settings/OrderFieldSettings.h"
#include "settings/PageSwitch.h"
#include "settings/PathsSettings.h"
#include "settings/PreferencesSettings.h"
#include "settings/ReturnPolicySettings.h"
#include "settings/ShippingSettings.h"
#include "settings/TaxSettings.h"
#include "settings/ui/CartTypePanel.h"
#include "settings/ui/CompanyInfoPanel.h"
#include "settings/ui/CreditCardsPanel.h"
#include "settings/ui/OrderFieldsPanel.h"
#include "settings/ui/PathsPanel.h"
#include "settings/ui/PreferencesDialog.h"
#include "settings/ui/ReturnPolicyPanel.h"
#include "settings/ui/ShippingPanel.h"
#include "settings/ui/TaxesPanel.h"

#include <QPointer>
#include <QTabWidget>

namespace {

// The pages' logic and the switch live as long as the window; the panels only show them.
class SettingsPages : public QObject
{
public:
    SettingsPages(MainWindow& window, AppState& state)
        : QObject(&window)
        , m_window(window)
        , m_state(state)
    { }

    void install();

private:
    template <typename Panel> void addPage(int index, Panel* panel)
    {
        m_window.setSettingsPageWidget(index, panel);
        m_switch.setLoader(index, [page = QPointer<Panel>(panel)](Interaction&) {
            if (page)
                page->load();
        });
    }

    MainWindow& m_window;
    AppState& m_state;
    PageSwitch m_switch;
    CompanyInfoSettings m_company;
    ReturnPolicySettings m_returnPolicy;
    PathsSettings m_paths;
    CartTypeSettings m_cartType;
    ShippingSettings m_shipping;
    TaxSettings m_taxes;
    CardSettings m_cards;
    OrderFieldSettings m_orderFields;
    PreferencesSettings m_preferences;
    QPointer<PreferencesDialog> m_preferencesDialog;
};

void SettingsPages::install()
{
    MainWindow& window = m_window;
    const PanelContext context {m_state, [&window]() -> Interaction& { return window.interaction(); }};

    addPage(CompanyInformationPage,
        new CompanyInfoPanel(
            m_company, context, [&window] { return window.schemeList(); },
            [&window]() -> ImageChooser& { return window.imageChooser(); }));
    addPage(ShippingPage, new ShippingPanel(m_shipping, context));
    addPage(CreditCardsPage, new CreditCardsPanel(m_cards, context));
    addPage(ReturnPolicyPage, new ReturnPolicyPanel(m_returnPolicy, context));
    addPage(OrderFieldsPage, new OrderFieldsPanel(m_orderFields, context));
    m_paths.hideStopButton = [&window] {
        if (QWidget* stop = window.stopButton())
            stop->hide();
    };
    addPage(PathsPage, new PathsPanel(m_paths, context));
    addPage(TaxesPage, new TaxesPanel(m_taxes, context));
    addPage(CartTypePage, new CartTypePanel(m_cartType, context));

    m_switch.setCurrentPage(window.settingsTabs()->currentIndex());
    connect(window.settingsTabs(), &QTabWidget::currentChanged, this,
        [this](int index) { m_switch.pageChosen(m_state, m_window.interaction(), index); });

    m_preferencesDialog = new PreferencesDialog(m_preferences, context, &window);
    window.setCommand(CommandId::preferences, [dialog = m_preferencesDialog] {
        if (dialog)
            dialog->run();
    });
}

} // namespace

void installSettingsPages(MainWindow& window, AppState& state)
{
    auto* pages = new SettingsPages(window, state);
    pages->install();
}

void showCatalogPaths(MainWindow& window)
{
    if (auto* paths = qobject_cast<PathsPanel*>(window.settingsPageWidget(PathsPage)))
        paths->showState();
}
