/*
 * Builds the settings panels, each over a logic object owned by one SettingsPages object that the
 * window parents, and places them in the window's tabs. Each page loads itself whenever the
 * session reports it shown. Four pages (company information, return policy, paths, cart type)
 * register with UnsavedEdits, and every tab change goes through pageChosen, which settles the page
 * being left and puts the tab back when the user refuses. The window's leave check uses the same
 * settle, and the Preferences command runs a dialog made once.
 */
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
#include "settings/UnsavedEdits.h"
#include "settings/ui/CartTypePanel.h"
#include "settings/ui/CompanyInfoPanel.h"
#include "settings/ui/CreditCardsPanel.h"
#include "settings/ui/OrderFieldsPanel.h"
#include "settings/ui/PathsPanel.h"
#include "settings/ui/PreferencesDialog.h"
#include "settings/ui/ReturnPolicyPanel.h"
#include "settings/ui/ShippingPanel.h"
#include "settings/ui/TaxesPanel.h"
#include "store/DatabaseError.h"

#include <QPointer>
#include <QTabWidget>

namespace {

// The pages' logic and the switch live as long as the window; the panels only show them.
class SettingsPages : public QObject
{
public:
    // The window parents this object, so the logic members and the switch are destroyed with it.
    SettingsPages(MainWindow& window, AppState& state)
        : QObject(&window)
        , m_window(window)
        , m_state(state)
    { }

    void install();

private:
    // A page whose edits wait for its UPDATE button: saved as the button does, dropped by loading it again.
    template <typename Panel, typename Logic>
    void watchEdits(int index, Panel* panel, Logic& logic, std::function<bool()> changed)
    {
        // The save and reload calls do nothing once the panel is gone, while the logic, a member
        // here, lives on.
        const QPointer<Panel> page(panel);
        // The entry holds the page's caption, the check for pending edits, a save that runs the
        // logic's update and then refreshes the panel, and a discard that reloads the panel.
        m_edits.setPage(index,
            {QString::fromLatin1(settingsPageCaptions[index]), std::move(changed),
                [this, page, &logic](Interaction& ui) {
                    logic.update(m_state, ui);
                    if (page)
                        page->showState();
                },
                [page](Interaction&) {
                    if (page)
                        page->load();
                }});
    }
    void pageChosen(int index);
    bool mayLeaveShownPage();

    template <typename Panel> void addPage(int index, Panel* panel)
    {
        m_window.setSettingsPageWidget(index, panel);
        // The panel is the connection's context, so the reload ends with the panel; any shown
        // index other than this page's is ignored.
        connect(&m_state.events, &SessionEvents::settingsPageShown, panel, [index, panel](int shown) {
            if (shown != index)
                return;
            try {
                // Only DatabaseError is caught here; other exceptions from load pass on.
                panel->load();
            } catch (const DatabaseError&) {
                // A page that cannot be read shows what it could; the boxes concerned stay empty.
            }
        });
    }

    MainWindow& m_window;
    AppState& m_state;
    PageSwitch m_switch;
    UnsavedEdits m_edits;
    int m_shown = 0; // the page whose edits are pending
    // True while a settle runs, so a tab change or leave check that arrives during it is let
    // through without settling again.
    bool m_settling = false;
    // True while the tab is put back, so the currentChanged that setCurrentIndex emits is ignored.
    bool m_reverting = false;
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
    const SessionContext context {m_state, window.interaction(), m_state.events};

    auto* company = new CompanyInfoPanel(
        m_company, context, [&window] { return window.schemeList(); },
        [&window]() -> ImageChooser& { return window.imageChooser(); });
    addPage(CompanyInformationPage, company);
    watchEdits(CompanyInformationPage, company, m_company, [this] { return m_company.hasChanges(); });
    addPage(ShippingPage, new ShippingPanel(m_shipping, context));
    addPage(CreditCardsPage, new CreditCardsPanel(m_cards, context));
    auto* returnPolicy = new ReturnPolicyPanel(m_returnPolicy, context);
    addPage(ReturnPolicyPage, returnPolicy);
    watchEdits(ReturnPolicyPage, returnPolicy, m_returnPolicy, [this] { return m_returnPolicy.hasChanges(); });
    addPage(OrderFieldsPage, new OrderFieldsPanel(m_orderFields, context));
    connect(&m_state.events, &SessionEvents::pathsFoundInvalid, this, [&window] {
        if (QWidget* stop = window.stopButton())
            stop->hide();
    });
    auto* paths = new PathsPanel(m_paths, context);
    addPage(PathsPage, paths);
    watchEdits(PathsPage, paths, m_paths, [this] { return PathsSettings::hasChanges(m_state); });
    addPage(TaxesPage, new TaxesPanel(m_taxes, context));
    auto* cartType = new CartTypePanel(m_cartType, context);
    addPage(CartTypePage, cartType);
    watchEdits(CartTypePage, cartType, m_cartType, [this] { return m_cartType.hasChanges(); });

    // Tracking starts from whichever tab is current now, so the first switch settles that page.
    m_shown = window.settingsTabs()->currentIndex();
    m_switch.setCurrentPage(m_shown);
    connect(window.settingsTabs(), &QTabWidget::currentChanged, this, &SettingsPages::pageChosen);
    window.setLeaveCheck([this] { return mayLeaveShownPage(); });

    m_preferencesDialog = new PreferencesDialog(m_preferences, context, &window);
    // The command holds the QPointer by value and does nothing once the dialog is deleted.
    window.setCommand(CommandId::preferences, [dialog = m_preferencesDialog] {
        if (dialog)
            dialog->run();
    });
}

void SettingsPages::pageChosen(int index)
{
    if (m_reverting)
        return;
    // For example, with pending edits on Paths the user picks Taxes: settle asks, and on a refusal
    // the tab returns to Paths with m_shown unchanged and the switch never told.
    if (!m_settling && index != m_shown) {
        m_settling = true;
        const bool leave = m_edits.settle(m_shown, m_window.interaction());
        m_settling = false;
        if (!leave) {
            m_reverting = true;
            m_window.settingsTabs()->setCurrentIndex(m_shown);
            m_reverting = false;
            return;
        }
        // The nested pageChosen for that other page ran while m_settling was set, so it already
        // moved m_shown and told the switch; stopping here keeps this call from overriding it.
        if (m_window.settingsTabs()->currentIndex() != index)
            return; // saving chose another page itself (paths found invalid)
    }
    m_shown = index;
    m_switch.pageChosen(m_state, m_window.interaction(), index);
}

bool SettingsPages::mayLeaveShownPage()
{
    if (m_settling)
        return true;
    m_settling = true;
    const bool leave = m_edits.settle(m_shown, m_window.interaction());
    m_settling = false;
    return leave;
}

} // namespace

void installSettingsPages(MainWindow& window, AppState& state)
{
    // The constructor parents it to the window, which deletes it.
    auto* pages = new SettingsPages(window, state);
    pages->install();
}

void showCatalogPaths(MainWindow& window)
{
    // qobject_cast yields null when the Paths page widget is absent or of another type, and then
    // nothing is shown.
    if (auto* paths = qobject_cast<PathsPanel*>(window.settingsPageWidget(PathsPage)))
        paths->showState();
}
