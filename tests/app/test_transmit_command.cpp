/*
 * Runs vendra transmit against servers started by the tests: a pyftpdlib FTP server holding the
 * generated demo site, an SSH server, and a HostileFtpServer that misbehaves as each test's JSON
 * configures it. runVendra gives each child a null standard input, so it has no terminal, and
 * passes a password only through VENDRA_FTP_PASSWORD. TransmitCommand's SetUp seeds the home,
 * writes the server into the company profile and generates the WWW pages before every test;
 * HostileHost only seeds the home, and pointAt sets the address per test. One test orders the
 * program's file and network calls in an strace log, another reads the running child's environment
 * from /proc.
 */
#include "store/Database.h"
#include "store/Tables.h"
#include "support/FtpServers.h"
#include "support/QtPrint.h"
#include "support/TestFiles.h"
#include "support/TestHome.h"
#include "transmit/WwwPagesCheck.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Only standard error is kept, where the transmit command reports status and server replies.
struct Ran
{
    int exitCode = -1;
    QString err;
};

// Runs the program without a terminal; password, when given, goes in through the environment.
Ran runVendra(const QStringList& args, const std::optional<QString>& password = std::nullopt,
    const QString& workingDirectory = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("VENDRA_HOME"));
    // An inherited password is removed first, so passing no password really leaves the child
    // without one.
    env.remove(QStringLiteral("VENDRA_FTP_PASSWORD"));
    if (password)
        env.insert(QStringLiteral("VENDRA_FTP_PASSWORD"), *password);
    p.setProcessEnvironment(env);
    if (!workingDirectory.isEmpty())
        p.setWorkingDirectory(workingDirectory);
    // Null standard input means no terminal: the child cannot ask for a password or a host's trust
    // and must decide from its options.
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(QStringLiteral(VENDRA_TEST_BIN_DIR "/vendra"), args);
    if (!p.waitForFinished(120000))
        p.kill();
    return {
        p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAllStandardError())};
}

TEST(TransmitCommandLine, UsageErrors)
{
    // Usage errors: a missing catalogue, a missing user, --target given to transmit, --files with
    // no pattern, and two commands at once.
    for (const QStringList& args :
        {QStringList {QStringLiteral("transmit"), QStringLiteral("--user"), QStringLiteral("u")},
            QStringList {QStringLiteral("transmit"), QStringLiteral("--catalog"), QStringLiteral("ct_demo.mdb")},
            QStringList {QStringLiteral("transmit"), QStringLiteral("--catalog"), QStringLiteral("x.mdb"),
                QStringLiteral("--user"), QStringLiteral("u"), QStringLiteral("--target"), QStringLiteral("www")},
            QStringList {QStringLiteral("transmit"), QStringLiteral("--catalog"), QStringLiteral("x.mdb"),
                QStringLiteral("--user"), QStringLiteral("u"), QStringLiteral("--files")},
            QStringList {QStringLiteral("generate"), QStringLiteral("transmit")}}) {
        const Ran r = runVendra(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(u' ').toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("Usage:"))) << r.err.toStdString();
    }
}

