#include "app/ui/MainWindow.h"

#include "app/CommandTable.h"
#include "app/ResizeRule.h"
#include "app/ui/AboutBox.h"
#include "app/ui/CommandWidgets.h"
#include "app/ui/HelpWindow.h"
#include "app/ui/WelcomeWindow.h"
#include "app/ui/WindowInteraction.h"
#include "images/ui/SelectImageDialog.h"
#include "session/AppState.h"
#include "session/ForwardingInteraction.h"
#include "session/SettingsPage.h"
#include "session/ToolbarClick.h"
#include "store/DatabaseError.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Where the tabs and the tree sit; their sizes follow the window by the resize rule.
constexpr int tabMargin = 6;
constexpr int treeMargin = 6;

QSize twipsOf(QSize pixels)
{
    return {Twips::fromPixels(pixels.width()), Twips::fromPixels(pixels.height())};
}

QSize pixelsOf(QSize twips)
{
    return {Twips::toPixels(twips.width()), Twips::toPixels(twips.height())};
}

} // namespace

MainWindow::MainWindow(AppState& state, QWidget* parent)
    : QMainWindow(parent)
    , m_state(state)
    , m_ownInteraction(std::make_unique<WindowInteraction>(*this))
    , m_interaction(std::make_unique<ForwardingInteraction>(*m_ownInteraction))
    , m_helpFile(helpFilePath(state.programDir))
{
    setObjectName(QStringLiteral("mainWindow"));
    showCatalogInTitle();
    setMinimumSize(Twips::toPixelsAtLeast(Twips::minWindowWidth), Twips::toPixelsAtLeast(Twips::minWindowHeight));
    resize(800, 600);

    m_catalogActionsMenu = fillMenuBar(menuBar(), [this](const QString& id) { runCommand(id); });
    connect(m_catalogActionsMenu, &QMenu::aboutToShow, this, &MainWindow::catalogActionsMenuShown);
    m_toolBar = makeCommandToolBar(this, [this](const QString& key) { clickToolbarButton(key); });
    addToolBar(Qt::TopToolBarArea, m_toolBar);
    buildStatusBar();
    buildTabs();

    setCommand(CommandId::exit, [this] { exitProgram(); });
    setCommand(CommandId::helpContents, [this] { showHelpContents(); });
    setCommand(CommandId::about, [this] { showAbout(); });

    recordTabWidthRatio();
    m_layoutReady = true;
    connect(&m_state.events, &SessionEvents::settingsPageRequested, this, &MainWindow::showSettingsPage);
    connect(&m_state.events, &SessionEvents::schemeListChanged, this, &MainWindow::setSchemeList);
    connect(&m_state.events, &SessionEvents::shipClassesListed, this, &MainWindow::setShipClassList);
}

MainWindow::~MainWindow() = default;

Interaction& MainWindow::interaction() const
{
    return *m_interaction;
}

void MainWindow::setInteraction(Interaction* ui)
{
    m_interaction->setTarget(ui ? *ui : *m_ownInteraction);
}

ImageChooser& MainWindow::imageChooser()
{
    if (m_imageChooser)
        return *m_imageChooser;
    if (!m_selectImage)
        m_selectImage = new SelectImageDialog(m_state, interaction(), this);
    return *m_selectImage;
}

void MainWindow::setImageChooser(ImageChooser* chooser)
{
    m_imageChooser = chooser;
}

void MainWindow::buildStatusBar()
{
    m_statusText = new QLabel(this);
    m_statusText->setObjectName(QStringLiteral("statusText"));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->setMaximumWidth(200);
    m_progress->hide();
    statusBar()->addWidget(m_statusText, 1);
    statusBar()->addWidget(m_progress);
}

void MainWindow::buildTabs()
{
    auto* host = new QWidget(this);
    host->setObjectName(QStringLiteral("tabHost"));
    setCentralWidget(host);
    host->installEventFilter(this); // a panel docked below the tabs changes their room, not the window's size

    m_tabs = new QTabWidget(host);
    m_tabs->setObjectName(QStringLiteral("settingsTabs"));
    for (int page = 0; page < pageCount; ++page) {
        m_pages[page] = new QWidget;
        m_pages[page]->setObjectName(QStringLiteral("settingsPage%1").arg(page));
        m_tabs->addTab(m_pages[page], QString::fromLatin1(settingsPageCaptions[page]));
        if (page == ItemsCatsPage)
            continue;
        // Every settings page sits top-left and scrolls where the window is too small for it.
        auto* scroll = new QScrollArea(m_pages[page]);
        scroll->setObjectName(QStringLiteral("settingsScroll%1").arg(page));
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto* layout = new QVBoxLayout(m_pages[page]);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(scroll);
    }
    // The tabs keep the share of the window's width they have now.
    m_tabs->setGeometry(tabMargin, tabMargin, width() - 2 * tabMargin, height() - 2 * tabMargin);

    auto* tree = new QTreeView;
    tree->setObjectName(QStringLiteral("catalogTree"));
    tree->setHeaderHidden(true);
    setSettingsPageWidget(ItemsCatsPage, tree);
    for (int page = 1; page < pageCount; ++page)
        setSettingsPageWidget(page, new QWidget);

    connect(m_tabs, &QTabWidget::currentChanged, this, [this] { applyResizeRule(); });
}

