#include "transmit/Transmission.h"

#include "session/AppState.h"
#include "session/CatalogFiles.h"
#include "session/ConnectionsSetting.h"
#include "session/Interaction.h"
#include "text/ControlEscape.h"
#include "text/TextHelpers.h"
#include "transmit/CurlFtpClient.h"
#include "transmit/OrderFetch.h"
#include "transmit/ReplyWaiter.h"
#include "transmit/SendGroups.h"
#include "transmit/SendOrder.h"
#include "transmit/SentRecord.h"
#include "transmit/SshHostKey.h"
#include "transmit/WwwPagesCheck.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>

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

// A page's markup, for its links; pages are small, but a huge file is not read whole for them.
QByteArray readPage(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(4 * 1024 * 1024) : QByteArray();
}

// The private key an SFTP log-in uses, from the Paths page; relative to the program directory. Empty for the
// password.
QString sshKeyPath(const AppState& state)
{
    const QString key = state.paths.sshKey.trimmed();
    return key.isEmpty() ? QString() : QDir(state.programDir).filePath(key);
}

QString newHostQuestion(const FtpEndpoint& endpoint, const SshHostKey& key)
{
    return QStringLiteral("The host %1 is not known yet. Its %2 key has the fingerprint\n%3\n\n")
               .arg(endpoint.shownName(), key.type(), key.fingerprint())
        + trustHostQuestion;
}

