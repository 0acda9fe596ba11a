#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

struct AppState;
class ForwardingInteraction;
class HelpWindow;
class ImageChooser;
class Interaction;
class QLabel;
class QMenu;
class QProgressBar;
class QTabWidget;
class QToolBar;
class QTreeView;
class SelectImageDialog;
class WelcomeWindow;
class WindowInteraction;

// The program's one main window: menus, toolbar, status bar and the settings tabs. Commands are run by id
// (see CommandId); whoever carries a command out registers its handler with setCommand.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr int pageCount = 9;

    explicit MainWindow(AppState& state, QWidget* parent = nullptr);
    ~MainWindow() override;

    AppState& state() const { return m_state; }
    // The window's user: forwards to the window's own message boxes and dialogs, or to the Interaction put in
    // their place (nullptr restores the window's own). Logic keeps this reference for the window's lifetime.
    Interaction& interaction() const;
    void setInteraction(Interaction* ui);
    WindowInteraction& ownInteraction() const { return *m_ownInteraction; }
    // The one "SELECT IMAGE" dialog (made at the first use, hidden between uses), unless another chooser was put
    // in its place.
    ImageChooser& imageChooser();
    void setImageChooser(ImageChooser* chooser);

    void setCommand(const QString& id, std::function<void()> handler);
    bool hasCommand(const QString& id) const { return m_commands.value(id) != nullptr; }
    // Clears the status text of earlier commands, then runs the command. Commands that replace the catalogue in
    // use (and exit) run only when the leave check lets them.
    void runCommand(const QString& id);
    // Asked before edits that wait for saving would be lost; false keeps the user where they are.
    void setLeaveCheck(std::function<bool()> check) { m_leaveCheck = std::move(check); }
    bool mayLeave() const { return !m_leaveCheck || m_leaveCheck(); }
    // "VENDRA — <catalog file>", or "VENDRA" with none.
    void showCatalogInTitle();
    // A toolbar button: its checks, then its command.
    void clickToolbarButton(const QString& key);
    // Switched off while a generation run has the window.
    void setCommandsEnabled(bool on);

    QTabWidget* settingsTabs() const { return m_tabs; }
    void showSettingsPage(int index);
    // The page's content: the catalogue tree on "Items/Cats", a panel on the others.
    QWidget* settingsPageWidget(int index) const;
    // Takes ownership; the previous content is deleted.
    void setSettingsPageWidget(int index, QWidget* widget);
    QTreeView* catalogTree() const;
    // The STOP button of a generation run; it is kept in place on the "Items/Cats" page.
    void setStopButton(QWidget* button);
    QWidget* stopButton() const { return m_stopButton; }

    void setStatusText(const QString& text);
    QString statusText() const;
    void setProgress(int done, int total);
    QProgressBar* progressBar() const { return m_progress; }

    void recordTabWidthRatio();
    // The tabs' share of the window's width when the window was laid out; resizing keeps it.
    double tabWidthRatio() const { return m_tabWidthRatio; }

    void setSchemeList(const QStringList& names) { m_schemeList = names; }
    const QStringList& schemeList() const { return m_schemeList; }
    void setShipClassList(const QStringList& classes) { m_shipClassList = classes; }
    const QStringList& shipClassList() const { return m_shipClassList; }

    void showWelcome();
    void closeWelcome();

    QString helpFile() const { return m_helpFile; }
    void showHelpContents();
    void showAbout();
    void exitProgram();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildTabs();
    void buildStatusBar();
    void catalogActionsMenuShown();
    void applyResizeRule();
    void endProgram();
    int dockedBelowHeight() const;
    QPoint tabAreaToPage(int page, QPoint twips) const;

    AppState& m_state;
    double m_tabWidthRatio = 1.0;
    std::unique_ptr<WindowInteraction> m_ownInteraction;
    std::unique_ptr<ForwardingInteraction> m_interaction;
    QPointer<SelectImageDialog> m_selectImage;
    ImageChooser* m_imageChooser = nullptr;
    QHash<QString, std::function<void()>> m_commands;
    std::function<bool()> m_leaveCheck;

    QToolBar* m_toolBar = nullptr;
    QMenu* m_catalogActionsMenu = nullptr;
    QTabWidget* m_tabs = nullptr;
    std::array<QWidget*, pageCount> m_pages {};
    std::array<QPointer<QWidget>, pageCount> m_panels {};
    QPointer<QWidget> m_stopButton;
    QLabel* m_statusText = nullptr;
    QProgressBar* m_progress = nullptr;

    QStringList m_schemeList;
    QStringList m_shipClassList;
    QPointer<WelcomeWindow> m_welcome;
    QPointer<HelpWindow> m_help;
    QString m_helpFile;
    bool m_layoutReady = false; // the tabs' width share is known
};
