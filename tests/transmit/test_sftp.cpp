/*
 * Publishes a catalogue over SFTP to a real sshd and checks the results. The tests cover host-key
 * trust kept in known_hosts, password and key log-in, uploads into folders the run creates over
 * one or several connections, the sent record behind changed-only runs, quitting mid-upload, and
 * fetching orders. Replies to questions and prompts are queued in ui.answers and ui.promptAnswers
 * before a run and are taken in the order they are asked. Most tests call trustHost first, so the
 * real run meets a known host. The last test checks SshHostKey and addKnownHost without a server.
 */
#include "transmit/SentRecord.h"
#include "transmit/SshHostKey.h"
#include "transmit/TransmitFixture.h"

#include <QCryptographicHash>
#include <iterator>
#include <unistd.h>

namespace {

// A catalogue that publishes over SFTP to a real sshd, with its own known_hosts in the program directory.
class SftpTest : public TransmitTest
{
protected:
    void SetUp() override
    {
        TransmitTest::SetUp();
        // server is a member, so it has already tried to start before SetUp runs.
        if (!server.started()) {
            // The test is skipped only when not running as root or when sshd is not installed. Any
            // other start failure fails the test.
            if (geteuid() != 0 || server.why().contains(QLatin1String("not installed")))
                GTEST_SKIP() << server.why().toStdString();
            FAIL() << server.why().toStdString();
        }
        state.paths.ftpUrl = server.url();
        // known_hosts lives in the program directory, and tests compare its contents before and
        // after runs.
        knownHosts = knownHostsPath(state.programDir);
    }

    // The client's connection ends before the server and its user go.
    void TearDown() override { transmission.reset(); }

    // The log-in always uses the server's user, with the real password unless a test passes
    // another.
    TransmissionOutcome sftpLogon(const QString& password = SshServer::password)
    {
        return logon(server.user(), password);
    }

    // Trusts the host on a first run that sends nothing.
    void trustHost()
    {
        // The queued yes answers the new-host question, and the run sends nothing because no
        // choices are set yet.
        ui.answers.enqueue(true);
        ASSERT_EQ(sftpLogon(), TransmissionOutcome::Completed) << ui.log.join(u'\n').toStdString();
        // Clearing the log means later message checks see only the test's own run.
        ui.log.clear();
    }

    QString site() const { return server.home() + QStringLiteral("site/"); }

    // This must match the question exactly, with the server's port and key fingerprint filled in.
    QString newHostQuestion() const
    {
        return QStringLiteral("ask: The host 127.0.0.1:%1 is not known yet. Its ssh-ed25519 key has the fingerprint\n"
                              "%2\n\nTrust this host?")
            .arg(server.port())
            .arg(server.fingerprint());
    }

