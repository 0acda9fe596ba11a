/*
 * Runs the built vendra program as a child process and checks its command line from outside: the
 * hand-over to the separate window program, usage errors, and the generate, check, thumbs and
 * repair commands, telling apart exit status 0, 1 for a failed run and 2 for a refused command or
 * catalogue. runProgram starts each child with the offscreen Qt platform and no inherited
 * VENDRA_HOME, and returns its exit code and both output streams. The GenerateCommand fixture adds
 * --home pointing at an empty TestHome that the child's first run seeds. namedBeforeFlushed reads
 * an strace log of one run and returns every file name under the home that was given before the
 * file's data was flushed; one test requires that list to be empty.
 */
#include "store/Database.h"
#include "support/DamagedCatalog.h"
#include "support/QtPrint.h"
#include "support/TestFiles.h"
#include "support/TestHome.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Outcome of one child run, with both streams decoded in the local 8-bit encoding; exitCode keeps
// -1 when the child crashed or was killed at the timeout, so an expected 0, 1 or 2 cannot match by
// accident.
struct Finished
{
    int exitCode = -1;
    QString out;
    QString err;
};

// program defaults to the built vendra, and before goes ahead of args, so a tracer can be the
// program with vendra among its own arguments, as the strace test does with -o, the log and
// vendra.
Finished runProgram(const QStringList& args, const QString& program = QStringLiteral(VENDRA_TEST_BIN_DIR "/vendra"),
    const QStringList& before = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // An inherited VENDRA_HOME is dropped so the child sees only the --home a test passes.
    env.remove(QStringLiteral("VENDRA_HOME"));
    // The leak checker of a sanitizer build cannot work under a tracer.
    if (!before.isEmpty())
        env.insert(QStringLiteral("ASAN_OPTIONS"),
            env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    p.setProcessEnvironment(env);
    p.start(program, before + args);
    // Two minutes per run; a child still running then is killed, and its crash exit status makes
    // the result -1 below, since exitCode() means nothing after a crash.
    if (!p.waitForFinished(120000))
        p.kill();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
        QString::fromLocal8Bit(p.readAllStandardOutput()), QString::fromLocal8Bit(p.readAllStandardError())};
}

// Without a command vendra hands over to the window's own program, so that the commands need not load the widget
// libraries; each program refuses what belongs to the other.
TEST(CommandLine, TheWindowRunsInItsOwnProgram)
{
    const QTemporaryDir dir;
    ASSERT_TRUE(writeBytes(dir.filePath(QStringLiteral("file")), "not a folder"));
    // A plain file named file stands where the home's parent folder would be, so file/home can
    // never be created and the window program ends before it opens a window.
    const QStringList unmakeableHome = {QStringLiteral("--home"), dir.filePath(QStringLiteral("file/home"))};

    // The window's program starts, and ends at once on a program directory it cannot make.
    Finished r = runProgram(unmakeableHome);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Cannot create the program directory"))) << r.err.toStdString();

    // A vendra without the window's program where it belongs says so.
    const QString alone = dir.filePath(QStringLiteral("bin/vendra"));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("bin"))));
    // The copy sits alone in a fresh bin folder, so it finds no window program beside it.
    ASSERT_TRUE(QFile::copy(QStringLiteral(VENDRA_TEST_BIN_DIR "/vendra"), alone));
    r = runProgram(unmakeableHome, alone);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("cannot start the window program"))) << r.err.toStdString();

    // The window program given a vendra command and its options refuses with 2 and points the user
    // back to vendra.
    r = runProgram({QStringLiteral("generate"), QStringLiteral("--catalog"), QStringLiteral("ct_demo.mdb")},
        QStringLiteral(VENDRA_TEST_WINDOW_PROGRAM));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("give commands and options to vendra"))) << r.err.toStdString();
}

