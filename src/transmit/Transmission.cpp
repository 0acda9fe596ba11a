#include "transmit/Transmission.h"

#include "session/AppState.h"
#include "session/CatalogFiles.h"
#include "session/Interaction.h"
#include "text/ControlEscape.h"
#include "text/TextHelpers.h"
#include "transmit/CurlFtpClient.h"
#include "transmit/OrderFetch.h"
#include "transmit/ReplyWaiter.h"
#include "transmit/SendGroups.h"
#include "transmit/SentRecord.h"
#include "transmit/WwwPagesCheck.h"

#include <QDir>
#include <QElapsedTimer>

namespace {

// Longer than the client needs to give up on a host that does not answer QUIT.
constexpr int quitWaitMilliseconds = 15000;
// How often the record of sent files is written while a group is sent, so that a crash loses little of it.
constexpr int recordSaveMilliseconds = 2000;

void wipe(QString& secret)
{
    secret.fill(QChar(u'\0'));
    secret.clear();
}

void wipe(QByteArray& secret)
{
    secret.fill('\0');
    secret.clear();
}

// One LOGON click, from the prompts to the last message.
class TransmissionRun
{
public:
    TransmissionRun(const AppState& state, Interaction& ui, const TransmissionChoices& choices, ReplyWaiter& waiter,
        const bool& stop)
        : m_state(state)
        , m_ui(ui)
        , m_choices(choices)
        , m_waiter(waiter)
        , m_stop(stop)
    { }

    ~TransmissionRun() { m_record.save(); }

    TransmissionOutcome run(QByteArray user, QByteArray password)
    {
        const std::optional<TransmissionOutcome> connected = connect(user, password);
        wipe(password);
        if (connected)
            return *connected;

        FtpRequest cwd;
        cwd.kind = FtpRequest::Kind::ChangeDirectory;
        cwd.directory = ftpDir();
        const FtpResult changed = m_waiter.request(cwd);
        if (changed.cancelled)
            return TransmissionOutcome::Stopped;
        if (!changed.ok) {
            // A refused directory ends the run: the files would otherwise land somewhere the site is not.
            if (changed.replyCode >= 400)
                status(changed.lastReply());
            return TransmissionOutcome::DirectoryFailed;
        }
        status(QStringLiteral("CHANGED INTO DIR"));

        const QString recordPath = SentRecord::pathFor(catalogFilePath(m_state));
        if (!m_record.load(recordPath, m_state.paths.ftpUrl, m_state.paths.ftpDir))
            status(QStringLiteral("The record of files sent, %1, cannot be read: every file is sent.").arg(recordPath));
        for (const SendGroup& group : plannedGroups(m_state.paths, m_choices, m_state.startFile)) {
            const std::optional<TransmissionOutcome> ended = send(group);
            if (ended)
                return *ended;
        }

        if (m_choices.getNewOrders)
            return fetchOrders(m_waiter, ftpDir(), m_state.programDir, m_ui, m_state.events);
        m_ui.beep();
        m_ui.beep();
        m_ui.info(transmissionCompleteMessage);
        Q_EMIT m_state.events.transmissionEnded();
        return TransmissionOutcome::Completed;
    }

private:
    QString ftpDir() const { return m_state.paths.ftpDir.trimmed(); }
    void status(const QString& text) { m_ui.status(text); }

    // Connects and logs in; an outcome when the run ends there.
    std::optional<TransmissionOutcome> connect(const QByteArray& user, const QByteArray& password)
    {
        status(QStringLiteral("Trying to Connect to HOST"));
        const std::optional<FtpEndpoint> endpoint = parseFtpUrl(m_state.paths.ftpUrl);
        bool unreachable = !endpoint;
        if (endpoint) {
            FtpRequest login;
            login.kind = FtpRequest::Kind::LogIn;
            login.endpoint = *endpoint;
            login.user = user;
            login.password = password;
            const FtpResult result = m_waiter.request(login);
            wipe(login.password);
            if (result.cancelled)
                return TransmissionOutcome::Stopped;
            if (!result.ok && !result.unreachable) {
                // The host's refusal, a certificate that does not verify, TLS the host does not offer: said where
                // a failed connection is said, and kept in the reply log.
                const QString why = escapeControlCharacters(result.error.isEmpty() ? result.lastReply() : result.error);
                m_waiter.note(why);
                status(why);
                return TransmissionOutcome::LogInFailed;
            }
            unreachable = result.unreachable;
        } else {
            m_ui.info(cannotConnectMessage);
        }
        if (unreachable) {
            m_ui.beep();
            status(QStringLiteral("Could not connect to HOST!"));
            m_waiter.quitAndWait(0);
            return TransmissionOutcome::CouldNotConnect;
        }
        status(QStringLiteral("CONNECTED!"));
        m_ui.beep();
        return std::nullopt;
    }

