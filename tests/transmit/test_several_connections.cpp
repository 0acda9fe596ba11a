#include "transmit/SendOrder.h"
#include "transmit/SentRecord.h"
#include "transmit/TransmitFixture.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace {

// Uploads over several connections at once, to pyftpdlib.
class SeveralConnections : public TransmitTest
{
protected:
    void SetUp() override
    {
        TransmitTest::SetUp();
        state.paths.connections = QStringLiteral("4");
    }

    QString site(const PyFtpServer& server) const { return server.root() + QStringLiteral("site/"); }

    // Whether the record of sent files holds exactly the pages that are on the host, with their content.
    void expectRecordTrue(const PyFtpServer& server, const QStringList& names)
    {
        SentRecord record;
        ASSERT_TRUE(record.load(SentRecord::pathFor(state.catalogFileName), state.paths.ftpUrl, state.paths.ftpDir));
        for (const QString& name : names) {
            qint64 size = 0;
            QByteArray sha;
            ASSERT_TRUE(hashFile(state.paths.wwwHtmlPath + name, &size, &sha));
            const bool onHost = readBytes(site(server) + name) == readBytes(state.paths.wwwHtmlPath + name)
                && QFile::exists(site(server) + name);
            EXPECT_EQ(record.unchanged(name, size, sha), onHost) << name.toStdString();
        }
    }

    static int logIns(const PyFtpServer& server) { return int(sent(server, QStringLiteral("USER")).size()); }
};

