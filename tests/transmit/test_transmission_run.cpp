/*
 * Runs whole transmissions against a local PyFtpServer and checks the outcome, the names the
 * server stored, the files on the server, and the status, message and beep lines the UI recorded.
 * Each test writes pages or other files and ticks TransmissionChoices. It then calls logon() and
 * compares sent(server), statuses(), ui.log, ui.messages() and the reply log with the lists a run
 * should produce. FailureCase rows drive one parameterised test through refusals, retries and
 * silent endings. The other tests cover log-in and connection failures, folders on the host,
 * password masking, quitting, the record of sent files, fetching orders and explicit TLS.
 */
#include "transmit/SentRecord.h"
#include "transmit/TransmitFixture.h"

#include <sys/stat.h>

namespace {

// Turns UTF-8 literals into a QStringList, so expected names compare directly with the QStringList
// results of sent() and statuses().
QStringList logLines(std::initializer_list<const char*> lines)
{
    QStringList out;
    for (const char* line : lines)
        out << QString::fromUtf8(line);
    return out;
}

// Ticks every upload group at once. The expected list fixes the order of the groups: the specified
// files, the home pages, the categories, the items, the support files, the item images, the thumbs
// and the sounds.
TEST_F(TransmitTest, SendsTheGroupsInTheirOrderUnderTheirRemoteNames)
{
    PyFtpServer server;
    useServer(server);
    // The pages are written in scrambled order, so the order checked below comes from the run and
    // not from the order of writing. notes.txt belongs to no group and must not be sent.
    for (const char* name : {"item1.htm", "home.htm", "search.htm", "sub0.htm", "homebody.htm", "index.htm",
             "coinfo.htm", "item0.htm", "subp0.htm", "shipping.dat", "notes.txt", "goto.htm", "toolbar.htm"})
        page(QString::fromLatin1(name), QByteArray("page ") + name);
    page(QStringLiteral("sound/ding.wav"), "RIFF");
    // Blanks, '#' and '%' in this name check that the remote name is sent as it stands. The same
    // name is written again under thumbs/, so it is expected twice in the sent list.
    const QString oddName = QStringLiteral("a b #1 100%.jpg");
    writeBytes(state.paths.localImagePath + oddName, "picture bytes");
    writeBytes(state.paths.localImagePath + QStringLiteral("LOGO.GIF"), "GIF89a");
    writeBytes(state.paths.localImagePath + QStringLiteral("thumbs/") + oddName, "thumb bytes");
    const QString extra = home.file(QStringLiteral("extra/"));
    for (const char* name : {"y.GIF", "x.gif", "z.txt"})
        writeBytes(extra + QLatin1String(name), name);

    TransmissionChoices& c = transmission->choices;
    // The pattern is lower case, yet y.GIF is expected to be sent, so the match ignores case.
    // z.txt in the same folder does not match and stays behind. sendSpecifiedFiles is left
    // unticked; a later test shows that a set pattern is sent anyway.
    c.files = extra + QStringLiteral("*.gif");
    c.sendHomePage = c.sendCategories = c.sendItems = c.sendSupportFiles = true;
    c.sendItemImages = c.sendThumbs = c.sendSounds = true;
    EXPECT_EQ(logon(), TransmissionOutcome::Completed);

    // Within groups the names are sorted (item0 before item1, although item1 was written first).
    // The home pages keep a fixed order that is not alphabetical, with index.htm last.
    EXPECT_EQ(sent(server),
        logLines({"x.gif", "y.GIF", "home.htm", "homebody.htm", "goto.htm", "toolbar.htm", "coinfo.htm", "search.htm",
            "index.htm", "sub0.htm", "subp0.htm", "item0.htm", "item1.htm", "shipping.dat", "a b #1 100%.jpg",
            "LOGO.GIF", "a b #1 100%.jpg", "ding.wav"}));
    // Pages land in site/, the folder the run changes into. Item images keep their images/ and
    // images/thumbs/ subfolders, but the sound goes to the top of site/ without its sound/ folder.
    const QString site = server.root() + QStringLiteral("site/");
    EXPECT_EQ(readBytes(site + QStringLiteral("item1.htm")), QByteArray("page item1.htm"));
    EXPECT_EQ(readBytes(site + QStringLiteral("images/") + oddName), QByteArray("picture bytes"));
    EXPECT_EQ(readBytes(site + QStringLiteral("images/thumbs/") + oddName), QByteArray("thumb bytes"));
    EXPECT_EQ(readBytes(site + QStringLiteral("ding.wav")), QByteArray("RIFF"));
    EXPECT_FALSE(QFile::exists(site + QStringLiteral("notes.txt")));
    EXPECT_FALSE(QFile::exists(site + QStringLiteral("z.txt")));

    // Before any group, the log holds the two prompts, the connect status, CONNECTED!, a beep and
    // the change of directory.
    QStringList expected {promptLogonLine, promptPasswordLine, QStringLiteral("status: Trying to Connect to HOST"),
        QStringLiteral("status: CONNECTED!"), QStringLiteral("beep"), QStringLiteral("status: CHANGED INTO DIR")};
    // Each group logs one status per file, then its own closing status and a beep. The lambda
    // appends exactly that shape to expected.
    const auto group = [&](const QStringList& names, const char* done) {
        for (const QString& name : names)
            expected << QStringLiteral("status: ") + name;
        expected << QStringLiteral("status: ") + QLatin1String(done) << QStringLiteral("beep");
    };
    group(logLines({"x.gif", "y.GIF"}), "COMPLETE!");
    group(logLines({"home.htm", "homebody.htm", "goto.htm", "toolbar.htm", "coinfo.htm", "search.htm", "index.htm"}),
        "HOME PAGES SENT");
    group(logLines({"sub0.htm", "subp0.htm"}), "CATEGORIES SENT");
    group(logLines({"item0.htm", "item1.htm"}), "ITEMS SENT");
    group(logLines({"shipping.dat"}), "SUPPORT FILES SENT");
    // The item image and thumb groups close with the same SUPPORT FILES SENT status as the sound
    // group.
    group({oddName, QStringLiteral("LOGO.GIF")}, "SUPPORT FILES SENT");
    group({oddName}, "SUPPORT FILES SENT");
    group(logLines({"ding.wav"}), "SUPPORT FILES SENT");
    // The run ends with two beeps before the completion message.
    expected << QStringLiteral("beep") << QStringLiteral("beep") << QStringLiteral("info: TRANSMISSION COMPLETE!");
    EXPECT_EQ(ui.log, expected);
    // hidden reaches one only on a completed run, as the failure cases below also check.
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(replies.contains(QStringLiteral("230 Login successful."))) << replies.join(u'|').toStdString();
    // The reply log holds exactly the server replies seen by the test, each ended by a newline.
    EXPECT_EQ(transmission->replyLog().text(), replies.join(u'\n') + u'\n');
}

// With no group ticked, the run still logs on and changes directory, and then goes straight to the
// two closing beeps.
TEST_F(TransmitTest, NothingTickedLogsInChangesDirectoryAndCompletes)
{
    PyFtpServer server;
    useServer(server);
    page(QStringLiteral("index.htm"));
    EXPECT_EQ(logon(), TransmissionOutcome::Completed);
    EXPECT_EQ(ui.log,
        (QStringList {promptLogonLine, promptPasswordLine, QStringLiteral("status: Trying to Connect to HOST"),
            QStringLiteral("status: CONNECTED!"), QStringLiteral("beep"), QStringLiteral("status: CHANGED INTO DIR"),
            QStringLiteral("beep"), QStringLiteral("beep"), QStringLiteral("info: TRANSMISSION COMPLETE!")}));
    EXPECT_TRUE(sent(server).isEmpty());
    // sent() takes a command name; here it checks that a CWD with the argument "site" was issued.
    EXPECT_TRUE(sent(server, QStringLiteral("CWD")).contains(QStringLiteral("site")));
}

// With ftpDir empty, no change of directory is wanted, so item0.htm is expected directly under the
// server root.
TEST_F(TransmitTest, AnEmptyFtpDirStaysInTheLogInDirectory)
{
    PyFtpServer server;
    useServer(server);
    state.paths.ftpDir.clear();
    page(QStringLiteral("item0.htm"), "zero");
    transmission->choices.sendItems = true;
    EXPECT_EQ(logon(), TransmissionOutcome::Completed);
    EXPECT_EQ(readBytes(server.root() + QStringLiteral("item0.htm")), QByteArray("zero"));
}

// The files pattern is set while the box is ticked, and then the box is unticked. The files are
// still sent, so the pattern alone decides. "*.GIF" picks up a.gif as well as b.GIF, in sorted
// order, and leaves c.jpg behind.
TEST_F(TransmitTest, TheSpecifiedFilesAreSentAfterTheirBoxIsUnticked)
{
    PyFtpServer server;
    useServer(server);
    const QString pictures = home.file(QStringLiteral("pictures/"));
    for (const char* name : {"b.GIF", "a.gif", "c.jpg"})
        writeBytes(pictures + QLatin1String(name), name);
    transmission->choices.sendSpecifiedFiles = true;
    transmission->choices.files = pictures + QStringLiteral("*.GIF");
    transmission->choices.sendSpecifiedFiles = false;
    EXPECT_EQ(logon(), TransmissionOutcome::Completed);
    EXPECT_EQ(sent(server), logLines({"a.gif", "b.GIF"}));
    EXPECT_TRUE(statuses().contains(QStringLiteral("COMPLETE!")));
}

// Neither group has files: there is no sound folder and no category page. The queued true answers
// the "send all the same" question, so the run goes on.
TEST_F(TransmitTest, AGroupWithNothingToSendSaysSoReportsAndBeeps)
{
    PyFtpServer server;
    useServer(server);
    transmission->choices.sendSounds = true; // html_www/sound does not exist
    transmission->choices.sendCategories = true;
    ui.answers << true; // send all the same, without pages
    EXPECT_EQ(logon(), TransmissionOutcome::Completed);
    const QString html = state.paths.wwwHtmlPath;
    // mid(3) skips the connect, CONNECTED! and CHANGED INTO DIR statuses. Each empty group names
    // the folder it searched.
    EXPECT_EQ(statuses().mid(3),
        (QStringList {QStringLiteral("CATEGORIES SENT - NO FILES FOUND IN ") + html,
            QStringLiteral("SUPPORT FILES SENT - NO FILES FOUND IN ") + html + QStringLiteral("sound")}));
    // Five beeps: one after connecting, one for each of the two empty groups and the two closing
    // beeps.
    EXPECT_EQ(ui.log.count(QStringLiteral("beep")), 5);
}

// Pages that were never generated, or that are older than the catalogue, are not sent without a question.
TEST_F(TransmitTest, MissingOrOldPagesAreAskedAboutBeforeLoggingOn)
{
    PyFtpServer server;
    useServer(server);
    // The catalogue is written now, so only pages written after it count as new.
    writeBytes(state.catalogFileName, "the catalogue");
    transmission->choices.sendHomePage = transmission->choices.sendItems = true;
    const QString noPages = QStringLiteral("ask: ") + noWwwPagesMessage + QStringLiteral("\n\nSend all the same?");
    // The run stops before the logon prompts, so the prompt answers it did not use are cleared
    // before the next logon().
    EXPECT_EQ(logon(), TransmissionOutcome::NotStarted);
    ui.promptAnswers.clear();
    EXPECT_EQ(ui.log, QStringList {noPages});
    EXPECT_TRUE(sent(server, QStringLiteral("USER")).isEmpty()) << "it did not log on";

    // Home pages but no item pages: still nothing to send for one ticked group.
    state.startFile = QStringLiteral("index.htm");
    page(QStringLiteral("index.htm"));
    ui.log.clear();
    EXPECT_EQ(logon(), TransmissionOutcome::NotStarted);
    ui.promptAnswers.clear();
    EXPECT_EQ(ui.log, QStringList {noPages});

    // Every group has pages, but the catalogue changed after they were written.
    page(QStringLiteral("item0.htm"));
    QFile index(state.paths.wwwHtmlPath + QStringLiteral("index.htm"));
    ASSERT_TRUE(index.open(QIODevice::ReadWrite));
    ASSERT_TRUE(index.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    index.close();
    ui.log.clear();
    EXPECT_EQ(logon(), TransmissionOutcome::NotStarted);
    ui.promptAnswers.clear();
    EXPECT_EQ(
        ui.log, QStringList {QStringLiteral("ask: ") + oldWwwPagesMessage + QStringLiteral("\n\nSend all the same?")});

    // Pages newer than the catalogue go without a question.
    page(QStringLiteral("index.htm"));
    ui.log.clear();
    EXPECT_EQ(logon(), TransmissionOutcome::Completed);
    EXPECT_TRUE(ui.messages().filter(QStringLiteral("ask: ")).isEmpty()) << ui.log.join(u'|').toStdString();
    EXPECT_EQ(sent(server), logLines({"index.htm", "item0.htm"}));
}

// A start file of any name is part of the home pages, with the two frames it loads.
TEST_F(TransmitTest, TheHomePagesAreEverySiteLevelPageTheRunWrote)
{
    // shop.htm is sent last among the home pages, in the place index.htm takes in the first test.
    // sub0.htm is a category page and is not sent with the home pages.
    PyFtpServer server;
    useServer(server);
    state.startFile = QStringLiteral("shop.htm");
    for (const char* name :
        {"shop.htm", "goto.htm", "toolbar.htm", "home.htm", "homebody.htm", "coinfo.htm", "search.htm", "sub0.htm"})
        page(QString::fromLatin1(name));
    transmission->choices.sendHomePage = true;
    EXPECT_EQ(logon(), TransmissionOutcome::Completed);
    EXPECT_EQ(sent(server),
        logLines({"home.htm", "homebody.htm", "goto.htm", "toolbar.htm", "coinfo.htm", "search.htm", "shop.htm"}));
}

// One row of the parameterised failure test. name becomes the test name through the
// instantiation's name generator.
struct FailureCase
{
    const char* name;
    // Passed to the PyFtpServer constructor, for example "--refuse item1.htm".
    QStringList serverOptions;
    bool homePages; // else the item pages
    TransmissionOutcome outcome;
    QStringList stored; // STOR commands the server saw
    // Whether "info: Problem transmitting!" must appear among the messages.
    bool problemMessage;
};

class TransmitFailures : public TransmitTest, public ::testing::WithParamInterface<FailureCase>
{
};

// Each row sends three home pages or three item pages, then checks the outcome, the STOR list and
// the messages.
TEST_P(TransmitFailures, ThreeFailuresInAGroupEndTheRun)
{
    const FailureCase& c = GetParam();
    PyFtpServer server(c.serverOptions);
    useServer(server);
    if (c.homePages) {
        for (const char* name : {"home.htm", "index.htm", "coinfo.htm"})
            page(QString::fromLatin1(name));
        transmission->choices.sendHomePage = true;
    } else {
        for (const char* name : {"item0.htm", "item1.htm", "item2.htm"})
            page(QString::fromLatin1(name));
        transmission->choices.sendItems = true;
    }
    EXPECT_EQ(logon(), c.outcome);
    EXPECT_EQ(sent(server), c.stored);
    EXPECT_EQ(ui.messages().contains(QStringLiteral("info: Problem transmitting!")), c.problemMessage);
    // A completed run ends with one message (the completion) and so does a Problem run (the
    // problem message). A silent ending leaves none.
    EXPECT_EQ(ui.messages().size(), c.outcome == TransmissionOutcome::Completed || c.problemMessage ? 1 : 0);
    // Only a completed run brings hidden to one.
    EXPECT_EQ(hidden, c.outcome == TransmissionOutcome::Completed ? 1 : 0);
}

// In the first row the server refuses the first two STORs, so item0 is tried three times and
// succeeds, and the group goes on. With -1 every STOR is refused, so three tries of item0 end the
// run.
INSTANTIATE_TEST_SUITE_P(Transmit, TransmitFailures,
    ::testing::Values(
        // Two refusals are retried and the group goes on.
        FailureCase {"TwoRefusalsAreRetried", {QStringLiteral("--fail-stor"), QStringLiteral("2")}, false,
            TransmissionOutcome::Completed, logLines({"item0.htm", "item0.htm", "item0.htm", "item1.htm", "item2.htm"}),
            false},
        // The count is per group, not per file.
        FailureCase {"ThreeRefusalsEndTheRun", {QStringLiteral("--fail-stor"), QStringLiteral("-1")}, false,
            TransmissionOutcome::Problem, logLines({"item0.htm", "item0.htm", "item0.htm"}), true},
        FailureCase {"ARefusedFileCountsWithTheOthers", {QStringLiteral("--refuse"), QStringLiteral("item1.htm")},
            false, TransmissionOutcome::Problem, logLines({"item0.htm", "item1.htm", "item1.htm", "item1.htm"}), true},
        // The index, company and search pages are tried once; their failure ends the run without a word.
        FailureCase {"ARefusedIndexPageEndsTheRunSilently", {QStringLiteral("--refuse"), QStringLiteral("index.htm")},
            true, TransmissionOutcome::PageFailed, logLines({"home.htm", "coinfo.htm", "index.htm"}), false},
        FailureCase {"ARefusedHomePageIsRetried", {QStringLiteral("--refuse"), QStringLiteral("home.htm")}, true,
            TransmissionOutcome::Problem, logLines({"home.htm", "home.htm", "home.htm"}), true}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// A wrong password ends the run with LogInFailed and no message box. The server's reply shows in
// the status line and the replies, and the run ends well under five seconds.
TEST_F(TransmitTest, ARefusedLogInEndsTheRunSilently)
{
    PyFtpServer server;
    useServer(server);
    transmission->choices.sendItems = true;
    page(QStringLiteral("item0.htm"));
    EXPECT_EQ(logon(PyFtpServer::user, QStringLiteral("wrong")), TransmissionOutcome::LogInFailed);
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.log.join(u'|').toStdString();
    // Silent but for the reason in the status line and the reply log.
    EXPECT_EQ(statuses(), logLines({"Trying to Connect to HOST", "Access denied: 530"}));
    EXPECT_TRUE(replies.contains(QStringLiteral("Access denied: 530")));
    EXPECT_TRUE(sent(server).isEmpty());
    EXPECT_LT(lastRunMilliseconds, 5000);
}

// The server is not passed to useServer(); only its URL is set. A server that never answers must
// be given up within the connect time-out plus three seconds.
TEST_F(TransmitTest, AServerThatNeverAnswersEndsTheRunInBoundedTime)
{
    PyFtpServer server({QStringLiteral("--silent")});
    ASSERT_TRUE(server.started()) << server.why().toStdString();
    state.paths.ftpUrl = server.url();
    EXPECT_EQ(logon(), TransmissionOutcome::LogInFailed);
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_LT(lastRunMilliseconds, quickTimeOuts().connectTimeoutSeconds * 1000 + 3000);
}

// Three hosts that cannot be reached: a local port with no listener, a URL whose host is named
// just "host", and a name under .invalid, which never resolves.
TEST_F(TransmitTest, AHostThatCannotBeReachedIsReported)
{
    for (const QString& url : {QStringLiteral("127.0.0.1:%1").arg(unusedPort()), QStringLiteral("ftp://u:p@host"),
             QStringLiteral("no-such-host.invalid")}) {
        ui.log.clear();
        state.paths.ftpUrl = url;
        EXPECT_EQ(logon(), TransmissionOutcome::CouldNotConnect) << url.toStdString();
        // mid(2) skips the two prompt lines. Every URL must give the same four lines.
        EXPECT_EQ(ui.log.mid(2),
            (QStringList {QStringLiteral("status: Trying to Connect to HOST"),
                QStringLiteral("info: Cannot Connect to Site!"), QStringLiteral("beep"),
                QStringLiteral("status: Could not connect to HOST!")}))
            << url.toStdString();
    }
}

TEST_F(TransmitTest, AMissingFtpDirIsCreatedLevelByLevel)
{
    PyFtpServer server;
    useServer(server);
    state.paths.ftpDir = QStringLiteral("shop/new/site");
    transmission->choices.sendItems = true;
    page(QStringLiteral("item0.htm"), "zero");
    EXPECT_EQ(logon(), TransmissionOutcome::Completed);
    EXPECT_TRUE(statuses().contains(QStringLiteral("CHANGED INTO DIR")));
    EXPECT_EQ(readBytes(server.root() + QStringLiteral("shop/new/site/item0.htm")), QByteArray("zero"));
}

// A file named "no" sits where the first folder would go, so the folder cannot be made.
TEST_F(TransmitTest, AnFtpDirThatCannotBeMadeEndsTheRunWithTheServersReply)
{
    PyFtpServer server;
    useServer(server);
    writeBytes(server.root() + QStringLiteral("no"), "a file where the folder would go");
    state.paths.ftpDir = QStringLiteral("no/such/dir");
    transmission->choices.sendItems = true;
    page(QStringLiteral("item0.htm"));
    EXPECT_EQ(logon(), TransmissionOutcome::DirectoryFailed);
    // The last status is the server's own reply, a 5xx code. The run ends with DirectoryFailed,
    // sends nothing, shows no message and keeps the 550 reply in the reply log.
    EXPECT_TRUE(statuses().last().startsWith(QLatin1String("5"))) << statuses().last().toStdString();
    EXPECT_FALSE(statuses().contains(QStringLiteral("CHANGED INTO DIR")));
    EXPECT_TRUE(sent(server).isEmpty());
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_TRUE(transmission->replyLog().text().contains(QLatin1String("550 ")));
}

// The server echoes the password in its replies. The second run sends a wrong password that begins
// with the right one, so masking must cover the whole string as it was typed.
TEST_F(TransmitTest, ThePasswordNeverReachesTheLogOrTheStatusLine)
{
    PyFtpServer server({QStringLiteral("--echo-password")});
    useServer(server);
    EXPECT_EQ(logon(), TransmissionOutcome::Completed);
    EXPECT_EQ(logon(PyFtpServer::user, PyFtpServer::password + QStringLiteral("x")), TransmissionOutcome::LogInFailed);
    const QString everything = transmission->replyLog().text() + ui.log.join(u'\n') + replies.join(u'\n');
    // The reply log, the UI log and the replies must not hold the password in any letter case. The
    // reply log shows **** in its place.
    EXPECT_FALSE(everything.contains(PyFtpServer::password, Qt::CaseInsensitive)) << everything.toStdString();
    EXPECT_TRUE(transmission->replyLog().text().contains(QLatin1String("Welcome, **** is a fine password.")));
    EXPECT_TRUE(transmission->replyLog().text().contains(QLatin1String("Wrong password ****.")));
}

TEST_F(TransmitTest, QuitDuringARunStopsItAtOnce)
{
    // A fresh transmission with the default ten-second time-outs. A quick stop can then only come
    // from quit(), not from a time-out.
    makeTransmission({}); // the standard ten-second time-outs: QUIT must not wait for them
    PyFtpServer server({QStringLiteral("--stall-stor")});
    useServer(server);
    page(QStringLiteral("item0.htm"));
    transmission->choices.sendItems = true;
    int pumps = 0;
    // Calls quit() on the tenth pump of events, while the server stalls the STOR.
    ui.onPumpEvents = [&] {
        if (++pumps == 10)
            transmission->quit();
    };
    EXPECT_EQ(logon(), TransmissionOutcome::Stopped);
    EXPECT_LT(lastRunMilliseconds, 3000);
    EXPECT_TRUE(ui.messages().isEmpty());

    // The next LOGON starts afresh.
    ui.onPumpEvents = nullptr;
    transmission->choices.sendItems = false;
    EXPECT_EQ(logon(), TransmissionOutcome::Completed);
}

TEST_F(TransmitTest, AStalledTransferIsAbandoned)
{
    // Each STOR stalls, so each of the three tries must be abandoned after the reply time-out. The
    // bound allows three tries of the time-out plus two seconds each.
    PyFtpServer server({QStringLiteral("--stall-stor")});
    useServer(server);
    page(QStringLiteral("item0.htm"));
    transmission->choices.sendItems = true;
    EXPECT_EQ(logon(), TransmissionOutcome::Problem);
    EXPECT_EQ(sent(server).size(), 3);
    EXPECT_LT(lastRunMilliseconds, 3 * (quickTimeOuts().replyTimeoutSeconds + 2) * 1000);
}

// Only the files that sit in the image folders and are of the group's kind go to the public host: no link to a file
// elsewhere, no thumbs folder that is a link to elsewhere. A name with a line break is passed over and named.
TEST_F(TransmitTest, OnlyThePicturesOfTheImageFoldersAreSent)
{
    PyFtpServer server;
    useServer(server);
    const QString images = state.paths.localImagePath;
    const QString privateFolder = home.file(QStringLiteral("private/"));
    writeBytes(privateFolder + QStringLiteral("secret.txt"), "private notes");
    writeBytes(privateFolder + QStringLiteral("secret.jpg"), "private picture");
    writeBytes(privateFolder + QStringLiteral("thumbs/t.jpg"), "private thumb");
    // The images folder gets pictures, a sound, a text file and a name with a line break. Links
    // then point into the private folder: one text file, one picture and the whole thumbs folder.
    // One more link, same.jpg, points to a.jpg inside the images folder.
    for (const char* name : {"a.jpg", "bad\nname.jpg", "ding.wav", "readme.txt", "z.png"})
        writeBytes(images + QLatin1String(name), name);
    ASSERT_TRUE(QFile::link(privateFolder + QStringLiteral("secret.txt"), images + QStringLiteral("notes.txt")));
    ASSERT_TRUE(QFile::link(privateFolder + QStringLiteral("secret.jpg"), images + QStringLiteral("photo.jpg")));
    ASSERT_TRUE(QFile::link(images + QStringLiteral("a.jpg"), images + QStringLiteral("same.jpg")));
    QDir(images + QStringLiteral("thumbs")).removeRecursively();
    ASSERT_TRUE(QFile::link(privateFolder + QStringLiteral("thumbs"), images + QStringLiteral("thumbs")));
    transmission->choices.sendItemImages = transmission->choices.sendThumbs = true;

    EXPECT_EQ(logon(), TransmissionOutcome::Completed);
    // Of the links, only same.jpg is sent, because it stays inside the images folder. photo.jpg,
    // notes.txt and anything under the linked thumbs folder stay behind.
    EXPECT_EQ(sent(server), logLines({"a.jpg", "ding.wav", "same.jpg", "z.png"}));
    // The name with a line break is listed with the break written as \x0a, in a message of its own
    // before the completion message.
    EXPECT_EQ(ui.messages(),
        (QStringList {QStringLiteral("info: These files were not sent: their names hold a line break:\n"
                                     "bad\\x0aname.jpg"),
            QStringLiteral("info: TRANSMISSION COMPLETE!")}));
}

// A record of sent files that is a pipe (or a link to a device) is not read: everything is sent, with a note.
TEST_F(TransmitTest, ARecordThatCannotBeReadSendsEverything)
{
    PyFtpServer server;
    useServer(server);
    page(QStringLiteral("item0.htm"));
    transmission->choices.sendItems = transmission->choices.changedOnly = true;
    const QString record = SentRecord::pathFor(state.catalogFileName);
    // A named pipe is put where the record of sent files would be. The run must not read it, and
    // must send every file as if no record existed.
    ASSERT_EQ(mkfifo(QFile::encodeName(record).constData(), 0600), 0);
    EXPECT_EQ(logon(), TransmissionOutcome::Completed);
    EXPECT_EQ(sent(server), logLines({"item0.htm"}));
    EXPECT_TRUE(statuses().filter(QStringLiteral("cannot be read: every file is sent")).size() == 1)
        << statuses().join(u'|').toStdString();
    // After the run the pipe has been replaced by an ordinary record file.
    EXPECT_TRUE(QFileInfo(record).isFile()) << "replaced by a record of its own";
}

TEST_F(TransmitTest, ChangedOnlyPassesOverWhatTheHostWasSent)
{
    PyFtpServer server;
    useServer(server);
    // Five item pages, each with its own bytes. The first run, without changedOnly, sends all of
    // them and leaves ct_shop.sent in the program folder.
    for (int i = 0; i < 5; ++i)
        page(QStringLiteral("item%1.htm").arg(i), QByteArray("item ") + QByteArray::number(i));
    transmission->choices.sendItems = true;
    EXPECT_EQ(logon(), TransmissionOutcome::Completed);
    EXPECT_EQ(sent(server).size(), 5);
    EXPECT_TRUE(QFile::exists(home.file(QStringLiteral("ct_shop.sent"))));

    // With changedOnly, the second run sends nothing new: the total stays at five and the status
    // counts five unchanged.
    transmission->choices.changedOnly = true;
    EXPECT_EQ(logon(), TransmissionOutcome::Completed);
    EXPECT_EQ(sent(server).size(), 5);
    EXPECT_TRUE(statuses().contains(QStringLiteral("ITEMS SENT (5 UNCHANGED)")));

    // item2.htm keeps its size but changes its bytes. It is still sent, so the record tells files
    // apart by more than size.
    page(QStringLiteral("item2.htm"), "item X"); // same size, other bytes
    ui.log.clear();
    EXPECT_EQ(logon(), TransmissionOutcome::Completed);
    EXPECT_EQ(sent(server).mid(5), logLines({"item2.htm"}));
    EXPECT_TRUE(statuses().contains(QStringLiteral("ITEMS SENT (4 UNCHANGED)")));
    EXPECT_EQ(readBytes(server.root() + QStringLiteral("site/item2.htm")), QByteArray("item X"));

    // Another FTP DIR is another record: everything goes there.
    QDir().mkpath(server.root() + QStringLiteral("test"));
    // A new ftpDir uses a record of its own. All five pages go there, which brings the total to 5
    // + 0 + 1 + 5 = 11.
    state.paths.ftpDir = QStringLiteral("test");
    EXPECT_EQ(logon(), TransmissionOutcome::Completed);
    EXPECT_EQ(sent(server).size(), 11);
}

TEST_F(TransmitTest, AFailedRunLeavesTheRecordTrueForWhatWasSent)
{
    // item1.htm is refused on every try. With changedOnly, item0.htm is sent once and recorded,
    // although the run ends with a Problem.
    PyFtpServer server({QStringLiteral("--refuse"), QStringLiteral("item1.htm")});
    useServer(server);
    for (int i = 0; i < 3; ++i)
        page(QStringLiteral("item%1.htm").arg(i));
    transmission->choices.sendItems = true;
    transmission->choices.changedOnly = true;
    EXPECT_EQ(logon(), TransmissionOutcome::Problem);
    EXPECT_EQ(sent(server), logLines({"item0.htm", "item1.htm", "item1.htm", "item1.htm"}));
    // The second run skips item0.htm, which is in the record, and tries item1.htm three more
    // times.
    EXPECT_EQ(logon(), TransmissionOutcome::Problem);
    EXPECT_EQ(sent(server).mid(4), logLines({"item1.htm", "item1.htm", "item1.htm"}));
}

TEST_F(TransmitTest, FetchesOrdersWithoutLosingAny)
{
    PyFtpServer server;
    useServer(server);
    const QString site = server.root() + QStringLiteral("site/");
    // Lower-case o-*.txt files are fetched, and a blank in a name is kept. O-UPPER.TXT is neither
    // fetched nor deleted, and index.htm is not an order.
    writeBytes(site + QStringLiteral("o-1.txt"), "order one");
    writeBytes(site + QStringLiteral("o-2 with blank.txt"), "order two");
    writeBytes(site + QStringLiteral("O-UPPER.TXT"), "upper");
    writeBytes(site + QStringLiteral("index.htm"), "page");
    // A local o-1.txt already exists, so the fetched order is saved as o-1_1.txt and the older
    // file is left as it was.
    writeBytes(home.file(QStringLiteral("o-1.txt")), "an older order of that name");
    transmission->choices.getNewOrders = true;
    EXPECT_EQ(logon(), TransmissionOutcome::OrdersFetched);

    EXPECT_EQ(readBytes(home.file(QStringLiteral("o-1.txt"))), QByteArray("an older order of that name"));
    EXPECT_EQ(readBytes(home.file(QStringLiteral("o-1_1.txt"))), QByteArray("order one"));
    EXPECT_EQ(readBytes(home.file(QStringLiteral("o-2 with blank.txt"))), QByteArray("order two"));
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("O-UPPER.TXT"))));
    // Orders fetched in full are deleted from the host.
    EXPECT_FALSE(QFile::exists(site + QStringLiteral("o-1.txt")));
    EXPECT_FALSE(QFile::exists(site + QStringLiteral("o-2 with blank.txt")));
    EXPECT_TRUE(QFile::exists(site + QStringLiteral("O-UPPER.TXT")));
    // dir.lst keeps the listing read from the host, names with blanks included.
    EXPECT_TRUE(readBytes(home.file(QStringLiteral("dir.lst"))).contains("o-2 with blank.txt"));
    EXPECT_EQ(ui.messages(), QStringList {QStringLiteral("plain:  NEW ORDERS!")});
    EXPECT_TRUE(statuses().contains(QStringLiteral("GETTING ORDER: o-1.txt")));
    EXPECT_EQ(ui.log.last(), QStringLiteral("beep"));
    EXPECT_EQ(hidden, 1);
    // No *.part file, hidden or not, is left in the program folder.
    EXPECT_TRUE(QDir(home.path()).entryList({QStringLiteral("*.part")}, QDir::Hidden | QDir::Files).isEmpty());
}

// An upper-case order alone still gives the NEW ORDERS! message, but no RETR is issued for it.
TEST_F(TransmitTest, OnlyUpperCaseOrdersStillCountAsNewOrders)
{
    PyFtpServer server;
    useServer(server);
    writeBytes(server.root() + QStringLiteral("site/O-UPPER.TXT"), "upper");
    transmission->choices.getNewOrders = true;
    EXPECT_EQ(logon(), TransmissionOutcome::OrdersFetched);
    EXPECT_EQ(ui.messages(), QStringList {QStringLiteral("plain:  NEW ORDERS!")});
    EXPECT_TRUE(sent(server, QStringLiteral("RETR")).isEmpty());
}

// A host folder without orders gives an info message, a final beep and hidden at one.
TEST_F(TransmitTest, NoOrdersOnTheHostSaysSo)
{
    PyFtpServer server;
    useServer(server);
    writeBytes(server.root() + QStringLiteral("site/index.htm"), "page");
    transmission->choices.getNewOrders = true;
    EXPECT_EQ(logon(), TransmissionOutcome::OrdersFetched);
    EXPECT_EQ(ui.messages(), QStringList {QStringLiteral("info: NO NEW ORDERS!")});
    EXPECT_EQ(ui.log.last(), QStringLiteral("beep"));
    EXPECT_EQ(hidden, 1);
}

TEST_F(TransmitTest, AHostileListingCannotWriteOutsideTheProgramDirectory)
{
    // The server answers LIST with names from a test data file. Whatever those names are, only
    // o-3.txt may be fetched and deleted.
    PyFtpServer server({QStringLiteral("--listing"), testDataDir() + QStringLiteral("ftp/hostile-listing.txt")});
    useServer(server);
    const QString site = server.root() + QStringLiteral("site/");
    writeBytes(site + QStringLiteral("o-3.txt"), "order three");
    QDir().mkpath(site + QStringLiteral("o-sub"));
    writeBytes(site + QStringLiteral("o-sub/x.txt"), "nested");
    writeBytes(server.root() + QStringLiteral("evil.txt"), "evil");
    transmission->choices.getNewOrders = true;
    EXPECT_EQ(logon(), TransmissionOutcome::OrdersFetched);
    EXPECT_EQ(sent(server, QStringLiteral("RETR")), logLines({"o-3.txt"}));
    EXPECT_EQ(sent(server, QStringLiteral("DELE")), logLines({"o-3.txt"}));
    EXPECT_EQ(readBytes(home.file(QStringLiteral("o-3.txt"))), QByteArray("order three"));
    QDir parent(home.path());
    parent.cdUp();
    // Nothing may be written to the folder above the program folder, and a file in a subfolder on
    // the host must not be written into the program folder.
    EXPECT_FALSE(QFile::exists(parent.filePath(QStringLiteral("evil.txt"))));
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("x.txt"))));
    EXPECT_TRUE(QFile::exists(server.root() + QStringLiteral("evil.txt")));
}

