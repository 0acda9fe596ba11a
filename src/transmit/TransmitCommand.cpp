#include "transmit/TransmitCommand.h"

#include "session/AppState.h"
#include "session/CliInteraction.h"
#include "session/CommandCatalog.h"
#include "session/CommandRequest.h"
#include "transmit/Transmission.h"
#include "transmit/WwwPagesCheck.h"

#include <QDir>
#include <unistd.h>

int runTransmitCommand(const CommandLine& cl, AppState& state, CliInteraction& ui)
{
    // Read before anything else and dropped from the environment at once; never an argument, so never in the
    // process list.
    const bool terminal = isatty(STDIN_FILENO);
    if (!terminal) {
        if (!qEnvironmentVariableIsSet(ftpPasswordVariable)) {
            ui.line(QStringLiteral("vendra: transmit needs the password: there is no terminal to ask on, so set ")
                + QLatin1String(ftpPasswordVariable));
            return 2;
        }
        ui.promptAnswers.insert(passwordPrompt, qEnvironmentVariable(ftpPasswordVariable));
        qunsetenv(ftpPasswordVariable);
    }
    ui.promptAnswers.insert(logonIdPrompt, cl.user);
    // Without --send-anyway, the command refuses pages that are missing or older than the catalogue, as the window
    // asks about them.
    for (const QString& problem : {noWwwPagesMessage, oldWwwPagesMessage})
        ui.answers.insert(problem + QStringLiteral("\n\n") + goOnQuestion, cl.sendAnyway);

    TransmissionChoices choices = cl.transmission;
    // The files are named relative to where the command was given, before start-up changes the working directory.
    if (!choices.files.isEmpty())
        choices.files = QDir::current().absoluteFilePath(choices.files);

    if (openCommandCatalog(cl.catalog, state, ui) != 0)
        return 1;

    Transmission transmission;
    transmission.choices = choices;
    transmission.hooks.replyLogged = [&ui](const QStringList& lines, bool) {
        for (const QString& reply : lines)
            ui.line(QStringLiteral("reply: ") + reply);
    };
    const TransmissionOutcome outcome = transmission.logon(state, ui);
    ui.promptAnswers.clear();
    return outcome == TransmissionOutcome::Completed || outcome == TransmissionOutcome::OrdersFetched ? 0 : 1;
}