// A small shop whose pages link to each other as a generated site's do: the start page's frames, the home page's
// categories, a category's list page with its items and thumbnails, the items with their pictures. Every page
// reaches the host only after the files it shows or lists, the start page last; the links back up (an item to its
// category, a list page to the top, the toolbar to the start page) are the ones not waited for.
TEST_F(SeveralConnections, APageGoesOnlyAfterTheFilesItLinksToAndTheStartPageLast)
{
    PyFtpServer server;
    useServer(server);
    state.startFile = QStringLiteral("index.htm");
    const QString www = QStringLiteral("http://www.example.com/shop/");
    const auto a
        = [&www](const char* name) { return QStringLiteral("<a href=%1%2>x</a>").arg(www, QLatin1String(name)); };
    const auto frame
        = [&www](const char* name) { return QStringLiteral("<frame src=\"%1%2\">").arg(www, QLatin1String(name)); };
    QHash<QString, QString> pages {
        {QStringLiteral("index.htm"), frame("toolbar.htm") + frame("goto.htm")},
        {QStringLiteral("goto.htm"), frame("home.htm") + frame("homebody.htm")},
        {QStringLiteral("home.htm"), a("sub0.htm") + a("sub1.htm")},
        {QStringLiteral("homebody.htm"), QString()},
        {QStringLiteral("toolbar.htm"), a("index.htm") + a("coinfo.htm") + a("search.htm")},
        {QStringLiteral("coinfo.htm"), QString()},
        {QStringLiteral("search.htm"), QString()},
        {QStringLiteral("sub0.htm"), frame("subi0.htm") + frame("subp0.htm")},
        {QStringLiteral("subi0.htm"), a("sub1.htm") + a("goto.htm")},
        {QStringLiteral("subp0.htm"), QString()},
        {QStringLiteral("sub1.htm"), frame("subi1.htm") + frame("homebody.htm")},
    };
    QString list;
    for (int i = 0; i < 12; ++i) {
        const QByteArray n = QByteArray::number(i);
        list += QStringLiteral("<a href=%1item%2.htm><img src=\"%1images/thumbs/p%2.jpg\"></a>").arg(www).arg(i);
        pages.insert(QStringLiteral("item%1.htm").arg(i),
            QStringLiteral("<img src='%1images/p%2.jpg'>").arg(www).arg(i) + a("sub1.htm"));
        writeBytes(state.paths.localImagePath + QStringLiteral("p%1.jpg").arg(i), "picture " + n);
        writeBytes(state.paths.localImagePath + QStringLiteral("thumbs/p%1.jpg").arg(i), "thumbnail " + n);
    }
    pages.insert(QStringLiteral("subi1.htm"), list + a("sub0.htm"));
    for (auto it = pages.cbegin(); it != pages.cend(); ++it)
        page(it.key(), it.value().toUtf8());
    page(QStringLiteral("shipping.dat"), "data");
    page(QStringLiteral("empty.dat"), QByteArray());
    TransmissionChoices& c = transmission->choices;
    c.sendHomePage = c.sendCategories = c.sendItems = c.sendSupportFiles = c.sendItemImages = c.sendThumbs = true;

    EXPECT_EQ(logon(), TransmissionOutcome::Completed) << ui.log.join(u'\n').toStdString();
    for (auto it = pages.cbegin(); it != pages.cend(); ++it)
        EXPECT_EQ(readBytes(site(server) + it.key()), it.value().toUtf8()) << it.key().toStdString();
    EXPECT_EQ(readBytes(site(server) + QStringLiteral("empty.dat")), QByteArray());
    EXPECT_EQ(readBytes(site(server) + QStringLiteral("images/thumbs/p7.jpg")), QByteArray("thumbnail 7"));
    EXPECT_GT(logIns(server), 1) << "several connections were used";
    EXPECT_LE(logIns(server), 4);

    // The server logs "RECEIVED name" when a file is complete, before it answers; names are the last part only.
    const QStringList log = server.commands();
    // A picture and its thumbnail share a name: the later of the two counts.
    const auto complete = [&log](const QString& name) { return log.lastIndexOf(QStringLiteral("RECEIVED ") + name); };
    const auto started = [&log](const QString& name) { return log.indexOf(QStringLiteral("STOR ") + name); };
    const QSet<QString> backLinks {QStringLiteral("item*>sub1.htm"), QStringLiteral("subi0.htm>goto.htm"),
        QStringLiteral("subi1.htm>sub0.htm"), QStringLiteral("toolbar.htm>index.htm")};
    for (auto it = pages.cbegin(); it != pages.cend(); ++it) {
        const QString from = it.key().startsWith(QLatin1String("item")) ? QStringLiteral("item*") : it.key();
        for (const QString& link : pageLinks(it.value().toUtf8())) {
            const QString target = link.mid(link.lastIndexOf(u'/') + 1);
            if (backLinks.contains(from + u'>' + target))
                continue;
            ASSERT_GE(complete(target), 0) << target.toStdString();
            EXPECT_LT(complete(target), started(it.key()))
                << it.key().toStdString() << " was started before " << target.toStdString() << " was on the host";
        }
    }
    EXPECT_EQ(log.filter(QRegularExpression(QStringLiteral("^(STOR|RECEIVED) "))).last(),
        QStringLiteral("RECEIVED index.htm"));
    EXPECT_GT(started(QStringLiteral("index.htm")), complete(QStringLiteral("goto.htm")));
    EXPECT_EQ(log.filter(QRegularExpression(QStringLiteral("^STOR "))).size(), int(pages.size()) + 2 + 24);

    // Each file is named once, when it is on the host; each group's text comes once, after its files.
    const QStringList shown = statuses();
    for (auto it = pages.cbegin(); it != pages.cend(); ++it)
        EXPECT_EQ(shown.count(it.key()), 1) << it.key().toStdString();
    const auto after = [&shown](const char* text, const char* files) {
        EXPECT_EQ(shown.count(QLatin1String(text)), QLatin1String(text) == QLatin1String("SUPPORT FILES SENT") ? 3 : 1)
            << text;
        EXPECT_GT(shown.lastIndexOf(QLatin1String(text)),
            shown.lastIndexOf(QRegularExpression(QRegularExpression::anchoredPattern(QLatin1String(files)))))
            << text;
    };
    after("CATEGORIES SENT", "sub.*");
    after("ITEMS SENT", "item.*");
    after("SUPPORT FILES SENT", ".*\\.(dat|jpg)");
    after("HOME PAGES SENT", "(home.*|goto.htm|toolbar.htm|coinfo.htm|search.htm|index.htm)");
    EXPECT_EQ(shown.last(), QStringLiteral("HOME PAGES SENT"));
    expectRecordTrue(server, pages.keys());
}

// A file that fails three times ends the run; the files the other connections completed stay recorded, and only
// those.
TEST_F(SeveralConnections, ThreeFailuresEndTheRunAndTheRecordKeepsWhatArrived)
{
    PyFtpServer server({QStringLiteral("--refuse"), QStringLiteral("item03.htm")});
    useServer(server);
    QStringList pages;
    for (int i = 0; i < 16; ++i) {
        pages << QStringLiteral("item%1.htm").arg(i, 2, 10, QLatin1Char('0'));
        page(pages.last(), pages.last().toUtf8());
    }
    transmission->choices.sendItems = true;
    transmission->choices.changedOnly = true;
    EXPECT_EQ(logon(), TransmissionOutcome::Problem);
    EXPECT_EQ(ui.messages(), QStringList {QStringLiteral("info: Problem transmitting!")});
    EXPECT_EQ(sent(server).count(QStringLiteral("item03.htm")), 3);
    EXPECT_FALSE(QFile::exists(site(server) + QStringLiteral("item03.htm")));
    expectRecordTrue(server, pages);

    // The next run passes over what arrived and tries the rest.
    QStringList arrived;
    for (const QString& name : pages)
        if (QFile::exists(site(server) + name))
            arrived << name;
    const qsizetype before = sent(server).size();
    ui.log.clear();
    EXPECT_EQ(logon(), TransmissionOutcome::Problem);
    for (const QString& name : sent(server).mid(before))
        EXPECT_FALSE(arrived.contains(name)) << name.toStdString();
    expectRecordTrue(server, pages);
}