void MainWindow::setCommand(const QString& id, std::function<void()> handler)
{
    m_commands.insert(id, std::move(handler));
}

void MainWindow::runCommand(const QString& id)
{
    const auto found = m_commands.constFind(id);
    if (found == m_commands.constEnd() || !*found) {
        // The assembled window has a handler for every entry and button: one without is a wiring fault.
        qWarning("vendra: the command %s has no handler", qUtf8Printable(id));
        return;
    }
    // "Site Created!" or a note about another catalogue would otherwise stand beside this command's outcome.
    setStatusText(QString());
    if (commandTraits(id).replacesCatalog && !mayLeave())
        return;
    const QString catalogBefore = m_state.catalogFileName;
    const Database* databaseBefore = m_state.catalogDb.get();
    // A damaged page of the catalogue shows only when it is read; the command ends, the program goes on.
    try {
        (*found)();
    } catch (const DatabaseError& error) {
        interaction().busy(false);
        interaction().info(damagedCatalogMessage(error.text()));
    }
    if (m_state.catalogFileName != catalogBefore || m_state.catalogDb.get() != databaseBefore) {
        showCatalogInTitle();
        if (!m_state.catalogFileName.isEmpty())
            Q_EMIT m_state.events.catalogueChanged();
    }
}

void MainWindow::showCatalogInTitle()
{
    const QString file = QFileInfo(m_state.catalogFileName).fileName();
    setWindowTitle(file.isEmpty() ? QStringLiteral("VENDRA") : QStringLiteral("VENDRA \u2014 ") + file);
}

void MainWindow::clickToolbarButton(const QString& key)
{
    setStatusText(QString());
    if (!toolbarClick(m_state, interaction(), key))
        return;
    for (const ToolbarButton& button : toolbarButtons()) {
        if (button.key == key) {
            runCommand(button.commandId);
            return;
        }
    }
}

void MainWindow::setCommandsEnabled(bool on)
{
    // Every action, not just the bars: a disabled bar would still let its actions' shortcuts through.
    std::function<void(const QList<QAction*>&)> enable = [&](const QList<QAction*>& actions) {
        for (QAction* action : actions) {
            action->setEnabled(on);
            if (action->menu())
                enable(action->menu()->actions());
        }
    };
    enable(menuBar()->actions());
    menuBar()->setEnabled(on);
    m_toolBar->setEnabled(on);
    // The tab bar only: the STOP button lives on the "Items/Cats" page and must stay usable.
    m_tabs->tabBar()->setEnabled(on);
}

void MainWindow::catalogActionsMenuShown()
{
    if (catalogActionsMenuAvailable(m_state))
        return;
    // The message waits until the menu has gone, so that it does not open under the menu's mouse grab.
    QTimer::singleShot(0, this, [this] {
        m_catalogActionsMenu->close();
        catalogActionsMenuOpened(m_state, interaction());
    });
}

void MainWindow::showSettingsPage(int index)
{
    m_tabs->setCurrentIndex(index);
}

QWidget* MainWindow::settingsPageWidget(int index) const
{
    if (index < 0 || index >= pageCount)
        return nullptr;
    return m_panels[index];
}

void MainWindow::setSettingsPageWidget(int index, QWidget* widget)
{
    if (index < 0 || index >= pageCount || !widget || widget == m_panels[index])
        return;
    delete m_panels[index];
    if (index == ItemsCatsPage) {
        widget->setParent(m_pages[index]);
        if (!widget->testAttribute(Qt::WA_Resized) && widget->sizeHint().isValid())
            widget->resize(widget->sizeHint());
        widget->move(treeMargin, treeMargin);
        widget->show();
    } else {
        // The panel takes the page's width; its height too when it has rows that grow, otherwise the room below
        // stays empty rather than spreading its rows apart.
        auto* holder = new QWidget;
        auto* layout = new QVBoxLayout(holder);
        layout->addWidget(widget);
        const QLayout* own = widget->layout();
        if (!own || !(own->expandingDirections() & Qt::Vertical))
            layout->addStretch();
        m_pages[index]->findChild<QScrollArea*>()->setWidget(holder);
    }
    m_panels[index] = widget;
    if (m_stopButton && index == ItemsCatsPage)
        m_stopButton->raise();
    applyResizeRule();
}