// The demo catalogue, generated for the WWW and pointed at a pyftpdlib server.
class TransmitCommand : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.started()) << server.why().toStdString();
        // FTP DIR below is site, which must exist on the server before anything is sent there.
        QDir().mkpath(server.root() + QStringLiteral("site"));
        // The demo catalogue's first start, then the host's settings, then the pages: as a user goes about it.
        const Ran started = runVendra({QStringLiteral("--home"), home.path(), QStringLiteral("thumbs"),
            QStringLiteral("--catalog"), QStringLiteral("ct_demo.mdb")});
        ASSERT_EQ(started.exitCode, 0) << started.err.toStdString();
        {
            auto db = Database::open(home.file(QStringLiteral("ct_demo.mdb")));
            // The first row of company profile, in stored order, is the one given the server's
            // address, folder and image path.
            const qint64 row = rowsInStoredOrder(*db, QStringLiteral("company profile")).first().rowid;
            saveRow(*db, QStringLiteral("company profile"), row,
                {{QStringLiteral("FTP URL"), server.url()}, {QStringLiteral("FTP DIR"), QStringLiteral("site")},
                    {QStringLiteral("image path"), QStringLiteral("images")}});
        }
        const Ran generated = runVendra({QStringLiteral("--home"), home.path(), QStringLiteral("generate"),
            QStringLiteral("--catalog"), QStringLiteral("ct_demo.mdb"), QStringLiteral("--target"),
            QStringLiteral("www"), QStringLiteral("--items-without-images"), QStringLiteral("yes")});
        ASSERT_EQ(generated.exitCode, 0) << generated.err.toStdString();
    }

    // The right password is the default; a test passes another, or std::nullopt to leave the
    // variable unset.
    Ran transmit(const QStringList& extra, const std::optional<QString>& password = PyFtpServer::password,
        const QString& workingDirectory = {})
    {
        return runVendra(
            QStringList {QStringLiteral("--home"), home.path(), QStringLiteral("transmit"), QStringLiteral("--catalog"),
                QStringLiteral("ct_demo.mdb"), QStringLiteral("--user"), PyFtpServer::user}
                + extra,
            password, workingDirectory);
    }

    PyFtpServer server;
    TestHome home {TestHome::Empty};
};

TEST_F(TransmitCommand, SendsTheSiteAndSaysWhatHappened)
{
    // All three parts of the site are sent in one run, each with its own status line.
    Ran r = transmit({QStringLiteral("--home-page"), QStringLiteral("--items"), QStringLiteral("--support-files")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = r.err.split(u'\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(lines.contains(QStringLiteral("status: HOME PAGES SENT")));
    EXPECT_TRUE(lines.contains(QStringLiteral("status: ITEMS SENT")));
    EXPECT_TRUE(lines.contains(QStringLiteral("reply: 230 Login successful.")));
    EXPECT_EQ(lines.last(), QStringLiteral("TRANSMISSION COMPLETE!"));
    // The password never shows in the log, though the server's replies are echoed.
    EXPECT_FALSE(r.err.contains(PyFtpServer::password));
    EXPECT_TRUE(QFile::exists(server.root() + QStringLiteral("site/index.htm")));
    EXPECT_TRUE(QFile::exists(server.root() + QStringLiteral("site/item0.htm")));
    EXPECT_TRUE(QFile::exists(server.root() + QStringLiteral("site/search.dat")));

    // Nothing changed since: the changed-only run sends nothing.
    r = transmit({QStringLiteral("--items"), QStringLiteral("--changed-only")});
    // With nothing changed since the full send, --changed-only sends no item page and reports the
    // count it left alone.
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QRegularExpression(QStringLiteral("status: ITEMS SENT \\(\\d+ UNCHANGED\\)"))))
        << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QStringLiteral("status: item0.htm")));

    // Files named relative to where the command is given.
    const QString here = home.file(QStringLiteral("elsewhere/"));
    writeBytes(here + QStringLiteral("a.gif"), "GIF89a");
    // --files patterns are matched in the working directory, and as the test shows *.GIF picks up
    // a.gif.
    r = transmit({QStringLiteral("--files"), QStringLiteral("*.GIF")}, PyFtpServer::password, here);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(readBytes(server.root() + QStringLiteral("site/a.gif")), QByteArray("GIF89a"));

    // An order file left in the host folder is fetched into the home by --get-orders, and the run
    // reports new orders.
    writeBytes(server.root() + QStringLiteral("site/o-42.txt"), "an order");
    r = transmit({QStringLiteral("--get-orders")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral(" NEW ORDERS!")));
    EXPECT_EQ(readBytes(home.file(QStringLiteral("o-42.txt"))), QByteArray("an order"));
}

