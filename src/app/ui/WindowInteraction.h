#pragma once

#include "session/Interaction.h"

#include <QUrl>
#include <functional>

class MainWindow;

// Turns a filter written as "Description (*.ext)|*.ext" pairs into the form the file dialog takes; "*.*"
// becomes "*", which also matches names without a dot. A filter without "|" is passed on unchanged.
QString qtFileFilter(const QString& filter);

// The user as the main window meets them: message boxes titled "VENDRA", input and file dialogs, the status
// bar, the busy pointer.
class WindowInteraction : public Interaction
{
public:
    explicit WindowInteraction(MainWindow& window);
    ~WindowInteraction() override;

    void info(const QString& text) override;
    void plain(const QString& text) override;
    bool ask(const QString& text) override;
    std::optional<QString> prompt(const QString& text, const QString& title, bool masked = false) override;
    std::optional<QString> promptWithText(const QString& text, const QString& title, const QString& typed) override;
    std::optional<QString> chooseFile(const QString& startDir, const QString& filter) override;
    std::optional<QString> chooseFolder(const QString& startDir) override;
    void status(const QString& text) override;
    void progress(int done, int total) override;
    void busy(bool on) override;
    void beep() override;
    void pumpEvents() override;
    Answer askYesNoCancel(const QString& text) override;
    void openInBrowser(const QString& address) override;
    bool confirmReport(const QString& title, const QString& heading, const QString& text, const QString& goAhead,
        bool allowed) override;

    // What opens a page in the browser; the desktop's by default. Tests put a recorder in its place.
    std::function<void(const QUrl&)> openUrl;

private:
    MainWindow& m_window;
    bool m_busy = false;
};
