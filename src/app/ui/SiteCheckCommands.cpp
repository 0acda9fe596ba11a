/*
 * Checks the local or the WWW site and lists what it finds in a SiteCheckWindow, whose rows open
 * the matching category, item or home page in the catalogue editor or a page in the preview.
 * CheckInProgress turns the window's commands off and offers the STOP button for exactly the
 * duration of each check. One check call serves both "Check Site", which first asks which site,
 * and the after-run call, which lists only when problems are found; a shared flag keeps a second
 * check from starting while one runs. The before-transmission call checks through
 * confirmSiteBeforeSending instead.
 */
#include "app/ui/SiteCheckCommands.h"

#include "app/CommandTable.h"
#include "app/ui/MainWindow.h"
#include "editor/CatalogEditor.h"
#include "session/AppState.h"
#include "session/CatalogGuard.h"
#include "session/Interaction.h"
#include "tools/SiteCheck.h"
#include "tools/TransmitCheck.h"
#include "tools/ui/SiteCheckWindow.h"

#include <QAbstractButton>
#include <QPointer>
#include <QUrl>
#include <memory>

namespace {

inline const QString chooseSiteQuestion
    = QStringLiteral("Check the site created for the WWW?\n(No checks the site created for Local Access.)");

// The tree's row of the subject, or -1 when the tree does not show it.
int treeRowOf(const CatalogTree& tree, const SiteSubject& subject)
{
    // The home page matches its home row, an item a leaf row by item number, and a category a
    // non-leaf row by text; with duplicates the first row found wins.
    for (int row = 0; row < tree.rowCount(); ++row) {
        const bool match = subject.kind == SiteSubject::HomePage ? tree.isHomeRow(row)
            : subject.kind == SiteSubject::Item ? tree.isLeaf(row) && tree.rowItemNumber(row) == subject.name
                                                : !tree.isLeaf(row) && tree.text(row) == subject.name;
        if (match)
            return row;
    }
    return -1;
}

void openSubject(MainWindow& window, CatalogEditor& editor, const SiteSubject& subject)
{
    CatalogTree& tree = editor.tree();
    const int row = treeRowOf(tree, subject);
    if (row >= 0) {
        // A row found is selected and opened as if the user had picked it in the tree.
        tree.selectRow(row);
        editor.commands().openSelectedRow();
    } else if (subject.kind == SiteSubject::Category) {
        // A category outside the tree still opens, so that its parent can be put right.
        editor.categoryEditor().fillOrderFieldBox();
        editor.categoryEditor().openExisting(subject.name);
    } else {
        // Any other subject missing from the tree is not opened; the user only gets this message.
        window.interaction().info(
            QStringLiteral("Item %1 is not in the catalog tree: refresh the tree, or give it a category that is.")
                .arg(subject.name));
    }
}

// While a check runs: the window's STOP button shown, a press on it taken as the request to stop, and the
// window's commands off (the walk lets window events run).
class CheckInProgress
{
public:
    // m_stop is null when the window has no stop button or it is not a QAbstractButton; commands
    // still go off, but no stop can then be requested.
    explicit CheckInProgress(MainWindow& window)
        : m_window(window)
        , m_stop(qobject_cast<QAbstractButton*>(window.stopButton()))
    {
        m_window.setCommandsEnabled(false);
        if (!m_stop)
            return;
        m_pressed = QObject::connect(m_stop, &QAbstractButton::clicked, [this] { m_requested = true; });
        m_stop->show();
    }
    ~CheckInProgress()
    {
        // The QPointer skips a button deleted meanwhile; commands come back on in every case.
        if (m_stop) {
            QObject::disconnect(m_pressed);
            m_stop->hide();
        }
        m_window.setCommandsEnabled(true);
    }
    // Copies are barred because the clicked handler and the call stopRequested returns both hold
    // this.
    CheckInProgress(const CheckInProgress&) = delete;
    CheckInProgress& operator=(const CheckInProgress&) = delete;

    std::function<bool()> stopRequested() const
    {
        // The returned call reads m_requested through this, so it may only run while this object
        // lives; both callers use it inside the object's scope.
        return [this] { return m_requested; };
    }

private:
    MainWindow& m_window;
    QPointer<QAbstractButton> m_stop;
    QMetaObject::Connection m_pressed;
    bool m_requested = false;
};

} // namespace

SiteCheckCalls installSiteCheckCommands(MainWindow& window, AppState& state, CatalogEditor& editor)
{
    auto* list = new SiteCheckWindow(&window);
    // The list is the context of both connections, so they end with it.
    QObject::connect(list, &SiteCheckWindow::subjectActivated, list,
        [&window, &editor](const SiteSubject& subject) { openSubject(window, editor, subject); });
    QObject::connect(list, &SiteCheckWindow::pageActivated, list,
        [&state](const QString& path) { Q_EMIT state.events.pageReadyToPreview(QUrl::fromLocalFile(path)); });

    const auto show = [&state, list](const SiteCheckReport& report) {
        const std::optional<SiteLayout> layout = siteLayout(state, report.www ? SiteTarget::Www : SiteTarget::Local);
        // The HTML folder of the checked site goes with the report; it is an empty string when
        // siteLayout gives no layout.
        list->showReport(report, layout ? layout->htmlDir : QString());
    };
    // The check lets window events run: a second "Check Site" meanwhile is not started.
    auto running = std::make_shared<bool>(false);
    const auto check = [&window, &state, show, running](bool www, bool onlyProblems) {
        if (*running)
            return;
        *running = true;
        std::optional<SiteCheckReport> report;
        {
            // The scope ends before the report is shown, so the button is hidden and commands are
            // back on while the list is up.
            const CheckInProgress inProgress(window);
            report = checkSite(
                state, window.interaction(), www ? SiteTarget::Www : SiteTarget::Local, inProgress.stopRequested());
        }
        *running = false;
        // Nothing is listed when no report came back or the user stopped it; after a run, a clean
        // report is not listed either.
        if (report && !report->stopped && !(onlyProblems && report->clean()))
            show(*report);
    };

    window.setCommand(CommandId::checkSite, [&window, &state, check] {
        Interaction& ui = window.interaction();
        if (!catalogCommandGuard(state, ui))
            return;
        // Yes checks the WWW site, No the local one; Cancel or Escape checks nothing.
        const Interaction::Answer answer = ui.askYesNoCancel(chooseSiteQuestion);
        if (answer != Interaction::Answer::Cancel)
            check(answer == Interaction::Answer::Yes, false);
    });
    SiteCheckCalls calls;
    calls.afterRun = [check](bool www) { check(www, true); };
    calls.beforeTransmission = [&window, &state, show] {
        std::optional<SiteCheckReport> report;
        bool go = false;
        {
            const CheckInProgress inProgress(window);
            go = confirmSiteBeforeSending(state, window.interaction(), &report, inProgress.stopRequested());
        }
        // The list is shown only when the user chose not to send and a finished report exists; the
        // return value tells the caller whether to go on.
        if (!go && report && !report->stopped)
            show(*report);
        return go;
    };
    return calls;
}