TEST(CommandLine, VersionHelpAndUsageErrors)
{
    Finished r = runProgram({QStringLiteral("--version")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("vendra "))) << r.out.toStdString();

    r = runProgram({QStringLiteral("--help")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.contains(QStringLiteral("--home DIR")));

    // Three usage errors, each ending with 2 and the usage text: an unknown option, generate
    // without --catalog, and a target name generate does not know.
    for (const QStringList& args : {QStringList {QStringLiteral("--frobnicate")},
             QStringList {QStringLiteral("generate"), QStringLiteral("--target"), QStringLiteral("local")},
             QStringList {QStringLiteral("generate"), QStringLiteral("--catalog"), QStringLiteral("x.mdb"),
                 QStringLiteral("--target"), QStringLiteral("mars")}}) {
        r = runProgram(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(u' ').toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("Usage:")));
    }
}

// Each test runs against a fresh, empty program directory that the first child run fills; generate
// puts --home and the generate command in front of the test's own options.
class GenerateCommand : public ::testing::Test
{
protected:
    Finished generate(const QStringList& extra)
    {
        return runProgram(QStringList {QStringLiteral("--home"), home.path(), QStringLiteral("generate")} + extra);
    }
    TestHome home {TestHome::Empty}; // the program seeds it itself
};

