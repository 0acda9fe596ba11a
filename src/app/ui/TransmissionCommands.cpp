/*
 * Connects the transmission dialog, an FTP reply panel and the orders window to the window's
 * commands, over a Transmission and an OrderInbox kept in one TransmissionHolder. The reply panel
 * starts hidden and shows with each logged reply. The transmissions command runs the catalogue
 * guard, then readyToSend when given, then the modal dialog.
 */
#include "app/ui/TransmissionCommands.h"

#include "app/CommandTable.h"
#include "app/ui/MainWindow.h"
#include "session/AppState.h"
#include "session/CatalogGuard.h"
#include "session/Interaction.h"
#include "transmit/OrderInbox.h"
#include "transmit/Transmission.h"
#include "transmit/ui/OrdersWindow.h"
#include "transmit/ui/ReplyLogView.h"
#include "transmit/ui/TransmissionDialog.h"

#include <QDockWidget>

namespace {

// Owns the logic for the window's lifetime.
class TransmissionHolder : public QObject
{
public:
    explicit TransmissionHolder(const QString& programDir)
        : orders(programDir)
    { }
    Transmission transmission;
    OrderInbox orders;
};

} // namespace

Transmission& installTransmissionCommands(MainWindow& window, AppState& state, std::function<bool()> readyToSend)
{
    // Made without a parent; it is given the window as parent only after every widget that shows
    // its logic.
    auto* holder = new TransmissionHolder(state.programDir);
    Transmission& logic = holder->transmission;
    auto* dialog = new TransmissionDialog(logic, state, window.interaction(), &window);

    auto* view = new ReplyLogView(logic.replyLog());
    auto* dock = new QDockWidget(QStringLiteral("FTP Replies"), &window);
    dock->setObjectName(QStringLiteral("replyLogPanel"));
    dock->setWidget(view);
    // Closable and floatable, but not movable to another dock area.
    dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetFloatable);
    window.addDockWidget(Qt::BottomDockWidgetArea, dock);
    dock->hide();
    // With the view as context, each logged reply shows the panel again when the user closed it
    // and refreshes the view.
    QObject::connect(&state.events, &SessionEvents::repliesLogged, view, [dock, view] {
        if (!dock->isVisible())
            dock->show();
        view->logChanged();
    });

    window.setCommand(CommandId::catalogTransmissions, [&window, &state, dialog, readyToSend] {
        Interaction& ui = window.interaction();
        if (!catalogCommandGuard(state, ui))
            return;
        // An empty readyToSend skips this check.
        if (readyToSend && !readyToSend())
            return;
        dialog->showModal();
    });
    auto* orders = new OrdersWindow(holder->orders, &window);
    QObject::connect(
        orders, &OrdersWindow::problem, &window, [&window](const QString& text) { window.interaction().info(text); });
    window.setCommand(CommandId::orders, [orders] { orders->showOrders(); });
    // The window deletes its children in the order they came, so the logic goes after the widgets that show it.
    holder->setParent(&window);
    return logic;
}