    SshServer server;
    QString knownHosts;
};

TEST_F(SftpTest, AHostMetForTheFirstTimeIsTrustedOnlyWithTheUsersYes)
{
    page(QStringLiteral("item0.htm"), "item zero");
    transmission->choices.sendItems = true;

    // No: nothing is sent and nothing is written to known_hosts.
    ui.answers.enqueue(false);
    // A no refuses the host before anything is sent.
    EXPECT_EQ(sftpLogon(), TransmissionOutcome::HostKeyRefused);
    EXPECT_EQ(ui.messages(), QStringList {newHostQuestion()});
    // After a no, the known_hosts file is not even created.
    EXPECT_FALSE(QFile::exists(knownHosts));
    EXPECT_FALSE(QFile::exists(site() + QStringLiteral("item0.htm")));

    // Yes: the key is added for this host and port, and the run goes on.
    ui.log.clear();
    ui.answers.enqueue(true);
    EXPECT_EQ(sftpLogon(), TransmissionOutcome::Completed) << ui.log.join(u'\n').toStdString();
    EXPECT_EQ(ui.messages(), (QStringList {newHostQuestion(), QStringLiteral("info: TRANSMISSION COMPLETE!")}));
    // The line starts with the host in brackets with its port, then the key type and the base64
    // key.
    EXPECT_TRUE(readBytes(knownHosts)
                    .startsWith(QStringLiteral("[127.0.0.1]:%1 ssh-ed25519 AAAA").arg(server.port()).toUtf8()));
    // Group and others get no read permission on known_hosts.
    EXPECT_EQ(QFile::permissions(knownHosts) & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    EXPECT_EQ(readBytes(site() + QStringLiteral("item0.htm")), QByteArray("item zero"));

    // Known now: not asked again.
    ui.log.clear();
    EXPECT_EQ(sftpLogon(), TransmissionOutcome::Completed);
    EXPECT_EQ(ui.messages(), QStringList {QStringLiteral("info: TRANSMISSION COMPLETE!")});
    // A known host is not appended again, so the file keeps one line.
    EXPECT_EQ(readBytes(knownHosts).count('\n'), 1);
}

TEST_F(SftpTest, AChangedHostKeyIsAlwaysRefused)
{
    trustHost();
    const QByteArray trusted = readBytes(knownHosts);
    // The same host and port now present another key than the one trusted.
    ASSERT_TRUE(server.restartWithNewHostKey()) << server.why().toStdString();
    page(QStringLiteral("item0.htm"));
    transmission->choices.sendItems = true;
    // No question should be asked, so this queued yes must stay unused and change nothing.
    ui.answers.enqueue(true); // a yes, were it asked, must change nothing

    EXPECT_EQ(sftpLogon(), TransmissionOutcome::HostKeyRefused);
    const QStringList messages = ui.messages();
    // The user gets one information message and no question.
    ASSERT_EQ(messages.size(), 1) << messages.join(u'\n').toStdString();
    EXPECT_TRUE(messages[0].startsWith(QLatin1String("info: The key of the host 127.0.0.1:")))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(server.fingerprint()));
    EXPECT_TRUE(messages[0].contains(knownHosts)) << "names the file to edit";
    // known_hosts is left exactly as it was.
    EXPECT_EQ(readBytes(knownHosts), trusted);
    EXPECT_FALSE(QFile::exists(site() + QStringLiteral("item0.htm")));
}

TEST_F(SftpTest, AWrongPasswordEndsTheRunAndIsNeverShown)
{
    trustHost();
    const QString wrong = QStringLiteral("not-the-Pa55word");
    EXPECT_EQ(sftpLogon(wrong), TransmissionOutcome::LogInFailed);
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(u'\n').toStdString();
    // "uthentication" matches the word whether it starts with a capital or not.
    EXPECT_TRUE(statuses().last().contains(QLatin1String("uthentication"))) << statuses().join(u'\n').toStdString();
    // Neither the wrong password nor the real one may appear in the replies or the log.
    for (const QString& line : replies + ui.log)
        EXPECT_FALSE(line.contains(wrong) || line.contains(SshServer::password)) << line.toStdString();
}

struct KeyCase
{
    const char* name;
    // Without a passphrase, only the user name is prompted for.
    bool locked; // the key has a passphrase, which is asked for in place of the password
    const char* passphrase;
    TransmissionOutcome outcome;
};

class SftpKeyLogIn : public SftpTest, public ::testing::WithParamInterface<KeyCase>
{
};

TEST_P(SftpKeyLogIn, LogsInWithTheKeyOfThePathsPage)
{
    const KeyCase& c = GetParam();
    trustHost();
    state.paths.sshKey = c.locked ? server.lockedUserKey() : server.userKey();
    page(QStringLiteral("item0.htm"), "by key");
    transmission->choices.sendItems = true;
    ui.promptAnswers.enqueue(server.user());
    if (c.locked)
        ui.promptAnswers.enqueue(QString::fromUtf8(c.passphrase));
    // This calls logon directly rather than sftpLogon, so the user name comes from the queued
    // prompt answer.
    EXPECT_EQ(transmission->logon(state, ui), c.outcome) << ui.log.join(u'\n').toStdString();
    QStringList prompts;
    for (const QString& line : ui.log)
        if (line.startsWith(QLatin1String("prompt: ")))
            prompts << line;
    // The passphrase prompt is masked and comes only after the log-on prompt.
    QStringList expected {promptLogonLine};
    if (c.locked)
        expected << QStringLiteral("prompt: Enter the passphrase of your SSH key:  (masked) [PASSPHRASE]");
    EXPECT_EQ(prompts, expected);
    // The page reaches the host only when the log-in succeeds.
    EXPECT_EQ(QFile::exists(site() + QStringLiteral("item0.htm")), c.outcome == TransmissionOutcome::Completed);
}

// Each case's name becomes the test name's suffix.
INSTANTIATE_TEST_SUITE_P(Transmit, SftpKeyLogIn,
    ::testing::Values(KeyCase {"Plain", false, "", TransmissionOutcome::Completed},
        KeyCase {"Locked", true, "open-Sesame-7", TransmissionOutcome::Completed},
        KeyCase {"WrongPassphrase", true, "not-it", TransmissionOutcome::LogInFailed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SftpTest, SendsEveryGroupIntoAFolderItCreates)
{
    trustHost();
    // A nested folder that does not exist yet must be created level by level.
    state.paths.ftpDir = QStringLiteral("shop/www");
    for (const char* name : {"index.htm", "home.htm", "sub0.htm", "item0.htm", "item1.htm", "shipping.dat"})
        page(QString::fromLatin1(name), QByteArray("page ") + name);
    page(QStringLiteral("sound/ding.wav"), "RIFF");
    // The spaces, hash, quotes and percent sign must survive the transfer unaltered, as main
    // picture and as thumbnail.
    const QString oddName = QStringLiteral("a b #1 \"100%\".jpg");
    writeBytes(state.paths.localImagePath + oddName, "picture");
    writeBytes(state.paths.localImagePath + QStringLiteral("thumbs/") + oddName, "thumb");
    TransmissionChoices& c = transmission->choices;
    c.sendHomePage = c.sendCategories = c.sendItems = c.sendSupportFiles = true;
    c.sendItemImages = c.sendThumbs = c.sendSounds = true;

    EXPECT_EQ(sftpLogon(), TransmissionOutcome::Completed) << ui.log.join(u'\n').toStdString();
    const QString www = server.home() + QStringLiteral("shop/www/");
    for (const char* name : {"index.htm", "home.htm", "sub0.htm", "item0.htm", "item1.htm", "shipping.dat"})
        EXPECT_EQ(readBytes(www + QLatin1String(name)), QByteArray("page ") + name) << name;
    EXPECT_EQ(readBytes(www + QStringLiteral("ding.wav")), QByteArray("RIFF"));
    EXPECT_EQ(readBytes(www + QStringLiteral("images/") + oddName), QByteArray("picture"));
    EXPECT_EQ(readBytes(www + QStringLiteral("images/thumbs/") + oddName), QByteArray("thumb"));
    for (const char* done : {"HOME PAGES SENT", "CATEGORIES SENT", "ITEMS SENT", "SUPPORT FILES SENT"})
        EXPECT_TRUE(statuses().contains(QLatin1String(done))) << done;
    // The replies panel shows what libcurl tells of the session.
    EXPECT_FALSE(replies.isEmpty());
    // The reply log holds the same lines as replies, plus a final line end.
    EXPECT_EQ(transmission->replyLog().text(), replies.join(u'\n') + u'\n');
}

// Each connection runs on its own, the others going on while one waits for the host to close a file: every file
// arrives whole, the empty one, those around the size SFTP writes in one piece and those of several reads alike.
TEST_F(SftpTest, SendsOverSeveralConnectionsAtOnce)
{
    trustHost();
    state.paths.connections = QStringLiteral("4");
    // The sizes cover empty, one byte, each side of 30000 and two larger files. Items past these
    // seven hold their own name.
    const qsizetype sizes[] = {0, 1, 29999, 30000, 30001, 70 * 1024 + 3, 300 * 1024 + 7};
    QStringList pages;
    QList<QByteArray> contents;
    for (int i = 0; i < 20; ++i) {
        pages << QStringLiteral("item%1.htm").arg(i);
        contents << (i < int(std::size(sizes)) ? QByteArray(sizes[i], char('a' + i)) : pages.last().toUtf8());
        page(pages.last(), contents.last());
    }
    writeBytes(state.paths.localImagePath + QStringLiteral("thumbs/t.jpg"), "thumb");
    transmission->choices.sendItems = transmission->choices.sendThumbs = true;
    EXPECT_EQ(sftpLogon(), TransmissionOutcome::Completed) << ui.log.join(u'\n').toStdString();
    for (int i = 0; i < pages.size(); ++i)
        EXPECT_EQ(readBytes(site() + pages[i]), contents[i]) << pages[i].toStdString();
    EXPECT_EQ(readBytes(site() + QStringLiteral("images/thumbs/t.jpg")), QByteArray("thumb"));
    SentRecord record;
    ASSERT_TRUE(record.load(SentRecord::pathFor(state.catalogFileName), state.paths.ftpUrl, state.paths.ftpDir));
    // 20 items and one thumbnail give 21 entries.
    EXPECT_EQ(record.size(), 21);
}

// QUIT while files go over several connections: the files the record holds are on the host whole, and the next
// run sends the others.
TEST_F(SftpTest, QuitDuringUploadsOverSeveralConnectionsKeepsWhatArrived)
{
    trustHost();
    state.paths.connections = QStringLiteral("4");
    QStringList pages;
    QList<QByteArray> contents;
    // Each page gets its own size, 4000 + i, so a mix-up between files would show.
    for (int i = 0; i < 300; ++i) {
        pages << QStringLiteral("item%1.htm").arg(i);
        contents << QByteArray(4000 + i, char('a' + i % 26));
        page(pages.last(), contents.last());
    }
    TransmissionChoices& c = transmission->choices;
    c.sendItems = c.changedOnly = true;
    bool quitting = false;
    ui.onPumpEvents = [&] {
        // The quitting flag makes quit run once, after at least 20 items were shown as sent.
        if (!quitting && statuses().filter(QStringLiteral("item")).size() >= 20) {
            quitting = true;
            transmission->quit();
        }
    };
    ASSERT_EQ(sftpLogon(), TransmissionOutcome::Stopped);
    ui.onPumpEvents = nullptr;

    SentRecord record;
    ASSERT_TRUE(record.load(SentRecord::pathFor(state.catalogFileName), state.paths.ftpUrl, state.paths.ftpDir));
    EXPECT_LT(record.size(), pages.size());
    qsizetype kept = 0;
    for (int i = 0; i < pages.size(); ++i) {
        // The digest is hex SHA-256, the form the record compares against.
        const QByteArray digest = QCryptographicHash::hash(contents[i], QCryptographicHash::Sha256).toHex();
        if (record.unchanged(pages[i], contents[i].size(), digest)) {
            ++kept;
            EXPECT_EQ(readBytes(site() + pages[i]), contents[i]) << pages[i].toStdString();
        }
    }
    // Every record entry matched a page whose whole content is on the host.
    EXPECT_EQ(kept, record.size());

    ui.log.clear();
    ASSERT_EQ(sftpLogon(), TransmissionOutcome::Completed) << transmission->replyLog().text().toStdString();
    for (int i = 0; i < pages.size(); ++i)
        EXPECT_EQ(readBytes(site() + pages[i]), contents[i]) << pages[i].toStdString();
    // The second run passes over exactly the files the record kept.
    EXPECT_TRUE(statuses().contains(QStringLiteral("ITEMS SENT (%1 UNCHANGED)").arg(kept)))
        << statuses().join(u'\n').toStdString();
}

TEST_F(SftpTest, AnFtpDirThatCannotBeMadeEndsTheRun)
{
    trustHost();
    // Nothing can be created under /proc, so making this folder must fail.
    state.paths.ftpDir = QStringLiteral("/proc/vendra-cannot-be-here");
    page(QStringLiteral("item0.htm"));
    transmission->choices.sendItems = true;
    EXPECT_EQ(sftpLogon(), TransmissionOutcome::DirectoryFailed);
    // The run stops before changing into the folder or sending any file.
    EXPECT_FALSE(statuses().contains(QStringLiteral("CHANGED INTO DIR")));
    EXPECT_FALSE(statuses().contains(QStringLiteral("item0.htm")));
}

TEST_F(SftpTest, ChangedOnlyPassesOverWhatTheHostWasSent)
{
    trustHost();
    page(QStringLiteral("item0.htm"), "zero");
    page(QStringLiteral("item1.htm"), "one");
    TransmissionChoices& c = transmission->choices;
    c.sendItems = c.changedOnly = true;
    ASSERT_EQ(sftpLogon(), TransmissionOutcome::Completed);
    EXPECT_EQ(readBytes(site() + QStringLiteral("item1.htm")), QByteArray("one"));

    // Gone from the host but unchanged here: not sent, as the record says the host has them.
    QFile::remove(site() + QStringLiteral("item0.htm"));
    QFile::remove(site() + QStringLiteral("item1.htm"));
    page(QStringLiteral("item1.htm"), "one, changed");
    ui.log.clear();
    ASSERT_EQ(sftpLogon(), TransmissionOutcome::Completed);
    // item0 stays missing because it is unchanged locally.
    EXPECT_FALSE(QFile::exists(site() + QStringLiteral("item0.htm")));
    EXPECT_EQ(readBytes(site() + QStringLiteral("item1.htm")), QByteArray("one, changed"));
    EXPECT_TRUE(statuses().contains(QStringLiteral("ITEMS SENT (1 UNCHANGED)")))
        << statuses().join(u'\n').toStdString();

    SentRecord record;
    ASSERT_TRUE(record.load(SentRecord::pathFor(state.catalogFileName), state.paths.ftpUrl, state.paths.ftpDir));
    // Both files stay in the record, item1 with its new content.
    EXPECT_EQ(record.size(), 2);
}

TEST_F(SftpTest, FetchesOrdersAndLeavesACutOffOneOnTheHost)
{
    trustHost();
    QDir().mkpath(site());
    writeBytes(site() + QStringLiteral("o-1702490000.txt"), "order one");
    // Listed as one byte (a link's own size), but it reads as more: the fetch is cut off at what was listed.
    writeBytes(site() + QStringLiteral("long-order.txt"), "an order longer than listed");
    // A link one character long, so it is listed at one byte but reads as the longer file.
    QFile::link(QStringLiteral("long-order.txt"), site() + QStringLiteral("o-1702490001.txt"));
    // This name stays on the host, untouched by the fetch.
    writeBytes(site() + QStringLiteral("O-LATER.TXT"), "not yet");
    // QDir::System also lists the link, so it is handed over too.
    for (const QString& name : QDir(site()).entryList(QDir::Files | QDir::System))
        server.handOver(site() + name);
    server.handOver(site());
    transmission->choices.getNewOrders = true;

    // A run that fetches orders ends with OrdersFetched, not Completed.
    EXPECT_EQ(sftpLogon(), TransmissionOutcome::OrdersFetched) << ui.log.join(u'\n').toStdString();
    EXPECT_EQ(readBytes(home.file(QStringLiteral("o-1702490000.txt"))), QByteArray("order one"));
    // A fetched order is removed from the host.
    EXPECT_FALSE(QFile::exists(site() + QStringLiteral("o-1702490000.txt")));
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("o-1702490001.txt"))));
    EXPECT_TRUE(QFileInfo(site() + QStringLiteral("o-1702490001.txt")).isSymLink()) << "left on the host";
    EXPECT_TRUE(QFile::exists(site() + QStringLiteral("O-LATER.TXT")));
    const QStringList messages = ui.messages();
    // The first message lists the cut-off order, and the second announces new orders.
    ASSERT_EQ(messages.size(), 2) << messages.join(u'\n').toStdString();
    EXPECT_TRUE(messages[0].startsWith(QLatin1String("info: These orders were not fetched")));
    EXPECT_TRUE(messages[0].contains(QLatin1String("o-1702490001.txt")));
    EXPECT_EQ(messages[1], QStringLiteral("plain:  NEW ORDERS!"));
    // dir.lst in the home directory names the fetched order.
    EXPECT_TRUE(readBytes(home.file(QStringLiteral("dir.lst"))).contains("o-1702490000.txt"));
}