// Over SFTP the command trusts a host it has not met only when told to, logs in with the key it is given, and
// sends over several connections.
TEST_F(TransmitCommand, SftpTrustsANewHostOnlyWhenTold)
{
    SshServer ssh;
    if (!ssh.started()) {
        // A missing SSH server skips the test when not running as root or when the server is not
        // installed; otherwise failing to start it fails the test.
        if (geteuid() != 0 || ssh.why().contains(QLatin1String("not installed")))
            GTEST_SKIP() << ssh.why().toStdString();
        FAIL() << ssh.why().toStdString();
    }
    {
        auto db = Database::open(home.file(QStringLiteral("ct_demo.mdb")));
        const qint64 row = rowsInStoredOrder(*db, QStringLiteral("company profile")).first().rowid;
        saveRow(*db, QStringLiteral("company profile"), row, {{QStringLiteral("FTP URL"), ssh.url()}});
    }
    // --send-anyway because the profile was just changed, which makes the pages older than the
    // catalogue; --connections 3 sends over three connections.
    const QStringList args {QStringLiteral("--home"), home.path(), QStringLiteral("transmit"),
        QStringLiteral("--catalog"), QStringLiteral("ct_demo.mdb"), QStringLiteral("--user"), ssh.user(),
        QStringLiteral("--items"), QStringLiteral("--send-anyway"), QStringLiteral("--ssh-key"), ssh.userKey(),
        QStringLiteral("--connections"), QStringLiteral("3")};
    const QString knownHosts = home.file(QStringLiteral("known_hosts"));

    Ran r = runVendra(args);
    // With no terminal and no option the unknown host is refused: the fingerprint is shown with
    // the answer no, known_hosts stays absent and nothing is sent.
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(ssh.fingerprint() + QStringLiteral("  Trust this host? no"))) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(knownHosts));
    EXPECT_FALSE(QFile::exists(ssh.home() + QStringLiteral("site/item0.htm")));

    // With the option the key is accepted, written to known_hosts in the home, and the pages go
    // out.
    r = runVendra(args + QStringList {QStringLiteral("--accept-new-host-key")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Trust this host? yes")));
    EXPECT_TRUE(QFile::exists(knownHosts));
    EXPECT_TRUE(QFile::exists(ssh.home() + QStringLiteral("site/item0.htm")));
    EXPECT_TRUE(r.err.contains(QStringLiteral("reply: ")));

    // Known now: no question, and the option changes nothing for a host whose key changed.
    r = runVendra(args);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QStringLiteral("Trust this host?")));
    // After a host-key change the option no longer helps: it applies only to hosts never seen, and
    // the error names the known_hosts file to look at.
    ASSERT_TRUE(ssh.restartWithNewHostKey()) << ssh.why().toStdString();
    r = runVendra(args + QStringList {QStringLiteral("--accept-new-host-key")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("has changed"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(knownHosts)) << r.err.toStdString();
}

// Pages older than the catalogue are refused unless the command says to send them all the same.
TEST_F(TransmitCommand, PagesOlderThanTheCatalogueNeedSendAnyway)
{
    {
        auto db = Database::open(home.file(QStringLiteral("ct_demo.mdb")));
        const qint64 row = rowsInStoredOrder(*db, QStringLiteral("company profile")).first().rowid;
        saveRow(*db, QStringLiteral("company profile"), row, {{QStringLiteral("city"), QStringLiteral("Elsewhere")}});
    }
    // The profile change above makes the catalogue newer than its pages: a plain send is refused
    // with oldWwwPagesMessage and sends nothing.
    Ran r = transmit({QStringLiteral("--items")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(oldWwwPagesMessage)) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(server.root() + QStringLiteral("site/item0.htm")));

    r = transmit({QStringLiteral("--items"), QStringLiteral("--send-anyway")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(QFile::exists(server.root() + QStringLiteral("site/item0.htm")));

    // Generated again, the pages are current, though the start page came out as it was.
    const QString startPage = home.file(QStringLiteral("demo/html_www/index.htm"));
    const QByteArray before = readBytes(startPage);
    const Ran generated = runVendra({QStringLiteral("--home"), home.path(), QStringLiteral("generate"),
        QStringLiteral("--catalog"), QStringLiteral("ct_demo.mdb"), QStringLiteral("--target"), QStringLiteral("www"),
        QStringLiteral("--items-without-images"), QStringLiteral("yes")});
    ASSERT_EQ(generated.exitCode, 0) << generated.err.toStdString();
    EXPECT_EQ(readBytes(startPage), before);
    // A plain send now succeeds, so the pages count as current even where their bytes did not
    // change.
    r = transmit({QStringLiteral("--items")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
}

// --check looks at the site for the WWW first: this one was generated before its thumbnails were made, so nothing
// goes out and the missing files are named.
TEST_F(TransmitCommand, CheckRefusesASiteWithMissingFiles)
{
    const Ran r = transmit({QStringLiteral("--check"), QStringLiteral("--home-page"), QStringLiteral("--items")});
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("check: Missing files: subi"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("nothing was sent"))) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QStringLiteral("reply: "))) << "no log-in";
    EXPECT_FALSE(QFile::exists(server.root() + QStringLiteral("site/index.htm")));
}

TEST_F(TransmitCommand, FailuresEndWithStatusOne)
{
    // A wrong password fails the log-in with 1 before any items are sent.
    Ran r = transmit({QStringLiteral("--items")}, QStringLiteral("wrong"));
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QStringLiteral("ITEMS SENT")));

    // Without a terminal the password can only come from the environment.
    r = transmit({QStringLiteral("--items")}, std::nullopt);
    // No password at all is a usage error, 2, and the message names the variable to set.
    EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("VENDRA_FTP_PASSWORD")));

    r = runVendra({QStringLiteral("--home"), home.path(), QStringLiteral("transmit"), QStringLiteral("--catalog"),
                      QStringLiteral("ct_none.mdb"), QStringLiteral("--user"), QStringLiteral("u")},
        QStringLiteral("pw"));
    // transmit with a catalogue that does not exist ends with 1.
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
}