    std::optional<TransmissionOutcome> send(const SendGroup& group)
    {
        int failures = 0;
        int skipped = 0;
        qsizetype found = 0;
        QStringList notSent;
        QElapsedTimer sinceSave;
        sinceSave.start();
        for (const QString& pattern : group.patterns) {
            const QStringList names = listGroupFiles(group, pattern);
            found += names.size();
            const QDir folder(group.folder);
            for (qsizetype i = 0; i < names.size(); ++i) {
                if (m_stop)
                    return TransmissionOutcome::Stopped;
                progress(int(i), int(names.size()));
                // No FTP command can carry a line break: such a file is passed over, the others are sent.
                if (names[i].contains(u'\n') || names[i].contains(u'\r')) {
                    notSent << escapeControlCharacters(names[i]);
                    continue;
                }
                const QString local = folder.filePath(names[i]);
                const QString remote = remoteName(group, names[i]);
                SentRecord::File file;
                file.group = group.number;
                const bool hashed = hashFile(local, &file.size, &file.sha256);
                if (m_choices.changedOnly && hashed && m_record.unchanged(remote, file.size, file.sha256)) {
                    ++skipped;
                    Q_EMIT m_state.events.transmissionCounter(QStringLiteral(" %1 UNCHANGED").arg(skipped));
                    continue;
                }
                status(names[i]);
                m_record.forget(remote);
                for (;;) {
                    FtpRequest store;
                    store.kind = FtpRequest::Kind::Store;
                    store.directory = ftpDir();
                    store.remoteName = remote;
                    store.localPath = local;
                    const FtpResult result = m_waiter.request(store);
                    if (result.cancelled)
                        return TransmissionOutcome::Stopped;
                    if (result.ok) {
                        if (hashed)
                            m_record.sent(remote, file);
                        break;
                    }
                    if (isSingleShotPattern(group.number, pattern))
                        return TransmissionOutcome::PageFailed;
                    if (++failures >= 3) {
                        m_ui.info(problemTransmittingMessage);
                        return TransmissionOutcome::Problem;
                    }
                }
                if (sinceSave.hasExpired(recordSaveMilliseconds)) {
                    m_record.save();
                    sinceSave.restart();
                }
            }
            progress(int(names.size()), int(names.size()));
        }
        m_record.save();
        if (!notSent.isEmpty())
            m_ui.info(
                QStringLiteral("These files were not sent: their names hold a line break:\n") + notSent.join(u'\n'));
        QString done = group.doneText;
        if (found == 0)
            done += QStringLiteral(" - NO FILES FOUND IN ") + group.folder;
        else if (m_choices.changedOnly)
            done += QStringLiteral(" (%1 UNCHANGED)").arg(skipped);
        status(done);
        m_ui.beep();
        return std::nullopt;
    }

    void progress(int done, int total) { m_ui.progress(done, total); }

    const AppState& m_state;
    Interaction& m_ui;
    const TransmissionChoices& m_choices;
    ReplyWaiter& m_waiter;
    const bool& m_stop;
    SentRecord m_record;
};

} // namespace

Transmission::Transmission(std::unique_ptr<FtpClient> client)
    : m_client(client ? std::move(client) : std::make_unique<CurlFtpClient>())
{ }

Transmission::~Transmission() = default;

void Transmission::activate()
{
    choices.files.clear();
}

void Transmission::browse(const AppState& state, Interaction& ui)
{
    if (const std::optional<QString> chosen = ui.chooseFile(directoryPart(state.catalogFileName), browseFilter))
        choices.files = *chosen;
}

TransmissionOutcome Transmission::logon(const AppState& state, Interaction& ui)
{
    if (m_running)
        return TransmissionOutcome::Busy;
    m_running = true;
    m_stop = false;
    struct Ended
    {
        bool& running;
        ~Ended() { running = false; }
    } ended {m_running};

    // Sending nothing, or last week's pages, and hearing "TRANSMISSION COMPLETE!" would leave a broken shop online.
    if (const QString problem = wwwPagesProblem(state, choices); !problem.isEmpty()) {
        if (!ui.ask(problem + QStringLiteral("\n\n") + goOnQuestion))
            return TransmissionOutcome::NotStarted;
    }

    QString user = ui.prompt(logonIdPrompt, QStringLiteral("LOGON ID")).value_or(QString());
    QString password = ui.prompt(passwordPrompt, QStringLiteral("PASSWORD"), true).value_or(QString());
    QByteArray userBytes = user.toUtf8();
    QByteArray passwordBytes = password.toUtf8();
    wipe(password);

    ReplyWaiter waiter(*m_client, ui, state.events, m_replyLog, m_stop);
    // Whatever is left of the last run goes first; a connection that will not end stops the click here.
    m_client->cancel();
    if (!waiter.quitAndWait(quitWaitMilliseconds)) {
        wipe(passwordBytes);
        return TransmissionOutcome::Busy;
    }
    TransmissionOutcome outcome;
    {
        TransmissionRun run(state, ui, choices, waiter, m_stop);
        outcome = run.run(userBytes, passwordBytes);
    }
    wipe(passwordBytes);
    if (outcome != TransmissionOutcome::Stopped && outcome != TransmissionOutcome::CouldNotConnect) {
        // The connection stays open for QUIT or the next LOGON, but the password is not kept for it.
        FtpRequest forget;
        forget.kind = FtpRequest::Kind::ForgetPassword;
        waiter.request(forget);
    }
    return outcome;
}

void Transmission::quit()
{
    m_stop = true;
    m_client->quit();
}
