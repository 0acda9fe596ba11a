/*
 * Tests of copyFileReplacing and writeFileReplacing. Both must put new content at a target by
 * replacing the file rather than cutting it short in place. A hard link to the old file therefore
 * keeps the old bytes, a symbolic link at the target is replaced by a plain file, and its own
 * target stays untouched. A failure must leave the target and the folder as they were and set an
 * error text.
 */
#include "store/FileCopy.h"
#include "support/QtPrint.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

QStringList entries(const QString& folder)
{
    // Lists every entry by name, including special files, so any temporary file left behind would
    // show up.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
}

// The old file is never cut short in place: a reader that holds it (here a second name of the same file) keeps
// all of it, and a link standing at the target is replaced rather than written through.
TEST(FileReplacement, ReplacesTheOldFileInsteadOfOverwritingIt)
{
    using Replace = std::function<bool(const QString& target, QString* error)>;
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source.jpg"));
    ASSERT_TRUE(writeBytes(source, "new"));
    const std::pair<const char*, Replace> ways[] = {
        {"copy", [&](const QString& target, QString* error) { return copyFileReplacing(source, target, error); }},
        {"write", [&](const QString& target, QString* error) { return writeFileReplacing(target, "new", error); }},
    };
    for (const auto& [what, replace] : ways) {
        const QString folder = dir.filePath(QLatin1String(what));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString target = folder + QStringLiteral("/target.dat");
        const QString held = folder + QStringLiteral("/held.dat");
        ASSERT_TRUE(writeBytes(target, "the old content, longer"));
        // A hard link: held names the same file as target and stands in for a reader still holding
        // the old content.
        ASSERT_EQ(::link(QFile::encodeName(target).constData(), QFile::encodeName(held).constData()), 0);
        const QString linked = folder + QStringLiteral("/linked.dat");
        const QString outside = dir.filePath(QStringLiteral("outside.mdb"));
        ASSERT_TRUE(writeBytes(outside, "not to be touched"));
        // A symbolic link pointing outside the folder; replacing it must not write through to
        // outside.mdb.
        ASSERT_TRUE(QFile::link(outside, linked));

        QString error;
        EXPECT_TRUE(replace(target, &error)) << what << error.toStdString();
        EXPECT_TRUE(replace(linked, &error)) << what << error.toStdString();

        EXPECT_EQ(readBytes(target), "new") << what;
        EXPECT_EQ(readBytes(held), "the old content, longer") << what;
        EXPECT_EQ(readBytes(linked), "new") << what;
        EXPECT_FALSE(QFileInfo(linked).isSymLink()) << what;
        EXPECT_EQ(readBytes(outside), "not to be touched") << what;
        // Exactly the three names remain, so no temporary file is left in the folder.
        EXPECT_EQ(entries(folder), (QStringList {"held.dat", "linked.dat", "target.dat"})) << what;
    }
}

TEST(FileReplacement, AFailureLeavesTheTargetAsItWasAndSaysWhy)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("target.dat"));
    ASSERT_TRUE(writeBytes(target, "old"));
    // A missing source and a source that is a folder must both fail, give a reason, and leave the
    // old bytes in place.
    for (const QString& source : {dir.filePath(QStringLiteral("missing.jpg")), dir.path()}) {
        QString error;
        EXPECT_FALSE(copyFileReplacing(source, target, &error)) << source.toStdString();
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(readBytes(target), "old");
    }
    // The target path is a folder that has something inside it, so writing a file there has to
    // fail.
    const QString folderInTheWay = dir.filePath(QStringLiteral("page.htm"));
    ASSERT_TRUE(QDir().mkpath(folderInTheWay + QStringLiteral("/inside")));
    QString error;
    EXPECT_FALSE(writeFileReplacing(folderInTheWay, "x", &error));
    EXPECT_FALSE(error.isEmpty());
    // After the failure, only the folder in the way and the first target remain.
    EXPECT_EQ(entries(dir.path()), (QStringList {"page.htm", "target.dat"}));
}

} // namespace