// A host that misbehaves on purpose (tests/data/ftp/hostile_ftp.py), reached through the command line and libcurl.
class HostileHost : public ::testing::Test
{
protected:
    // The password this server accepts; the tests look for it, in any case, in the child's output
    // and environment.
    static inline const QString password = QStringLiteral("Hostile-s3cret");

    void SetUp() override
    {
        // A catalogue whose FTP URL is filled in per test; its pages are not needed.
        const Ran created = runVendra({QStringLiteral("--home"), home.path(), QStringLiteral("thumbs"),
            QStringLiteral("--catalog"), QStringLiteral("ct_none.mdb")});
        // thumbs on a catalogue that does not exist fails, but only after seeding the home, so the
        // test checks for the demo catalogue rather than the exit code.
        ASSERT_TRUE(QFile::exists(home.file(QStringLiteral("ct_demo.mdb")))) << created.err.toStdString();
    }

    void pointAt(const QString& url)
    {
        auto db = Database::open(home.file(QStringLiteral("ct_demo.mdb")));
        const qint64 row = rowsInStoredOrder(*db, QStringLiteral("company profile")).first().rowid;
        // Only the server's address and folder are set; each test points the catalogue at its own
        // server.
        saveRow(*db, QStringLiteral("company profile"), row,
            {{QStringLiteral("FTP URL"), url}, {QStringLiteral("FTP DIR"), QStringLiteral("site")}});
    }

    QStringList arguments(const QStringList& extra) const
    {
        return QStringList {QStringLiteral("--home"), home.path(), QStringLiteral("transmit"),
                   QStringLiteral("--catalog"), QStringLiteral("ct_demo.mdb"), QStringLiteral("--user"),
                   QStringLiteral("shop")}
        + extra;
    }

    Ran transmit(const HostileFtpServer& server, const QStringList& extra)
    {
        // EXPECT rather than ASSERT, since a helper returning a value cannot use ASSERT; a server
        // that did not start still shows up as a failure.
        EXPECT_TRUE(server.started()) << server.why().toStdString();
        pointAt(server.url());
        return runVendra(arguments(extra), password);
    }

    static QJsonObject order(const QByteArray& name, const char* kind, const QByteArray& data, qint64 listed = -1)
    {
        // Names go hex-encoded so bytes that are not UTF-8 survive the JSON; listed is the size
        // the listing shows, by default the data's real size.
        return QJsonObject {{QStringLiteral("name"), QString::fromLatin1(name.toHex())},
            {QStringLiteral("kind"), QLatin1String(kind)}, {QStringLiteral("data"), QString::fromLatin1(data)},
            {QStringLiteral("listed"), listed >= 0 ? listed : data.size()}};
    }

