#pragma once

#include "app/Interaction.h"

#include <QString>
#include <QStringList>
#include <functional>

// What a run shows besides message boxes; each hook may be left empty. Without a statusLine the texts go to the
// main window's status bar (the command line prints them there).
struct TransmissionHooks
{
    std::function<void(const QString&)> statusLine; // the dialog's status line
    std::function<void(const QString&)> counter; // the dialog's counter: polls of the wait in progress, " 12"
    std::function<void(int done, int total)> progress; // files of the group in progress
    std::function<void(const QStringList& lines, bool emptied)> replyLogged; // the reply log grew (or was emptied)
    std::function<void()> hideDialog;
};

// A status text of the run: the dialog's status line, or the status bar when there is no dialog.
inline void showStatusLine(Interaction& ui, const TransmissionHooks& hooks, const QString& text)
{
    if (hooks.statusLine)
        hooks.statusLine(text);
    else
        ui.status(text);
}