QString changedKeyMessage(const FtpEndpoint& endpoint, const SshHostKey& key, const QString& knownHosts)
{
    return QStringLiteral("The key of the host %1 has changed: it is not the one that was trusted. Its %2 key now "
                          "has the fingerprint\n%3\n\nSomeone may be posing as the host, so nothing was sent. If the "
                          "host's key was changed on purpose, delete the host's line from %4 and log on again.")
        .arg(endpoint.shownName(), key.type(), key.fingerprint(), QDir::toNativeSeparators(knownHosts));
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
        , m_connections(connectionsSetting(state.paths.connections).value_or(standardConnections))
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
            if (changed.replyCode >= 400 || changed.refused)
                status(changed.reason());
            return TransmissionOutcome::DirectoryFailed;
        }
        status(QStringLiteral("CHANGED INTO DIR"));

        const QString recordPath = SentRecord::pathFor(catalogFilePath(m_state));
        if (!m_record.load(recordPath, m_state.paths.ftpUrl, m_state.paths.ftpDir))
            status(QStringLiteral("The record of files sent, %1, cannot be read: every file is sent.").arg(recordPath));
        const QList<SendGroup> groups = plannedGroups(m_state.paths, m_choices, m_state.startFile);
        if (m_connections > 1) {
            if (const std::optional<TransmissionOutcome> ended = sendAtOnce(groups))
                return *ended;
        } else {
            for (const SendGroup& group : groups) {
                if (const std::optional<TransmissionOutcome> ended = send(group))
                    return *ended;
            }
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
            const QString knownHosts = knownHostsPath(m_state.programDir);
            if (endpoint->ssh()) {
                login.knownHosts = knownHosts;
                login.privateKey = sshKeyPath(m_state);
            }
            FtpResult result = m_waiter.request(login);
            // A host met for the first time is trusted only with the user's yes; then its key is added and the
            // log-in made again, now against the key the user saw.
            if (!result.ok && !result.cancelled && result.hostKey.check == SshHostKey::Check::New) {
                if (!m_ui.ask(newHostQuestion(*endpoint, result.hostKey))) {
                    wipe(login.password);
                    status(QStringLiteral("The host's key was not trusted: nothing was sent."));
                    return TransmissionOutcome::HostKeyRefused;
                }
                if (!addKnownHost(knownHosts, endpoint->host, endpoint->port, result.hostKey)) {
                    wipe(login.password);
                    m_ui.info(QStringLiteral("The host's key cannot be added to %1.")
                                  .arg(QDir::toNativeSeparators(knownHosts)));
                    return TransmissionOutcome::HostKeyRefused;
                }
                result = m_waiter.request(login);
            }
            wipe(login.password);
            if (result.cancelled)
                return TransmissionOutcome::Stopped;
            if (!result.ok && result.hostKey.check == SshHostKey::Check::Changed) {
                m_ui.beep();
                m_ui.info(changedKeyMessage(*endpoint, result.hostKey, knownHosts));
                status(QStringLiteral("The host's key has changed: nothing was sent."));
                return TransmissionOutcome::HostKeyRefused;
            }
            if (!result.ok && result.hostKey.check == SshHostKey::Check::New) {
                status(QStringLiteral("The host's key was not trusted: nothing was sent."));
                return TransmissionOutcome::HostKeyRefused;
            }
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
        groupDone(group, found, skipped, notSent);
        return std::nullopt;
    }

    void groupDone(const SendGroup& group, qsizetype found, int skipped, const QStringList& notSent)
    {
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
    }

    // Every group over several connections at once, in the waves of sendWaves: a page goes once the files it links
    // to are on the host, the start page last. A group's status text comes when its last file is on the host (at
    // once for a group with nothing to send); a file's name is shown once it is there, and only those are recorded
    // as sent. A group's failures count together over the waves, as with one connection; a failed single-shot
    // page ends the run at once.
    std::optional<TransmissionOutcome> sendAtOnce(const QList<SendGroup>& groups)
    {
        struct Pending
        {
            int group = 0; // into groups
            QString name;
            QString local;
            QString remote;
            SentRecord::File file;
            bool hashed = false;
            bool singleShot = false;
        };
        struct GroupState
        {
            qsizetype found = 0;
            int skipped = 0;
            int left = 0; // files not yet on the host
            int failures = 0;
            QStringList notSent;
        };
        QList<Pending> pending;
        QList<GroupState> groupStates(groups.size());
        int skipped = 0;
        for (int g = 0; g < int(groups.size()); ++g) {
            const SendGroup& group = groups[g];
            const QDir folder(group.folder);
            for (const QString& pattern : group.patterns) {
                const QStringList names = listGroupFiles(group, pattern);
                groupStates[g].found += names.size();
                for (const QString& name : names) {
                    if (m_stop)
                        return TransmissionOutcome::Stopped;
                    if (name.contains(u'\n') || name.contains(u'\r')) {
                        groupStates[g].notSent << escapeControlCharacters(name);
                        continue;
                    }
                    Pending p {g, name, folder.filePath(name), remoteName(group, name), {}, false,
                        isSingleShotPattern(group.number, pattern)};
                    p.file.group = group.number;
                    p.hashed = hashFile(p.local, &p.file.size, &p.file.sha256);
                    if (m_choices.changedOnly && p.hashed && m_record.unchanged(p.remote, p.file.size, p.file.sha256)) {
                        ++skipped;
                        Q_EMIT m_state.events.transmissionCounter(
                            QStringLiteral(" %1 UNCHANGED").arg(++groupStates[g].skipped));
                        continue;
                    }
                    m_record.forget(p.remote);
                    ++groupStates[g].left;
                    pending << p;
                }
            }
        }
        const int total = int(pending.size()) + skipped;
        int done = skipped;
        progress(done, total);
        for (int g = 0; g < int(groups.size()); ++g) {
            if (groupStates[g].left == 0)
                groupDone(groups[g], groupStates[g].found, groupStates[g].skipped, groupStates[g].notSent);
        }

        QList<OrderedFile> ordered;
        for (const Pending& p : std::as_const(pending)) {
            const bool page = p.name.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive)
                || p.name.endsWith(QLatin1String(".html"), Qt::CaseInsensitive);
            ordered << OrderedFile {p.remote, page ? pageLinks(readPage(p.local)) : QStringList()};
        }
        const bool startPageSent
            = std::any_of(groups.cbegin(), groups.cend(), [](const SendGroup& g) { return g.number == 1; });
        const QList<QList<int>> waves = sendWaves(ordered, startPageSent ? m_state.startFile.trimmed() : QString());

        QElapsedTimer sinceSave;
        sinceSave.start();
        for (const QList<int>& wave : waves) {
            FtpUploads uploads;
            uploads.connections = m_connections;
            for (const int i : wave) {
                const Pending& p = pending[i];
                FtpRequest store;
                store.kind = FtpRequest::Kind::Store;
                store.directory = ftpDir();
                store.remoteName = p.remote;
                store.localPath = p.local;
                uploads.stores << store;
                // A single-shot page has a key of its own, below the groups' numbers, with no retry.
                const int key = p.singleShot ? -1 - i : p.group;
                uploads.failureKeys << key;
                uploads.failuresAllowedFor.insert(key, p.singleShot ? 1 : 3 - groupStates[p.group].failures);
            }
            if (!m_waiter.startUploads(uploads))
                return TransmissionOutcome::Stopped;
            bool singleShotFailed = false;
            for (;;) {
                const ReplyWaiter::UploadsPoll poll = m_waiter.pollUploads();
                for (const FtpUploaded& upload : poll.ended) {
                    const Pending& p = pending[wave[upload.index]];
                    if (!upload.result.ok) {
                        if (p.singleShot)
                            singleShotFailed = true;
                        else
                            ++groupStates[p.group].failures;
                        continue;
                    }
                    if (p.hashed)
                        m_record.sent(p.remote, p.file);
                    status(p.name);
                    progress(++done, total);
                    if (--groupStates[p.group].left == 0)
                        groupDone(groups[p.group], groupStates[p.group].found, groupStates[p.group].skipped,
                            groupStates[p.group].notSent);
                }
                if (sinceSave.hasExpired(recordSaveMilliseconds)) {
                    m_record.save();
                    sinceSave.restart();
                }
                if (!poll.result)
                    continue;
                if (poll.result->cancelled)
                    return TransmissionOutcome::Stopped;
                if (!poll.result->ok) {
                    m_record.save();
                    if (singleShotFailed)
                        return TransmissionOutcome::PageFailed;
                    m_ui.info(problemTransmittingMessage);
                    return TransmissionOutcome::Problem;
                }
                break;
            }
        }
        return std::nullopt;
    }

    void progress(int done, int total) { m_ui.progress(done, total); }

    const AppState& m_state;
    Interaction& m_ui;
    const TransmissionChoices& m_choices;
    ReplyWaiter& m_waiter;
    const bool& m_stop;
    const int m_connections; // uploads at once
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
    // With an SSH key the password is not asked for: its passphrase is, when it has one.
    const std::optional<FtpEndpoint> endpoint = parseFtpUrl(state.paths.ftpUrl);
    const QString key = sshKeyPath(state);
    QString password;
    if (!endpoint || !endpoint->ssh() || key.isEmpty())
        password = ui.prompt(passwordPrompt, QStringLiteral("PASSWORD"), true).value_or(QString());
    else if (privateKeyIsEncrypted(key))
        password = ui.prompt(passphrasePrompt, QStringLiteral("PASSPHRASE"), true).value_or(QString());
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