    // The arguments of one command the server received, as raw bytes.
    static QList<QByteArray> received(const HostileFtpServer& server, const QByteArray& command)
    {
        QList<QByteArray> out;
        for (const QByteArray& line : server.commands()) {
            // The space after the command keeps it from matching a longer command that starts with
            // the same letters; mid drops the command and the space.
            if (line.startsWith(QByteArray(command + ' ')))
                out << line.mid(command.size() + 1);
        }
        return out;
    }

    TestHome home {TestHome::Empty};
};

// No order blocks another, none fills the disk, none is lost: what cannot be fetched is left on the host and
// named, the rest is fetched and deleted there.
TEST_F(HostileHost, OrdersThatCannotBeFetchedAreLeftOnTheHostAndTheOthersFetched)
{
    const QByteArray latin1 = "o-caf\xe9.txt"; // not UTF-8
    const QByteArray longName = "o-" + QByteArray(245, 'l') + ".txt"; // too long for ".NAME.part"
    const QByteArray tooLong = "o-" + QByteArray(300, 'x') + ".txt"; // too long for any local file
    // Eight orders: kinds flood and refuse, one listed at 50 MiB though it holds one byte, four
    // with awkward names, and one plain order.
    HostileFtpServer server(QJsonObject {{QStringLiteral("password"), password},
        {QStringLiteral("orders"),
            QJsonArray {order("o-1-flood.txt", "flood", "", 10), order("o-2-refused.txt", "refuse", ""),
                order("o-3-huge.txt", "ok", "x", 50 * 1024 * 1024), order(latin1, "ok", "cafe order"),
                order(longName, "ok", "long order"), order(tooLong, "ok", "lost?"),
                order("o-4-line\rbreak.txt", "ok", "cr"), order("o-5-good.txt", "ok", "good order")}}});
    const Ran r = transmit(server, {QStringLiteral("--get-orders")});

    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Orders that cannot be fetched do not fail the run: it still ends with 0.
    EXPECT_TRUE(r.err.contains(QStringLiteral(" NEW ORDERS!"))) << r.err.toStdString();
    EXPECT_EQ(readBytes(home.file(QStringLiteral("o-5-good.txt"))), QByteArray("good order"));
    EXPECT_EQ(readBytes(home.file(QString::fromUtf8(latin1))), QByteArray("cafe order"));
    EXPECT_EQ(readBytes(home.file(QString::fromLatin1(longName))), QByteArray("long order"));
    // Only the three fetched orders are deleted on the host, in the order listed; every other one
    // stays there.
    EXPECT_EQ(received(server, "DELE"), (QList<QByteArray> {latin1, longName, "o-5-good.txt"}));
    EXPECT_FALSE(received(server, "RETR").contains("o-3-huge.txt")) << "too large to be asked for";
    // A directory listing comes in text mode, where the CR of the name ends a line: the host is asked for "o-4-line".
    for (const char* name : {"o-1-flood.txt:", "o-2-refused.txt:", "o-3-huge.txt:", "o-4-line:"})
        EXPECT_TRUE(r.err.contains(QLatin1String(name))) << name << " is named as left on the host\n"
                                                         << r.err.toStdString();
    // The flood order leaves no file in the home, and no .part file remains, hidden ones included.
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("o-1-flood.txt"))));
    EXPECT_TRUE(QDir(home.path()).entryList({QStringLiteral("*.part")}, QDir::Hidden | QDir::Files).isEmpty());
}

