#include "transmit/SentRecord.h"
#include "transmit/TransmitFixture.h"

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

TEST_F(SeveralConnections, SendsEachGroupBeforeTheNextAndTheStartPageLast)
{
    PyFtpServer server;
    useServer(server);
    state.startFile = QStringLiteral("index.htm");
    QStringList pages;
    for (int i = 0; i < 24; ++i)
        pages << QStringLiteral("sub%1.htm").arg(i, 2, 10, QLatin1Char('0'));
    for (int i = 0; i < 24; ++i)
        pages << QStringLiteral("item%1.htm").arg(i, 2, 10, QLatin1Char('0'));
    for (const QString& name : pages)
        page(name, name.toUtf8() + QByteArray(2000, 'x'));
    for (const char* name : {"home.htm", "goto.htm", "toolbar.htm", "coinfo.htm", "search.htm", "index.htm"})
        page(QLatin1String(name), name);
    for (int i = 0; i < 12; ++i)
        writeBytes(state.paths.localImagePath + QStringLiteral("p%1.jpg").arg(i), QByteArray(3000, char('a' + i)));
    TransmissionChoices& c = transmission->choices;
    c.sendHomePage = c.sendCategories = c.sendItems = c.sendItemImages = true;

    EXPECT_EQ(logon(), TransmissionOutcome::Completed) << ui.log.join(u'\n').toStdString();
    for (const QString& name : pages)
        EXPECT_EQ(readBytes(site(server) + name), name.toUtf8() + QByteArray(2000, 'x')) << name.toStdString();
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(readBytes(site(server) + QStringLiteral("images/p%1.jpg").arg(i)), QByteArray(3000, char('a' + i)));
    EXPECT_GT(logIns(server), 1) << "several connections were used";
    EXPECT_LE(logIns(server), 4);

    // Every file of a group is on the host before the next group starts; the home pages keep their order.
    const QStringList stored = sent(server);
    const auto firstOf = [&](const QString& prefix) {
        return stored.indexOf(QRegularExpression(QRegularExpression::escape(prefix) + QStringLiteral(".*")));
    };
    const auto lastOf = [&](const QString& prefix) {
        return stored.lastIndexOf(QRegularExpression(QRegularExpression::escape(prefix) + QStringLiteral(".*")));
    };
    EXPECT_EQ(stored.mid(0, 6),
        (QStringList {QStringLiteral("home.htm"), QStringLiteral("goto.htm"), QStringLiteral("toolbar.htm"),
            QStringLiteral("coinfo.htm"), QStringLiteral("search.htm"), QStringLiteral("index.htm")}));
    EXPECT_LT(lastOf(QStringLiteral("sub")), firstOf(QStringLiteral("item")));
    EXPECT_LT(lastOf(QStringLiteral("item")), firstOf(QStringLiteral("p")));
    EXPECT_EQ(stored.size(), 6 + 48 + 12);

    // Each file is named once, when it is on the host; the group texts follow their files.
    const QStringList shown = statuses();
    for (const QString& name : pages)
        EXPECT_EQ(shown.count(name), 1) << name.toStdString();
    EXPECT_LT(shown.lastIndexOf(QRegularExpression(QStringLiteral("sub.*"))),
        shown.indexOf(QStringLiteral("CATEGORIES SENT")));
    EXPECT_LT(
        shown.indexOf(QStringLiteral("CATEGORIES SENT")), shown.indexOf(QRegularExpression(QStringLiteral("item.*"))));
    expectRecordTrue(server, pages);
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
