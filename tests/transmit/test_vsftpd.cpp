/*
 * Runs the transmission against a real vsftpd server, and each test is skipped when the server
 * cannot be started. Each test points state.paths.ftpUrl at the server, writes local pages and
 * images, sets the transmission choices and calls logon. It then compares the bytes in the
 * server's site folder, and in the local home for fetched orders, with what was written. The three
 * cases cover plain FTP with fetching orders, implicit TLS with a test CA, and many uploads over
 * four connections checked against the sent record.
 */
#include "transmit/SentRecord.h"
#include "transmit/TransmitFixture.h"

namespace {

// vsftpd lists numeric owners and other column widths than pyftpdlib, has no MLSD, and creates folders only when
// asked: the run must work with it as it is.
TEST_F(TransmitTest, VsftpdTakesTheSiteAndGivesUpTheOrders)
{
    VsftpdServer server;
    if (!server.started())
        GTEST_SKIP() << server.why().toStdString();
    state.paths.ftpUrl = server.url();
    page(QStringLiteral("item0.htm"), "item zero");
    writeBytes(state.paths.localImagePath + QStringLiteral("tea bowl.jpg"), "picture");
    writeBytes(state.paths.localImagePath + QStringLiteral("thumbs/tea bowl.jpg"), "thumb");
    // Of the two order files on the site, the test expects only the one passed to handOver to be
    // fetched into home and removed from the site; the upper-case one must stay.
    writeBytes(server.site() + QStringLiteral("o-1702490000.txt"), "order");
    writeBytes(server.site() + QStringLiteral("O-LATER.TXT"), "not yet");
    server.handOver(server.site() + QStringLiteral("o-1702490000.txt"));
    TransmissionChoices& c = transmission->choices;
    // The chained assignment turns on all four choices, so one logon sends pages, images and
    // thumbs and then fetches orders.
    c.sendItems = c.sendItemImages = c.sendThumbs = c.getNewOrders = true;

    // On failure the interaction log and the server replies are printed together, so the failing
    // step can be found.
    EXPECT_EQ(
        logon(QStringLiteral("anonymous"), QStringLiteral("shop@example.com")), TransmissionOutcome::OrdersFetched)
        << ui.log.join(u'\n').toStdString() << transmission->replyLog().text().toStdString();
    EXPECT_EQ(readBytes(server.site() + QStringLiteral("item0.htm")), QByteArray("item zero"));
    // Local images land under images/ on the site, and thumbs land under images/thumbs/, with the
    // space in the name kept.
    EXPECT_EQ(readBytes(server.site() + QStringLiteral("images/tea bowl.jpg")), QByteArray("picture"));
    EXPECT_EQ(readBytes(server.site() + QStringLiteral("images/thumbs/tea bowl.jpg")), QByteArray("thumb"));
    EXPECT_EQ(readBytes(home.file(QStringLiteral("o-1702490000.txt"))), QByteArray("order"));
    EXPECT_FALSE(QFile::exists(server.site() + QStringLiteral("o-1702490000.txt")));
    EXPECT_TRUE(QFile::exists(server.site() + QStringLiteral("O-LATER.TXT")));
    // Exactly one message is expected, so no extra notice from the run may appear.
    EXPECT_EQ(ui.messages(), QStringList {QStringLiteral("plain:  NEW ORDERS!")});
}

TEST_F(TransmitTest, VsftpdWithImplicitTls)
{
    // The certificates live in a temporary folder that is removed when the test ends; the test
    // reads server.pem, server.key and ca.pem from it.
    QTemporaryDir certificates;
    const QString folder = certificates.path() + u'/';
    QString why;
    ASSERT_TRUE(makeTestCertificates(folder, &why)) << why.toStdString();
    const VsftpdServer::Tls tls {folder + QStringLiteral("server.pem"), folder + QStringLiteral("server.key")};
    VsftpdServer server(&tls);
    if (!server.started())
        GTEST_SKIP() << server.why().toStdString();
    // The client options start from quickTimeOuts and add ca.pem so the client accepts the
    // server's test certificate. The choices below are set on the transmission made by
    // makeTransmission.
    FtpClientOptions trusting = quickTimeOuts();
    trusting.caFile = folder + QStringLiteral("ca.pem");
    makeTransmission(trusting);
    state.paths.ftpUrl = QStringLiteral("ftps://") + server.url();
    page(QStringLiteral("item0.htm"), "sealed");
    transmission->choices.sendItems = true;
    EXPECT_EQ(logon(QStringLiteral("anonymous"), QStringLiteral("x")), TransmissionOutcome::Completed)
        << transmission->replyLog().text().toStdString();
    EXPECT_EQ(readBytes(server.site() + QStringLiteral("item0.htm")), QByteArray("sealed"));
}

// Over several connections each upload of plain FTP ends its data connection itself and waits for vsftpd's last
// reply aside: every file arrives whole, the empty one and one of several reads alike, and is recorded.
TEST_F(TransmitTest, VsftpdTakesFilesOfEverySizeOverSeveralConnections)
{
    VsftpdServer server;
    if (!server.started())
        GTEST_SKIP() << server.why().toStdString();
    state.paths.ftpUrl = server.url();
    // The connection count is kept as text, like the other path settings.
    state.paths.connections = QStringLiteral("4");
    QStringList pages;
    for (int i = 0; i < 24; ++i) {
        pages << QStringLiteral("item%1.htm").arg(i);
        // The sizes are: item0 is empty, item1 is 1 byte, item2 is 300*1024+7 = 307207 bytes, and
        // the rest are 100*i bytes, so item23 is 2300 bytes. Each file is filled with 'a'+i, so
        // item23 is all 'x'.
        const qsizetype size = i == 0 ? 0 : i == 1 ? 1 : i == 2 ? 300 * 1024 + 7 : 100 * i;
        page(pages.last(), QByteArray(size, char('a' + i)));
    }
    transmission->choices.sendItems = true;
    EXPECT_EQ(logon(QStringLiteral("anonymous"), QStringLiteral("x")), TransmissionOutcome::Completed)
        << transmission->replyLog().text().toStdString();
    for (const QString& name : pages) {
        EXPECT_TRUE(QFile::exists(server.site() + name)) << name.toStdString();
        // The whole contents must match the local copy, which catches a truncated or mixed-up
        // upload.
        EXPECT_TRUE(readBytes(server.site() + name) == readBytes(state.paths.wwwHtmlPath + name)) << name.toStdString();
    }
    SentRecord record;
    // The record is found by the catalogue's path plus the URL and folder, and it must hold one
    // entry for each of the 24 pages.
    ASSERT_TRUE(record.load(SentRecord::pathFor(state.catalogFileName), state.paths.ftpUrl, state.paths.ftpDir));
    EXPECT_EQ(record.size(), pages.size());
}

} // namespace