// An order is on the disk for good (its file flushed, named, its folder flushed) before the host is told to delete
// it; seen from outside, in a trace of the program's system calls.
TEST_F(HostileHost, AnOrderIsSafeOnDiskBeforeItIsDeletedOnTheHost)
{
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (strace.isEmpty())
        GTEST_SKIP() << "strace is not installed";
    HostileFtpServer server(QJsonObject {{QStringLiteral("password"), password},
        {QStringLiteral("orders"), QJsonArray {order("o-1.txt", "ok", "order one")}}});
    ASSERT_TRUE(server.started()) << server.why().toStdString();
    pointAt(server.url());
    const QTemporaryDir traces;
    const QString log = traces.filePath(QStringLiteral("trace.log"));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VENDRA_FTP_PASSWORD"), password);
    // The leak checker of a sanitizer build cannot work under a tracer.
    env.insert(
        QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    p.setProcessEnvironment(env);
    p.setStandardInputFile(QProcess::nullDevice());
    // The trace adds sendto and write so the DELE command appears in the same log as the file
    // calls, in the order they happened.
    p.start(strace,
        QStringList {QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-s"), QStringLiteral("256"),
            QStringLiteral("-e"), QStringLiteral("trace=openat,fsync,fdatasync,rename,renameat,renameat2,sendto,write"),
            QStringLiteral("-o"), log, QStringLiteral(VENDRA_TEST_BIN_DIR "/vendra")}
            + arguments({QStringLiteral("--get-orders")}));
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    ASSERT_EQ(readBytes(home.file(QStringLiteral("o-1.txt"))), QByteArray("order one"));

    const QStringList lines = QString::fromUtf8(readBytes(log)).split(u'\n');
    // Index of the first line from `from` on that matches, or -1; the ASSERT_GE below then catches
    // a pattern that never matched.
    const auto first = [&](const QString& pattern, qsizetype from = 0) {
        const QRegularExpression re(pattern);
        for (qsizetype i = from; i < lines.size(); ++i) {
            if (re.match(lines[i]).hasMatch())
                return i;
        }
        return qsizetype(-1);
    };
    // The opened .part file, its rename to o-1.txt, and the DELE sent to the host, found in that
    // order.
    const qsizetype opened = first(QStringLiteral(R"(openat\(.*\.part".*= \d+$)"));
    const qsizetype named = first(QStringLiteral(R"(rename.*\.part".*o-1\.txt".*= 0$)"));
    const qsizetype deleted = first(QStringLiteral("DELE o-1\\.txt"));
    ASSERT_GE(opened, 0);
    ASSERT_GT(named, opened);
    ASSERT_GT(deleted, named) << "the order is deleted only once it has its name";
    // The first successful fsync after the open must fall before the rename, and the first after
    // the rename before the DELE.
    const qsizetype fileFlushed = first(QStringLiteral(R"(fsync\(\d+\)\s+= 0)"), opened);
    EXPECT_TRUE(fileFlushed > opened && fileFlushed < named) << "the file reaches the disk before it is named";
    const qsizetype folderFlushed = first(QStringLiteral(R"(fsync\(\d+\)\s+= 0)"), named);
    EXPECT_TRUE(folderFlushed > named && folderFlushed < deleted) << "and its folder before the host deletes it";
}

// A listing that trickles in at a byte a second fails by the minimum rate, with the reason.
TEST_F(HostileHost, ATricklingTransferEndsWithTheReason)
{
    // The 400-byte name makes a listing that would take minutes at a byte a second; the run must
    // end with the reason well inside 100 seconds.
    HostileFtpServer server(QJsonObject {{QStringLiteral("password"), password}, {QStringLiteral("trickle_list"), true},
        {QStringLiteral("orders"), QJsonArray {order("o-" + QByteArray(400, 't') + ".txt", "ok", "x")}}});
    QElapsedTimer timer;
    timer.start();
    const Ran r = transmit(server, {QStringLiteral("--get-orders")});
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("status: the transfer is too slow"))) << r.err.toStdString();
    EXPECT_LT(timer.elapsed(), 100000);
}

// Whatever the server writes reaches the terminal with its control characters shown, never obeyed, and the
// password it echoes is masked wherever it stands.
TEST_F(HostileHost, ServerTextIsEscapedAndAnEchoedPasswordMasked)
{
    // The first welcome line carries the password glued to other text and upper-cased; the second
    // carries terminal escape and control sequences.
    HostileFtpServer server(QJsonObject {{QStringLiteral("password"), password},
        {QStringLiteral("welcome"),
            QJsonArray {
                QString(QStringLiteral("glued x") + password + QStringLiteral("-Pwx and ") + password.toUpper()),
                QStringLiteral("\x1b]0;owned\x07\x1b[2J\u009b31m red")}}});
    const Ran r = transmit(server, {});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(password, Qt::CaseInsensitive)) << r.err.toStdString();
    // Each copy, whatever its case, becomes four asterisks, while the text around it stays.
    EXPECT_TRUE(r.err.contains(QStringLiteral("reply: 230-glued x****-Pwx and ****"))) << r.err.toStdString();
    for (const QChar c : {QChar(0x1b), QChar(0x07), QChar(0x9b)})
        EXPECT_FALSE(r.err.contains(c)) << int(c.unicode());
    // Control characters come out as backslash-x escapes with two hex digits, the printable text
    // between them unchanged.
    EXPECT_TRUE(r.err.contains(QStringLiteral("reply: 230-\\x1b]0;owned\\x07\\x1b[2J\\x9b31m red")))
        << r.err.toStdString();
}