QTreeView* MainWindow::catalogTree() const
{
    return qobject_cast<QTreeView*>(m_panels[ItemsCatsPage].data());
}

void MainWindow::setStopButton(QWidget* button)
{
    m_stopButton = button;
    if (!button)
        return;
    button->setParent(m_pages[ItemsCatsPage]);
    button->raise();
    applyResizeRule();
}

void MainWindow::setStatusText(const QString& text)
{
    m_statusText->setText(text);
}

QString MainWindow::statusText() const
{
    return m_statusText->text();
}

void MainWindow::setProgress(int done, int total)
{
    if (total <= 0) {
        m_progress->hide();
        return;
    }
    m_progress->setRange(0, total);
    m_progress->setValue(qBound(0, done, total));
    m_progress->show();
}

void MainWindow::recordTabWidthRatio()
{
    m_tabWidthRatio = double(m_tabs->width()) / width();
}

void MainWindow::showWelcome()
{
    if (!m_welcome)
        m_welcome = new WelcomeWindow(this);
    m_welcome->adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        m_welcome->move(screen->availableGeometry().center() - m_welcome->rect().center());
    m_welcome->show();
    m_welcome->repaint();
    QCoreApplication::processEvents();
}

void MainWindow::closeWelcome()
{
    if (m_welcome)
        m_welcome->close();
}

void MainWindow::showHelpContents()
{
    if (!m_help)
        m_help = new HelpWindow(this);
    m_help->showContents(m_helpFile);
}

void MainWindow::showAbout()
{
    AboutBox box(this);
    box.exec();
}

void MainWindow::exitProgram()
{
    // Changes are stored as they are made, except what a page holds until its UPDATE.
    if (!mayLeave())
        return;
    endProgram();
}

void MainWindow::endProgram()
{
    if (m_help)
        m_help->close();
    QCoreApplication::exit(0);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // After the layout pass that resized it, when the docked panels have their final size too.
    if (watched == centralWidget() && event->type() == QEvent::Resize)
        QMetaObject::invokeMethod(this, &MainWindow::applyResizeRule, Qt::QueuedConnection);
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    applyResizeRule();
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The pages have their final place inside the tabs only now.
    applyResizeRule();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!mayLeave()) {
        event->ignore();
        return;
    }
    event->accept();
    endProgram();
}

QPoint MainWindow::tabAreaToPage(int page, QPoint twips) const
{
    const QPoint pixels(Twips::toPixels(twips.x()), Twips::toPixels(twips.y()));
    return pixels - m_pages[page]->mapTo(m_tabs, QPoint(0, 0));
}

void MainWindow::applyResizeRule()
{
    if (!m_layoutReady)
        return;
    const int page = m_tabs->currentIndex();
    QWidget* panel = settingsPageWidget(page);

    ResizeInput in;
    in.window = twipsOf(size());
    in.tabWidthRatio = m_tabWidthRatio;
    in.shownPage = page;
    ResizeLayout out = resizeLayout(in);

    if (out.windowSnapped) {
        // The resize this causes comes back here with the window at its minimum.
        resize(Twips::toPixelsAtLeast(out.window.width()), Twips::toPixelsAtLeast(out.window.height()));
        return;
    }
    if (const int docked = dockedBelowHeight()) {
        // A panel docked below the tabs (the FTP replies) takes its height from them; the window does not grow.
        in.window.rheight() -= Twips::fromPixels(docked);
        out = resizeLayout(in);
        const int excess = out.window.height() - in.window.height(); // what the minimum would add
        out.tabArea.rheight() -= excess;
        if (out.tree)
            out.tree->rheight() -= excess;
        if (out.stopButton)
            out.stopButton->ry() -= excess / 2;
    }
    m_tabs->resize(pixelsOf(out.tabArea));
    if (out.tree && panel)
        panel->resize(pixelsOf(*out.tree));
    if (out.stopButton && m_stopButton)
        m_stopButton->move(tabAreaToPage(page, *out.stopButton));
}

int MainWindow::dockedBelowHeight() const
{
    int height = 0;
    for (QDockWidget* dock : findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly)) {
        if (dock->isVisible() && !dock->isFloating() && dockWidgetArea(dock) == Qt::BottomDockWidgetArea)
            height += dock->height();
    }
    return height;
}
