#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <optional>

// What happened in the running program that a window may want to show. Logic emits and goes on; the main window
// connects what it shows, the command line connects nothing. Connections are direct: a signal that opens a modal
// dialog returns when the dialog is hidden.
class SessionEvents : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    // Start-up.
    void schemeListChanged(const QStringList& names);
    void shipClassesListed(const QStringList& entries); // " 1" to " 10"
    void settingsRead(); // the window has its size: its tabs' share of the width is taken now
    void firstRunSetupStarted(); // the welcome window shows while the demo is put in place
    void firstRunSetupFinished();
    void startupFinished(); // the main window shows

    // The catalogue in use.
    void settingsPageRequested(int page); // a SettingsPage
    void treeNeedsRebuild(bool filtered); // filtered: through the "Tree Refresh" criteria
    void parentListsNeedRefill(); // the category lists of the category and item editors
    void catalogueChanged(); // a command of the window put another catalogue in use
    void pathsChanged(); // state.paths changed: the "Paths" page's boxes show them
    void pathsFoundInvalid(); // saved paths turned out invalid: a generation run's STOP button goes
    void settingsPageShown(int page); // the tabs show a page anew: it loads its values

    // The catalogue editor's windows; an "Opened" signal runs the dialog modally and returns when it is hidden.
    void categoryEditorOpened();
    void categoryEditorClosed();
    void itemEditorOpened();
    void itemEditorClosed();
    void homePageEditorWanted(); // the tree's home row was opened
    void homePageEditorOpened();
    void homePageEditorClosed();
    void treeRefreshWanted(); // the "Tree Refresh" dialog
    void treeRefreshClosed();

    // Previews: what an editor wants shown, then the written scratch page for the "Preview Page" window (modal; the
    // page is removed when it returns).
    void categoryPreviewWanted(std::optional<qint64> storedRecord); // none: the category is not saved yet
    void itemPreviewWanted(const QString& itemNumber, const QString& categoryName);
    void homePreviewWanted();
    void pageReadyToPreview(const QUrl& page);

    // A transmission run; its status texts and file progress go to the Interaction it was given.
    void transmissionCounter(const QString& text); // polls of the wait in progress, " 12", or " 3 UNCHANGED"
    void repliesLogged(const QStringList& lines, bool emptied); // the reply log grew (emptied first when full)
    void transmissionEnded(); // completed, or the orders fetched: the dialog hides
};