TEST_F(TransmitTest, ATruncatedOrderStaysOnTheHost)
{
    // The server cuts each RETR short. The order is tried three times, never deleted and never
    // saved, and leaves no .part file behind.
    PyFtpServer server({QStringLiteral("--truncate-retr")});
    useServer(server);
    const QString site = server.root() + QStringLiteral("site/");
    writeBytes(site + QStringLiteral("o-1.txt"), QByteArray(1000, 'o'));
    transmission->choices.getNewOrders = true;
    EXPECT_EQ(logon(), TransmissionOutcome::Problem);
    EXPECT_EQ(sent(server, QStringLiteral("RETR")).size(), 3);
    EXPECT_TRUE(sent(server, QStringLiteral("DELE")).isEmpty());
    EXPECT_EQ(readBytes(site + QStringLiteral("o-1.txt")).size(), 1000);
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("o-1.txt"))));
    EXPECT_TRUE(QDir(home.path()).entryList({QStringLiteral("*.part")}, QDir::Hidden | QDir::Files).isEmpty());
    EXPECT_EQ(ui.messages(), QStringList {QStringLiteral("info: Problem transmitting!")});
    // The run ends with a Problem, so hidden stays at zero.
    EXPECT_EQ(hidden, 0);
}

TEST_F(TransmitTest, ExplicitTlsWithAVerifiedCertificate)
{
    QTemporaryDir certificates;
    const QString folder = certificates.path() + u'/';
    QString why;
    // Makes a CA and a server certificate in a temporary folder. The server then requires TLS with
    // them.
    ASSERT_TRUE(makeTestCertificates(folder, &why)) << why.toStdString();
    PyFtpServer server(
        {QStringLiteral("--tls"), folder + QStringLiteral("server.pem"), folder + QStringLiteral("server.key")});
    useServer(server);
    page(QStringLiteral("item0.htm"), "over tls");
    transmission->choices.sendItems = true;

    // Not trusted: the run does not log in.
    state.paths.ftpUrl = QStringLiteral("ftpes://") + server.url();
    EXPECT_EQ(logon(), TransmissionOutcome::LogInFailed);
    // Plain FTP: the server refuses it.
    state.paths.ftpUrl = server.url();
    EXPECT_EQ(logon(), TransmissionOutcome::LogInFailed);
    EXPECT_TRUE(sent(server).isEmpty());

    FtpClientOptions trusting = quickTimeOuts();
    trusting.caFile = folder + QStringLiteral("ca.pem");
    // makeTransmission() replaces the transmission, so sendItems must be ticked again on the new
    // one.
    makeTransmission(trusting);
    transmission->choices.sendItems = true;
    state.paths.ftpUrl = QStringLiteral("ftpes://") + server.url();
    EXPECT_EQ(logon(), TransmissionOutcome::Completed);
    EXPECT_EQ(readBytes(server.root() + QStringLiteral("site/item0.htm")), QByteArray("over tls"));
    // The server saw AUTH TLS, so the successful upload ran over TLS.
    EXPECT_TRUE(server.commands().contains(QStringLiteral("AUTH TLS")));
}

} // namespace