// A failed log-in says why, in the status line and the replies.
TEST_F(HostileHost, AFailedLogInGivesTheReason)
{
    HostileFtpServer server(QJsonObject {{QStringLiteral("password"), password}});
    ASSERT_TRUE(server.started()) << server.why().toStdString();
    struct Case
    {
        QString url;
        QString password;
        QString reason;
    };
    for (const Case& c : {Case {server.url(), QStringLiteral("wrong"), QStringLiteral("530")},
             Case {QStringLiteral("ftpes://") + server.url(), password, QStringLiteral("SSL")}}) {
        // Each case rewrites the URL in the same catalogue, so the cases run one after the other
        // against the one server.
        pointAt(c.url);
        const Ran r = runVendra(arguments({}), c.password);
        EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
        const QStringList lines = r.err.split(u'\n', Qt::SkipEmptyParts);
        const qsizetype trying = lines.indexOf(QStringLiteral("status: Trying to Connect to HOST"));
        ASSERT_GE(trying, 0) << r.err.toStdString();
        // The first status line after the connect attempt must carry the reason, and the same text
        // must appear as a reply; mid(8) drops 'status: '.
        const QStringList after = lines.mid(trying + 1).filter(QStringLiteral("status: "));
        ASSERT_FALSE(after.isEmpty()) << r.err.toStdString();
        EXPECT_TRUE(after.first().contains(c.reason, Qt::CaseInsensitive)) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("reply: ") + after.first().mid(8))) << r.err.toStdString();
    }
}

// The password given in the environment is gone from it, bytes and all, while the run goes on; a password file
// is taken only when no one but its owner can read it.
TEST_F(HostileHost, ThePasswordLeavesNoTraceInTheEnvironment)
{
    HostileFtpServer server(QJsonObject {{QStringLiteral("password"), password}, {QStringLiteral("hold_cwd"), 4}});
    ASSERT_TRUE(server.started()) << server.why().toStdString();
    pointAt(server.url());
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VENDRA_FTP_PASSWORD"), password);
    p.setProcessEnvironment(env);
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(QStringLiteral(VENDRA_TEST_BIN_DIR "/vendra"), arguments({}));
    ASSERT_TRUE(p.waitForStarted());
    // Once the host has the CWD the run is under way; the host holds its answer for a while.
    QDeadlineTimer deadline(20000);
    // Polls every 50 ms for up to 20 seconds until the host has seen the CWD.
    while (!deadline.hasExpired() && !server.commands().contains("CWD site"))
        QThread::msleep(50);
    // /proc/PID/environ shows the child's environment block as it now is in memory; the platform
    // variable proves the read worked, and the password must be absent.
    const QByteArray environ = readBytes(QStringLiteral("/proc/%1/environ").arg(p.processId()));
    EXPECT_TRUE(environ.contains("QT_QPA_PLATFORM=offscreen"));
    EXPECT_FALSE(environ.contains(password.toUtf8()));
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

    const QString file = home.file(QStringLiteral("ftp-password"));
    writeBytes(file, password.toUtf8() + "\n");
    const QStringList withFile = arguments({QStringLiteral("--password-file"), file});
    // Group and others may read the file, so the run ends with 1 and names it.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    Ran r = runVendra(withFile);
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(file) && r.err.contains(QStringLiteral("can be read by others"))) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QStringLiteral("reply: "))) << "refused before any log-in";

    // Owner-only permissions make the same file acceptable, and the whole transmission succeeds.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    r = runVendra(withFile);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("TRANSMISSION COMPLETE!"))) << r.err.toStdString();
}

} // namespace
