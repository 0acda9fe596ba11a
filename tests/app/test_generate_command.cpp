#include "support/QtPrint.h"
#include "support/TestHome.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct Ran
{
    int exitCode = -1;
    QString out;
    QString err;
};

Ran runVendra(const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("VENDRA_HOME"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VENDRA_TEST_BIN_DIR "/vendra"), args);
    if (!p.waitForFinished(120000))
        p.kill();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
        QString::fromLocal8Bit(p.readAllStandardOutput()), QString::fromLocal8Bit(p.readAllStandardError())};
}

TEST(CommandLine, VersionHelpAndUsageErrors)
{
    Ran r = runVendra({QStringLiteral("--version")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("vendra "))) << r.out.toStdString();

    r = runVendra({QStringLiteral("--help")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.contains(QStringLiteral("--home DIR")));

    for (const QStringList& args : {QStringList {QStringLiteral("--frobnicate")},
             QStringList {QStringLiteral("generate"), QStringLiteral("--target"), QStringLiteral("local")},
             QStringList {QStringLiteral("generate"), QStringLiteral("--catalog"), QStringLiteral("x.mdb"),
                 QStringLiteral("--target"), QStringLiteral("mars")}}) {
        r = runVendra(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(u' ').toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("Usage:")));
    }
}

class GenerateCommand : public ::testing::Test
{
protected:
    Ran generate(const QStringList& extra)
    {
        return runVendra(QStringList {QStringLiteral("--home"), home.path(), QStringLiteral("generate")} + extra);
    }
    TestHome home {TestHome::Empty}; // the program seeds it itself
};

TEST_F(GenerateCommand, BuildsTheDemoSiteAfterTheFirstRunSetUp)
{
    const Ran r = generate({QStringLiteral("--catalog"), QStringLiteral("ct_demo.mdb"), QStringLiteral("--target"),
        QStringLiteral("local"), QStringLiteral("--items-without-images"), QStringLiteral("no")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = r.err.split(u'\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(lines.contains(QStringLiteral("CONGRATULATIONS! YOU ARE NOW READY TO USE VENDRA!")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Include Items without images ?  no")));
    EXPECT_EQ(lines.last(), QStringLiteral("status: Site Created!"));
    EXPECT_TRUE(QFile::exists(home.file(QStringLiteral("demo/html_loc/index.htm"))));
    EXPECT_TRUE(QFile::exists(home.file(QStringLiteral("demo/html_loc/item0.htm"))));
}

TEST_F(GenerateCommand, ThumbsMakesTheThumbnailsAndKeepsThemTheSecondTime)
{
    const auto thumbs = [&] {
        return runVendra({QStringLiteral("--home"), home.path(), QStringLiteral("thumbs"), QStringLiteral("--catalog"),
            QStringLiteral("ct_demo.mdb")});
    };
    Ran r = thumbs();
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    QDir folder(home.file(QStringLiteral("demo/html_loc/images/thumbs")));
    const QStringList made = folder.entryList(QDir::Files);
    EXPECT_GT(made.size(), 10);
    ASSERT_TRUE(made.contains(QStringLiteral("tea-bowl.jpg"))) << made.join(u' ').toStdString();
    EXPECT_FALSE(QImage(folder.filePath(QStringLiteral("tea-bowl.jpg"))).isNull());
    QStringList lines = r.err.split(u'\n', Qt::SkipEmptyParts);
    lines.removeIf([](const QString& line) { return line.startsWith(QLatin1String("QStandardPaths:")); });
    EXPECT_EQ(lines, QStringList {QStringLiteral("CONGRATULATIONS! YOU ARE NOW READY TO USE VENDRA!")})
        << "the run itself says nothing";

    const QDateTime before = QFileInfo(folder.filePath(QStringLiteral("tea-bowl.jpg"))).lastModified();
    r = thumbs();
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(QFileInfo(folder.filePath(QStringLiteral("tea-bowl.jpg"))).lastModified(), before);

    // The same run before a site is generated, and the usual refusals.
    ASSERT_TRUE(folder.removeRecursively() && QDir().mkpath(folder.path()));
    r = generate({QStringLiteral("--catalog"), QStringLiteral("ct_demo.mdb"), QStringLiteral("--target"),
        QStringLiteral("local"), QStringLiteral("--thumbs")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(folder.entryList(QDir::Files), made);
    r = runVendra({QStringLiteral("--home"), home.path(), QStringLiteral("thumbs"), QStringLiteral("--catalog"),
        QStringLiteral("ct_none.mdb")});
    EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
    r = runVendra({QStringLiteral("--home"), home.path(), QStringLiteral("thumbs")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("thumbs needs --catalog FILE")));
}

TEST_F(GenerateCommand, RefusalsAndUnreadableCatalogues)
{
    // A catalog file that is not a database cannot be opened: 2.
    Ran r = generate(
        {QStringLiteral("--catalog"), QStringLiteral("VENDRA.HLP"), QStringLiteral("--target"), QStringLiteral("www")});
    EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
    r = generate({QStringLiteral("--catalog"), QStringLiteral("ct_none.mdb"), QStringLiteral("--target"),
        QStringLiteral("www")});
    EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();

    // The template has no company information: the run refuses with its message, 1.
    ASSERT_TRUE(QFile::copy(home.file(QStringLiteral("template.mdb")), home.file(QStringLiteral("ct_empty.mdb"))));
    r = generate({QStringLiteral("--catalog"), home.file(QStringLiteral("ct_empty.mdb")), QStringLiteral("--target"),
        QStringLiteral("local")});
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("The paths for this project are invalid, Please correct!")))
        << r.err.toStdString();
}

} // namespace