// A file gone from the disk before its turn fails on its own, as often as a file may, while the others go on and
// arrive whole, each on a connection of its own.
TEST_F(SeveralConnections, AFileGoneBeforeItsTurnFailsAloneWhileTheOthersArrive)
{
    // Replies 20 ms late: the file goes long after the first one has arrived, however busy the machine.
    PyFtpServer server({QStringLiteral("--delay"), QStringLiteral("20")});
    useServer(server);
    QStringList pages;
    for (int i = 0; i < 40; ++i) {
        pages << QStringLiteral("item%1.htm").arg(i, 2, 10, QLatin1Char('0'));
        page(pages.last(), QByteArray(3000 + i, char('a' + i % 26)));
    }
    const QString gone = QStringLiteral("item30.htm");
    transmission->choices.sendItems = true;
    ui.onPumpEvents = [&] {
        if (statuses().contains(pages.first()))
            QFile::remove(state.paths.wwwHtmlPath + gone);
    };
    EXPECT_EQ(logon(), TransmissionOutcome::Problem);
    ui.onPumpEvents = nullptr;
    EXPECT_FALSE(sent(server).contains(gone));
    for (int i = 0; i < pages.size(); ++i) {
        if (pages[i] != gone) {
            EXPECT_EQ(readBytes(site(server) + pages[i]), QByteArray(3000 + i, char('a' + i % 26)))
                << pages[i].toStdString();
        }
    }
}

// The company page, like the index and search pages, ends the run at its first failure, with no retry and no
// message, also when other files are on their way.
TEST_F(SeveralConnections, AFailedSingleShotPageEndsTheRunAtOnce)
{
    PyFtpServer server({QStringLiteral("--refuse"), QStringLiteral("coinfo.htm")});
    useServer(server);
    state.startFile = QStringLiteral("index.htm");
    for (const char* name : {"home.htm", "coinfo.htm", "search.htm", "index.htm"})
        page(QLatin1String(name));
    for (int i = 0; i < 8; ++i)
        page(QStringLiteral("item%1.htm").arg(i));
    transmission->choices.sendHomePage = transmission->choices.sendItems = true;
    EXPECT_EQ(logon(), TransmissionOutcome::PageFailed);
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(u'\n').toStdString();
    EXPECT_EQ(sent(server).count(QStringLiteral("coinfo.htm")), 1);
    EXPECT_FALSE(sent(server).contains(QStringLiteral("index.htm"))) << "the start page goes last, after all else";
    EXPECT_FALSE(statuses().contains(QStringLiteral("HOME PAGES SENT")));
}

TEST_F(SeveralConnections, QuitStopsEveryConnectionAtOnce)
{
    makeTransmission({}); // the standard time-outs: QUIT must not wait for them
    state.paths.connections = QStringLiteral("4");
    PyFtpServer server({QStringLiteral("--stall-stor")});
    useServer(server);
    for (int i = 0; i < 8; ++i)
        page(QStringLiteral("item%1.htm").arg(i));
    transmission->choices.sendItems = true;
    // libcurl waits for an upload's last reply without serving the other connections meanwhile: QUIT must end
    // that wait too.
    int pumps = 0;
    QElapsedTimer sinceQuit;
    ui.onPumpEvents = [&] {
        if (!sinceQuit.isValid() && ++pumps == 50) {
            sinceQuit.start();
            transmission->quit();
        }
    };
    EXPECT_EQ(logon(), TransmissionOutcome::Stopped);
    ASSERT_TRUE(sinceQuit.isValid());
    EXPECT_LT(sinceQuit.elapsed(), 3000);
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_GE(sent(server, QStringLiteral("USER")).size(), 2) << "the uploads ran at once";
}

TEST_F(SeveralConnections, ChangedOnlySendsNothingTheSecondTime)
{
    PyFtpServer server;
    useServer(server);
    for (int i = 0; i < 10; ++i)
        page(QStringLiteral("item%1.htm").arg(i), QByteArray("item ") + QByteArray::number(i));
    transmission->choices.sendItems = true;
    transmission->choices.changedOnly = true;
    EXPECT_EQ(logon(), TransmissionOutcome::Completed);
    EXPECT_EQ(sent(server).size(), 10);
    page(QStringLiteral("item4.htm"), "item X");
    ui.log.clear();
    EXPECT_EQ(logon(), TransmissionOutcome::Completed);
    EXPECT_EQ(sent(server).mid(10), QStringList {QStringLiteral("item4.htm")});
    EXPECT_TRUE(statuses().contains(QStringLiteral("ITEMS SENT (9 UNCHANGED)")));
}

} // namespace
