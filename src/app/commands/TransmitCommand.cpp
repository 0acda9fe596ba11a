#include "app/commands/TransmitCommand.h"

#include "app/commands/CommandRequest.h"
#include "session/AppState.h"
#include "session/CliInteraction.h"
#include "session/CommandCatalog.h"
#include "transmit/Transmission.h"
#include "transmit/WwwPagesCheck.h"

#include "store/RegularFile.h"

#include <QDir>
#include <QFile>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The password of a file that only its owner can read, from its first line; nothing, with the reason told, when
// the file cannot be read or others may read it too.
std::optional<QString> passwordFromFile(const QString& name, CliInteraction& ui)
{
    const QString path = QDir::current().absoluteFilePath(name);
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) == 0 && (info.st_mode & (S_IRGRP | S_IROTH))) {
        ui.line(QStringLiteral("vendra: the password file %1 can be read by others: let only its owner read it "
                               "(chmod 600)")
                    .arg(path));
        return std::nullopt;
    }
    std::optional<QByteArray> bytes = readRegularFile(path, 4096);
    if (!bytes) {
        ui.line(QStringLiteral("vendra: the password file %1 cannot be read").arg(path));
        return std::nullopt;
    }
    const qsizetype end = bytes->indexOf('\n');
    QByteArray line = end < 0 ? *bytes : bytes->left(end);
    if (line.endsWith('\r'))
        line.chop(1);
    const QString password = QString::fromUtf8(line);
    line.fill('\0');
    bytes->fill('\0');
    return password;
}

// The password from the environment, its bytes overwritten there before the variable goes: unsetting it alone
// leaves them in the process's memory, where /proc/PID/environ shows them for the whole run.
QString passwordFromEnvironment()
{
    char* value = std::getenv(ftpPasswordVariable);
    const QString password = QString::fromLocal8Bit(value);
    std::memset(value, 0, std::strlen(value));
    qunsetenv(ftpPasswordVariable);
    return password;
}

} // namespace

int runTransmitCommand(const CommandLine& cl, AppState& state, CliInteraction& ui)
{
    // Read before anything else and dropped from the environment at once; never an argument, so never in the
    // process list.
    const bool fromEnvironment = cl.passwordFile.isEmpty() && !isatty(STDIN_FILENO);
    // A key without a passphrase needs nothing more.
    if (fromEnvironment && !qEnvironmentVariableIsSet(ftpPasswordVariable) && cl.sshKey.isEmpty()) {
        ui.line(QStringLiteral("vendra: transmit needs the password: there is no terminal to ask on, so set ")
            + QLatin1String(ftpPasswordVariable) + QStringLiteral(" or give --password-file"));
        return 2;
    }
    const bool passwordInEnvironment = qEnvironmentVariableIsSet(ftpPasswordVariable);
    // Wiped from the environment whether it is used or not.
    const QString environmentPassword
        = qEnvironmentVariableIsSet(ftpPasswordVariable) ? passwordFromEnvironment() : QString();
    // A key's passphrase comes from where the password would.
    if (fromEnvironment && passwordInEnvironment) {
        ui.promptAnswers.insert(passwordPrompt, environmentPassword);
        ui.promptAnswers.insert(passphrasePrompt, environmentPassword);
    }
    if (!cl.passwordFile.isEmpty()) {
        const std::optional<QString> password = passwordFromFile(cl.passwordFile, ui);
        if (!password)
            return 1;
        ui.promptAnswers.insert(passwordPrompt, *password);
        ui.promptAnswers.insert(passphrasePrompt, *password);
    }
    ui.answersByEnding.insert(trustHostQuestion, cl.acceptNewHostKey);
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
    // The options stand in for the Paths page's settings for this run only; nothing is stored.
    if (!cl.sshKey.isEmpty())
        state.paths.sshKey = QDir::current().absoluteFilePath(cl.sshKey);
    if (cl.connections > 0)
        state.paths.connections = QString::number(cl.connections);

    Transmission transmission;
    transmission.choices = choices;
    QObject::connect(&state.events, &SessionEvents::repliesLogged, [&ui](const QStringList& lines) {
        for (const QString& reply : lines)
            ui.line(QStringLiteral("reply: ") + reply);
    });
    const TransmissionOutcome outcome = transmission.logon(state, ui);
    ui.promptAnswers.clear();
    return outcome == TransmissionOutcome::Completed || outcome == TransmissionOutcome::OrdersFetched ? 0 : 1;
}