TEST_F(GenerateCommand, BuildsTheDemoSiteAfterTheFirstRunSetUp)
{
    const Finished r = generate({QStringLiteral("--catalog"), QStringLiteral("ct_demo.mdb"), QStringLiteral("--target"),
        QStringLiteral("local"), QStringLiteral("--items-without-images"), QStringLiteral("no")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Progress goes to standard error, one message per line; the first-start greeting shows the
    // empty home was seeded by this very run, and the echoed answer shows --items-without-images
    // was taken.
    const QStringList lines = r.err.split(u'\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(lines.contains(QStringLiteral("CONGRATULATIONS! YOU ARE NOW READY TO USE VENDRA!")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Include Items without images ?  no")));
    // The final status must be the last line, so nothing is reported after the site is written.
    EXPECT_EQ(lines.last(), QStringLiteral("status: Site Created!"));
    EXPECT_TRUE(QFile::exists(home.file(QStringLiteral("demo/html_loc/index.htm"))));
    EXPECT_TRUE(QFile::exists(home.file(QStringLiteral("demo/html_loc/item0.htm"))));
}

// `vendra check` on the site `vendra generate` wrote: clean, then one missing thumbnail; text and JSON reports on
// standard output, and the exit status says which.
TEST_F(GenerateCommand, CheckReportsTheGeneratedSite)
{
    // --thumbs makes the thumbnails along with the pages, so the first check has nothing missing
    // to report.
    Finished r = generate({QStringLiteral("--catalog"), QStringLiteral("ct_demo.mdb"), QStringLiteral("--target"),
        QStringLiteral("local"), QStringLiteral("--thumbs")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const auto check = [&](const QStringList& extra) {
        return runProgram(
            QStringList {QStringLiteral("--home"), home.path(), QStringLiteral("check"), QStringLiteral("--catalog"),
                QStringLiteral("ct_demo.mdb"), QStringLiteral("--target"), QStringLiteral("local")}
            + extra);
    };
    r = check({});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("\nNo problems found.\n"))) << r.out.toStdString();

    // Removing one thumbnail must give exactly one problem, of kind missing-file, naming that file
    // and the item that uses it, and exit status 1.
    ASSERT_TRUE(QFile::remove(home.file(QStringLiteral("demo/html_loc/images/thumbs/tea-bowl.jpg"))));
    r = check({QStringLiteral("--format"), QStringLiteral("json")});
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    const QJsonObject report = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_FALSE(report.value(QStringLiteral("clean")).toBool());
    const QJsonArray problems = report.value(QStringLiteral("problems")).toArray();
    ASSERT_EQ(problems.size(), 1) << r.out.toStdString();
    EXPECT_EQ(problems[0].toObject().value(QStringLiteral("kind")).toString(), QStringLiteral("missing-file"));
    EXPECT_TRUE(problems[0]
                    .toObject()
                    .value(QStringLiteral("file"))
                    .toString()
                    .endsWith(QStringLiteral("/thumbs/tea-bowl.jpg")));
    EXPECT_FALSE(problems[0].toObject().value(QStringLiteral("item")).toString().isEmpty());

    // An unknown report format is a usage error, and so is checking a catalogue that does not
    // exist: both 2.
    r = check({QStringLiteral("--format"), QStringLiteral("yaml")});
    EXPECT_EQ(r.exitCode, 2);
    r = runProgram({QStringLiteral("--home"), home.path(), QStringLiteral("check"), QStringLiteral("--catalog"),
        QStringLiteral("ct_none.mdb"), QStringLiteral("--target"), QStringLiteral("local")});
    EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
}

TEST_F(GenerateCommand, ThumbsMakesTheThumbnailsAndKeepsThemTheSecondTime)
{
    const auto thumbs = [&] {
        return runProgram({QStringLiteral("--home"), home.path(), QStringLiteral("thumbs"), QStringLiteral("--catalog"),
            QStringLiteral("ct_demo.mdb")});
    };
    Finished r = thumbs();
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    QDir folder(home.file(QStringLiteral("demo/html_loc/images/thumbs")));
    const QStringList made = folder.entryList(QDir::Files);
    // A lower bound rather than an exact count keeps the test independent of how many pictures the
    // demo has; tea-bowl.jpg must be among them and decode as an image.
    EXPECT_GT(made.size(), 10);
    ASSERT_TRUE(made.contains(QStringLiteral("tea-bowl.jpg"))) << made.join(u' ').toStdString();
    EXPECT_FALSE(QImage(folder.filePath(QStringLiteral("tea-bowl.jpg"))).isNull());
    QStringList lines = r.err.split(u'\n', Qt::SkipEmptyParts);
    // Lines starting with QStandardPaths: are Qt's warnings about the environment, not the
    // program's output, and may or may not appear, so they are dropped before counting.
    lines.removeIf([](const QString& line) { return line.startsWith(QLatin1String("QStandardPaths:")); });
    ASSERT_EQ(lines.size(), 2) << lines.join(u'|').toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("CONGRATULATIONS! YOU ARE NOW READY TO USE VENDRA!"));
    // On a first run nothing is unchanged and the count made equals the files now in the folder,
    // e.g. 24 files give MADE: 24, UNCHANGED: 0.
    EXPECT_EQ(lines[1], QStringLiteral("status: THUMBNAILS MADE: %1, UNCHANGED: 0").arg(made.size()))
        << "the run ends by saying how many it made";

    // The second run must leave an existing thumbnail alone: its modification time stays the same.
    const QDateTime before = QFileInfo(folder.filePath(QStringLiteral("tea-bowl.jpg"))).lastModified();
    r = thumbs();
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(QFileInfo(folder.filePath(QStringLiteral("tea-bowl.jpg"))).lastModified(), before);

    // The same run before a site is generated, and the usual refusals.
    ASSERT_TRUE(folder.removeRecursively() && QDir().mkpath(folder.path()));
    // With the folder emptied, generate --thumbs must produce exactly the same file names as the
    // thumbs command did.
    r = generate({QStringLiteral("--catalog"), QStringLiteral("ct_demo.mdb"), QStringLiteral("--target"),
        QStringLiteral("local"), QStringLiteral("--thumbs")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(folder.entryList(QDir::Files), made);
    r = runProgram({QStringLiteral("--home"), home.path(), QStringLiteral("thumbs"), QStringLiteral("--catalog"),
        QStringLiteral("ct_none.mdb")});
    // thumbs refuses, with 2, both a catalogue that does not exist and a missing --catalog; the
    // latter gets its own message.
    EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
    r = runProgram({QStringLiteral("--home"), home.path(), QStringLiteral("thumbs")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("thumbs needs --catalog FILE")));

    // Thumbnails that cannot be written make the run fail, with the first file and the reason: here a file stands
    // where the thumbs folder would be made.
    ASSERT_TRUE(folder.removeRecursively());
    // writeBytes at the folder's own path leaves a regular file there, so neither the folder nor
    // any thumbnail in it can be made.
    ASSERT_TRUE(writeBytes(folder.path(), "a file"));
    r = thumbs();
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Cannot write the file ") + folder.path())
        && r.err.contains(QStringLiteral("cannot be created")))
        << r.err.toStdString();
}

TEST_F(GenerateCommand, RefusalsAndUnreadableCatalogues)
{
    // A catalog file that is not a database cannot be opened: 2.
    Finished r = generate(
        {QStringLiteral("--catalog"), QStringLiteral("VENDRA.HLP"), QStringLiteral("--target"), QStringLiteral("www")});
    EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
    r = generate({QStringLiteral("--catalog"), QStringLiteral("ct_none.mdb"), QStringLiteral("--target"),
        QStringLiteral("www")});
    EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();

    // The template has no company information: the run refuses with its message, 1.
    ASSERT_TRUE(QFile::copy(home.file(QStringLiteral("template.mdb")), home.file(QStringLiteral("ct_empty.mdb"))));
    // The full path works for --catalog as well as the bare names used elsewhere; refusing this
    // copy is a failed run, 1, not a usage error.
    r = generate({QStringLiteral("--catalog"), home.file(QStringLiteral("ct_empty.mdb")), QStringLiteral("--target"),
        QStringLiteral("local")});
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("The paths for this project are invalid, Please correct!")))
        << r.err.toStdString();
}

TEST_F(GenerateCommand, ADamagedCatalogueEndsWithAMessageAndExitStatusOne)
{
    Finished r = generate({QStringLiteral("--catalog"), QStringLiteral("ct_demo.mdb"), QStringLiteral("--target"),
        QStringLiteral("local")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The first run seeds the home and proves the catalogue good; damageTable, whose result must
    // be positive, then damages the Items table of that same file.
    ASSERT_GT(damageTable(home.file(QStringLiteral("ct_demo.mdb")), QStringLiteral("Items")), 0);

    r = generate({QStringLiteral("--catalog"), QStringLiteral("ct_demo.mdb"), QStringLiteral("--target"),
        QStringLiteral("local")});

    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("The catalog file is damaged: "))) << r.err.toStdString();
    // After the damage message the run still ends with the aborted status as its last line.
    EXPECT_TRUE(r.err.trimmed().endsWith(QStringLiteral("status: Aborted!"))) << r.err.toStdString();
}

// What a trace of the program shows of one file: created for writing, flushed.
struct TracedFile
{
    // Path from the openat that created the file; for O_TMPFILE it is the directory, the file's
    // name coming later through linkat.
    QString path;
    bool flushed = false;
};

// Reads an strace log of openat, the flushes, close, linkat and the renames: every name given under `under`
// to a file the program wrote must follow a flush of that file. Returns the names given too early.
QStringList namedBeforeFlushed(const QString& log, const QString& under, int* named)
{
    // Matches one complete strace line: pid, call name, argument text and return value, which is
    // negative for a failed call.
    static const QRegularExpression call(QStringLiteral(R"re(^(\d+)\s+(\w+)\((.*)\)\s+= (-?\d+))re"));
    // Picks out each quoted argument, allowing backslash escapes, so a path containing an escaped
    // quote is taken whole.
    static const QRegularExpression quoted(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    QHash<QString, QString> pending; // pid -> start of an unfinished call
    QHash<QString, TracedFile> open; // by descriptor: the program's threads share them
    QHash<QString, bool> files; // path -> flushed, for files written through a name
    QStringList early;
    *named = 0;
    for (QString line : log.split(u'\n')) {
        // With -f, strace prints a call interrupted by another thread as an unfinished line and,
        // later, a resumed one; pending holds the first half per pid.
        const qsizetype unfinished = line.indexOf(QLatin1String(" <unfinished ...>"));
        if (unfinished >= 0) {
            pending.insert(line.section(u' ', 0, 0), line.left(unfinished));
            continue;
        }
        static const QRegularExpression resumed(QStringLiteral(R"re(^(\d+)\s+<\.\.\. \w+ resumed>(.*)$)re"));
        // The halves are joined: '12 openat(AT_FDCWD, "a", O_WRONLY|O_CREAT <unfinished ...>' and
        // '12 <... openat resumed>, 0644) = 5' give '12 openat(AT_FDCWD, "a", O_WRONLY|O_CREAT,
        // 0644) = 5', which call then matches.
        if (const auto m = resumed.match(line); m.hasMatch())
            line = pending.take(m.captured(1)) + m.captured(2);
        const auto m = call.match(line);
        if (!m.hasMatch())
            continue;
        const QString name = m.captured(2);
        const QString args = m.captured(3);
        const qint64 result = m.captured(4).toLongLong();
        QStringList strings;
        for (auto it = quoted.globalMatch(args); it.hasNext();)
            strings << it.next().captured(1);
        const QString firstNumber = args.section(u',', 0, 0).trimmed();
        // Only files opened to be written are tracked; any other successful open reuses a
        // descriptor number, so a stale entry under that number is dropped.
        if (name == QLatin1String("openat") && result >= 0 && !strings.isEmpty()) {
            const bool writing = args.contains(QLatin1String("O_TMPFILE"))
                || (args.contains(QLatin1String("O_CREAT"))
                    && (args.contains(QLatin1String("O_WRONLY")) || args.contains(QLatin1String("O_RDWR"))));
            if (writing)
                open.insert(QString::number(result), {strings.first(), false});
            else
                open.remove(QString::number(result));
        } else if (name == QLatin1String("syncfs") && result == 0) {
            // The whole file system: every file written so far (the test's files all lie on one).
            for (TracedFile& file : open)
                file.flushed = true;
            for (bool& flushed : files)
                flushed = true;
        } else if ((name == QLatin1String("fsync") || name == QLatin1String("fdatasync")) && result == 0) {
            // Flushing also marks the path in files, so the state survives the close and a later
            // rename of that path counts as flushed.
            if (open.contains(firstNumber)) {
                open[firstNumber].flushed = true;
                files.insert(open[firstNumber].path, true);
            }
        } else if (name == QLatin1String("close") && result == 0) {
            // Closing moves the descriptor's state to files under its path, unless an earlier
            // fsync already recorded it there.
            if (const auto file = open.take(firstNumber); !file.path.isEmpty() && !files.contains(file.path))
                files.insert(file.path, file.flushed);
        } else if (name == QLatin1String("linkat") && result == 0 && strings.size() == 2) {
            // A linkat from /proc/self/fd/N gives an O_TMPFILE its name; its flushed state comes
            // from descriptor N, still open, and a link from any other source counts as not
            // flushed.
            const QString fd = strings[0].section(u'/', -1);
            const bool flushed = strings[0].startsWith(QLatin1String("/proc/self/fd/")) && open.value(fd).flushed;
            files.insert(strings[1], flushed);
            if (strings[1].startsWith(under)) {
                ++*named;
                if (!flushed)
                    early << strings[1];
            }
        } else if (name.startsWith(QLatin1String("rename")) && result == 0 && strings.size() == 2) {
            if (!files.contains(strings[0]))
                continue; // not a file this program wrote (a folder, or a database's own journal)
            // take moves the state to the new name, so a file renamed twice is still followed.
            const bool flushed = files.take(strings[0]);
            files.insert(strings[1], flushed);
            if (strings[1].startsWith(under)) {
                ++*named;
                if (!flushed)
                    early << strings[1];
            }
        }
    }
    return early;
}

// Pages, data files and copied pictures reach the disk before they get their names, so a power cut never leaves a
// named page empty; seen from outside, in a trace of the program's system calls.
TEST_F(GenerateCommand, EveryFileIsFlushedBeforeItGetsItsName)
{
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (strace.isEmpty())
        GTEST_SKIP() << "strace is not installed";
    const QTemporaryDir traces;
    const QString log = traces.filePath(QStringLiteral("trace.log"));
    const QString vendra = QStringLiteral(VENDRA_TEST_BIN_DIR "/vendra");
    // A traced --version run shows whether tracing is permitted on this machine at all; if not,
    // the test is skipped instead of failing on every pass.
    const Finished probe = runProgram({QStringLiteral("--version")}, strace, {QStringLiteral("-o"), log, vendra});
    if (probe.exitCode != 0)
        GTEST_SKIP() << "strace cannot trace here: " << probe.err.toStdString();

    // -f follows threads and children, -qq drops attach and exit notices, and -s 4096 keeps long
    // paths whole in the quoted arguments the parser reads.
    const QStringList traced = {QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-s"),
        QStringLiteral("4096"), QStringLiteral("-e"),
        QStringLiteral("trace=openat,fsync,fdatasync,syncfs,close,linkat,rename,renameat,renameat2"),
        QStringLiteral("-o"), log, vendra};
    // The first start copies the demo's pictures; a second run replaces every page and data file.
    for (int pass = 0; pass < 2; ++pass) {
        const Finished r = runProgram(
            {QStringLiteral("--home"), home.path(), QStringLiteral("generate"), QStringLiteral("--catalog"),
                QStringLiteral("ct_demo.mdb"), QStringLiteral("--target"), QStringLiteral("local")},
            strace, traced);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QString site = home.file(QStringLiteral("demo/html_loc/"));
        if (pass == 0) {
            // Pages that differ from the last run's are replaced rather than linked anew.
            for (const QString& name : QDir(site).entryList(QDir::Files))
                ASSERT_TRUE(writeBytes(site + name, "last run's page"));
        }
        int named = 0;
        // strace -o rewrites the log on each start, so every pass judges its own run only; names
        // are counted under the home.
        const QStringList early = namedBeforeFlushed(QString::fromUtf8(readBytes(log)), home.path(), &named);
        EXPECT_GT(named, 40) << "pass " << pass << ": the trace shows the pages being named";
        EXPECT_EQ(early, QStringList()) << "pass " << pass;
    }
}

TEST_F(GenerateCommand, RepairRunsWithoutAWindow)
{
    // repair without --catalog is a usage error; this part needs no sqlite3.
    const Finished usage = runProgram({QStringLiteral("--home"), home.path(), QStringLiteral("repair")});
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_TRUE(usage.err.contains(QStringLiteral("Usage:")));

    // The rest needs the sqlite3 shell and is skipped where it is not installed.
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
        GTEST_SKIP() << "the sqlite3 shell is not installed";
    Finished r = runProgram({QStringLiteral("--home"), home.path(), QStringLiteral("repair"),
        QStringLiteral("--catalog"), QStringLiteral("ct_demo.mdb")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.split(u'\n').contains(QStringLiteral("File Repaired!"))) << r.err.toStdString();
    EXPECT_TRUE(QFile::exists(home.file(QStringLiteral("ct_demo.mdb.bak"))));
    EXPECT_FALSE(r.err.contains(QStringLiteral("CONGRATULATIONS"))) << "a repair is no first start";

    r = runProgram({QStringLiteral("--home"), home.path(), QStringLiteral("repair"), QStringLiteral("--catalog"),
        home.file(QStringLiteral("ct_none.mdb"))});
    // A catalogue that does not exist ends a repair with 1 and a message, where generate and check
    // answer 2.
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_FALSE(r.err.trimmed().isEmpty());
}

// A catalogue received from someone else must never run anything: its table definitions can carry a line the
// sqlite3 shell would obey as a command when the salvaged text is fed back to it.
TEST_F(GenerateCommand, RepairNeverRunsACommandHiddenInTheFile)
{
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
        GTEST_SKIP() << "the sqlite3 shell is not installed";
    // The failed repair still seeds the home, which the copy of template.mdb below needs.
    ASSERT_EQ(runProgram({QStringLiteral("--home"), home.path(), QStringLiteral("repair"), QStringLiteral("--catalog"),
                             QStringLiteral("ct_none.mdb")})
                  .exitCode,
        1); // seeds the program directory
    const QString file = home.file(QStringLiteral("ct_gift.mdb"));
    ASSERT_TRUE(QFile::copy(home.file(QStringLiteral("template.mdb")), file));
    // The marker path lies beside the home, not in it; it exists only if the planted .shell line
    // is ever run.
    const QString marker = home.file(QStringLiteral("../ran"));
    ASSERT_TRUE(plantShellLine(file, QStringLiteral("cards"), QStringLiteral(".shell touch '") + marker + u'\''));
    // The planted line leaves the file passing integrityOk, so the repair works on a file that
    // looks sound.
    ASSERT_TRUE(Database::open(file)->integrityOk()) << "the file looks sound";

    const Finished r = runProgram(
        {QStringLiteral("--home"), home.path(), QStringLiteral("repair"), QStringLiteral("--catalog"), file});

    EXPECT_FALSE(QFile::exists(marker)) << "the planted command ran";
    // Repair may fail or succeed on this file; a failure must still say something, and only the
    // marker decides the test.
    if (r.exitCode == 1)
        EXPECT_FALSE(r.err.trimmed().isEmpty());
    else
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
}

} // namespace