TEST(SshHostKeys, KnownHostsLinesAndFingerprints)
{
    // An ed25519 key blob: its type name, then the 32 bytes of the key.
    QByteArray blob
        = QByteArray::fromHex("0000000b") + "ssh-ed25519" + QByteArray::fromHex("00000020") + QByteArray(32, '\x01');
    const SshHostKey key {SshHostKey::Check::New, blob};
    EXPECT_EQ(key.type(), QStringLiteral("ssh-ed25519"));
    EXPECT_TRUE(key.fingerprint().startsWith(QLatin1String("SHA256:")));
    // The fingerprint has no base64 padding at its end.
    EXPECT_FALSE(key.fingerprint().endsWith(u'='));
    // The length says 255 but only one byte follows, so no type is read.
    EXPECT_EQ(SshHostKey({SshHostKey::Check::New, QByteArray::fromHex("000000ff41")}).type(), QString());

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("known_hosts"));
    // addKnownHost must end this line first, or the new entry would join it.
    writeBytes(file, "example.org ssh-ed25519 AAAA"); // no final line end
    ASSERT_TRUE(addKnownHost(file, QStringLiteral("shop.example"), 22, key));
    ASSERT_TRUE(addKnownHost(file, QStringLiteral("::1"), 2222, key));
    const QList<QByteArray> lines = readBytes(file).split('\n');
    // Four pieces: the old line, the two added lines, and the empty piece after the final line
    // end.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[1], "shop.example ssh-ed25519 " + blob.toBase64());
    EXPECT_EQ(lines[2], "[::1]:2222 ssh-ed25519 " + blob.toBase64());
    // A default-constructed key is not written.
    EXPECT_FALSE(addKnownHost(file, QStringLiteral("h"), 22, SshHostKey {}));
}

} // namespace
