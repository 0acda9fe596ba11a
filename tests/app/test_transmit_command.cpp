#include "store/Database.h"
#include "store/Tables.h"
#include "support/FtpServers.h"
#include "support/QtPrint.h"
#include "support/TestFiles.h"
#include "support/TestHome.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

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
    env.remove(QStringLiteral("VENDRA_FTP_PASSWORD"));
    if (password)
        env.insert(QStringLiteral("VENDRA_FTP_PASSWORD"), *password);
    p.setProcessEnvironment(env);
    if (!workingDirectory.isEmpty())
        p.setWorkingDirectory(workingDirectory);
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(QStringLiteral(VENDRA_TEST_BIN_DIR "/vendra"), args);
    if (!p.waitForFinished(120000))
        p.kill();
    return {
        p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAllStandardError())};
}

TEST(TransmitCommandLine, UsageErrors)
{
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
        QDir().mkpath(server.root() + QStringLiteral("site"));
        const Ran generated = runVendra({QStringLiteral("--home"), home.path(), QStringLiteral("generate"),
            QStringLiteral("--catalog"), QStringLiteral("ct_demo.mdb"), QStringLiteral("--target"),
            QStringLiteral("www"), QStringLiteral("--items-without-images"), QStringLiteral("yes")});
        ASSERT_EQ(generated.exitCode, 0) << generated.err.toStdString();
        auto db = Database::open(home.file(QStringLiteral("ct_demo.mdb")));
        const qint64 row = rowsInStoredOrder(*db, QStringLiteral("company profile")).first().rowid;
        saveRow(*db, QStringLiteral("company profile"), row,
            {{QStringLiteral("FTP URL"), server.url()}, {QStringLiteral("FTP DIR"), QStringLiteral("site")},
                {QStringLiteral("image path"), QStringLiteral("images")}});
    }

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
    Ran r = transmit({QStringLiteral("--home-page"), QStringLiteral("--items"), QStringLiteral("--support-files")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = r.err.split(u'\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(lines.contains(QStringLiteral("status: HOME PAGES SENT")));
    EXPECT_TRUE(lines.contains(QStringLiteral("status: ITEMS SENT")));
    EXPECT_TRUE(lines.contains(QStringLiteral("reply: 230 Login successful.")));
    EXPECT_EQ(lines.last(), QStringLiteral("TRANSMISSION COMPLETE!"));
    EXPECT_FALSE(r.err.contains(PyFtpServer::password));
    EXPECT_TRUE(QFile::exists(server.root() + QStringLiteral("site/index.htm")));
    EXPECT_TRUE(QFile::exists(server.root() + QStringLiteral("site/item0.htm")));
    EXPECT_TRUE(QFile::exists(server.root() + QStringLiteral("site/search.dat")));

    // Nothing changed since: the changed-only run sends nothing.
    r = transmit({QStringLiteral("--items"), QStringLiteral("--changed-only")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QRegularExpression(QStringLiteral("status: ITEMS SENT \\(\\d+ UNCHANGED\\)"))))
        << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QStringLiteral("status: item0.htm")));

    // Files named relative to where the command is given.
    const QString here = home.file(QStringLiteral("elsewhere/"));
    writeBytes(here + QStringLiteral("a.gif"), "GIF89a");
    r = transmit({QStringLiteral("--files"), QStringLiteral("*.GIF")}, PyFtpServer::password, here);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(readBytes(server.root() + QStringLiteral("site/a.gif")), QByteArray("GIF89a"));

    writeBytes(server.root() + QStringLiteral("site/o-42.txt"), "an order");
    r = transmit({QStringLiteral("--get-orders")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral(" NEW ORDERS!")));
    EXPECT_EQ(readBytes(home.file(QStringLiteral("o-42.txt"))), QByteArray("an order"));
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
    Ran r = transmit({QStringLiteral("--items")}, QStringLiteral("wrong"));
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QStringLiteral("ITEMS SENT")));

    // Without a terminal the password can only come from the environment.
    r = transmit({QStringLiteral("--items")}, std::nullopt);
    EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("VENDRA_FTP_PASSWORD")));

    r = runVendra({QStringLiteral("--home"), home.path(), QStringLiteral("transmit"), QStringLiteral("--catalog"),
                      QStringLiteral("ct_none.mdb"), QStringLiteral("--user"), QStringLiteral("u")},
        QStringLiteral("pw"));
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
}

} // namespace
