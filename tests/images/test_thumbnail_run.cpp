/*
 * Exercises whole thumbnail runs through the ThumbnailTest fixture. Pictures are written into its
 * images folder and addItems lists the names to process. runThumbnails, optionally with worker
 * threads, returns a summary of written, kept, failed and stopped items, while shown and
 * shownImages record each preview in order. The tests cover which names get a file, silent skips,
 * stopping midway, identical output across thread counts, keeping up-to-date thumbnails by time
 * and size, failures reported once at the end, and the shared DecodeBudget. modified and
 * setModified read and set file times so the keep rule can be checked.
 */
#include "images/DecodeBudget.h"
#include "images/ThumbnailFixture.h"
#include "support/ScratchMount.h"

#include <QDateTime>
#include <QFileInfo>
#include <atomic>
#include <thread>
#include <unistd.h>

namespace {

QDateTime modified(const QString& path)
{
    // Only the modification time is read; the keep test compares it exactly, so any rewrite shows.
    return QFileInfo(path).fileTime(QFileDevice::FileModificationTime);
}

void setModified(const QString& path, const QDateTime& when)
{
    // Opened read-write because setFileTime works on an open file; an ASSERT failing inside this
    // void helper returns from the helper only, not from the test.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
}

TEST_F(ThumbnailTest, OnlyJpgNamesInAnyCaseGetAFileGifsShowTheNoGifPicture)
{
    writePicture(QStringLiteral("upper.JPG"), 400, 300);
    ASSERT_TRUE(writeBytes(images + QStringLiteral("anim.gif"), tinyGif()));
    writePicture(QStringLiteral("old.bmp"), 300, 400, "BMP");
    writePicture(QStringLiteral("long.jpeg"), 400, 300);
    writePicture(QStringLiteral("lower.jpg"), 50, 50);
    addItems({QStringLiteral("upper.JPG"), QStringLiteral("anim.gif"), QStringLiteral("old.bmp"),
        QStringLiteral("long.jpeg"), QStringLiteral("lower.jpg")});

    const ThumbnailRunSummary summary = runThumbnails();

    const QImage noGif(home.file(QStringLiteral("nogifs.jpg")));
    ASSERT_FALSE(noGif.isNull());
    const QSize noGifCanvas = thumbnailCanvasSize({100, 100}, noGif.size());
    // Every item is previewed in list order; the GIF's entry has the canvas that nogifs.jpg's own
    // size gets under 100 × 100 limits.
    EXPECT_EQ(shown,
        QStringList({QStringLiteral("upper.JPG 100x75"),
            QStringLiteral("anim.gif %1x%2").arg(noGifCanvas.width()).arg(noGifCanvas.height()),
            QStringLiteral("old.bmp 75x100"), QStringLiteral("long.jpeg 100x75"),
            QStringLiteral("lower.jpg 100x100")}));
    // Only upper.JPG and lower.jpg get files: long.jpeg, old.bmp and the GIF are shown but not
    // written.
    EXPECT_EQ(QDir(images + QStringLiteral("thumbs")).entryList(QDir::Files),
        QStringList({QStringLiteral("lower.jpg"), QStringLiteral("upper.JPG")}));
    EXPECT_EQ(thumbSize(QStringLiteral("upper.JPG")), QSize(100, 75));
    EXPECT_EQ(summary.written, 2);
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.log.join(u'\n').toStdString();

    // A thumbnail holds at most 256 colours, as its preview does.
    const QImage made(thumb(QStringLiteral("upper.JPG")), "jpeg");
    EXPECT_EQ(made.size(), QSize(100, 75));
    EXPECT_LE(shownImages.first().colorCount(), 256);
}

TEST_F(ThumbnailTest, ItemsWithoutPicturesAndMissingFilesArePassedOverSilently)
{
    writePicture(QStringLiteral("a.jpg"), 200, 100);
    writePicture(QStringLiteral("c.jpg"), 100, 200);
    // Null and empty names, a missing JPG and a missing GIF must each be skipped without a
    // message; only the two real pictures appear.
    addItems({QString(), QStringLiteral(""), QStringLiteral("a.jpg"), QStringLiteral("missing.jpg"),
        QStringLiteral("c.jpg"), QStringLiteral("gone.gif")});

    runThumbnails();

    EXPECT_EQ(shown, QStringList({QStringLiteral("a.jpg 100x50"), QStringLiteral("c.jpg 50x100")}));
    EXPECT_TRUE(QFile::exists(thumb(QStringLiteral("a.jpg"))));
    EXPECT_TRUE(QFile::exists(thumb(QStringLiteral("c.jpg"))));
    EXPECT_FALSE(QFile::exists(thumb(QStringLiteral("missing.jpg"))));
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(ThumbnailTest, NoItemsIsToldAndNoPicturesIsNot)
{
    runThumbnails();
    EXPECT_EQ(ui.messages(), QStringList {QStringLiteral("info: No items have been created!")});

    ui.log.clear();
    // A null and an empty name still count as items, so the no-items message is not given, yet
    // nothing is shown or written.
    addItems({QString(), QStringLiteral("")});
    const ThumbnailRunSummary summary = runThumbnails();
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(summary.shown, 0);
    EXPECT_TRUE(QDir(images + QStringLiteral("thumbs")).isEmpty());
}

TEST_F(ThumbnailTest, AFolderWithoutItsFinalSeparatorFindsNoPictures)
{
    writePicture(QStringLiteral("a.jpg"), 200, 100);
    addItems({QStringLiteral("a.jpg")});
    // With the trailing '/' removed no picture is found and, as with missing files, nothing is
    // reported.
    state.paths.localImagePath.chop(1);
    runThumbnails();
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_FALSE(QFile::exists(thumb(QStringLiteral("a.jpg"))));
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(ThumbnailTest, StopFinishesTheItemInHandAndTouchesNoOther)
{
    for (int i = 0; i < 6; ++i)
        writePicture(QStringLiteral("p%1.jpg").arg(i), 120, 80);
    addItems({QStringLiteral("p0.jpg"), QStringLiteral("p1.jpg"), QStringLiteral("p2.jpg"), QStringLiteral("p3.jpg"),
        QStringLiteral("p4.jpg"), QStringLiteral("p5.jpg")});

    // The same stop is checked without workers and with two.
    for (int threads : {0, 2}) {
        QDir(images + QStringLiteral("thumbs")).removeRecursively();
        QDir().mkpath(images + QStringLiteral("thumbs"));
        shown.clear();
        // STOP is pressed while window events run during the second item.
        int pumps = 0;
        // The hook runs while the second item is in hand; pumps makes the stop fire on the first
        // such pump only, and that second item is still written.
        ui.onPumpEvents = [&] {
            if (shown.size() == 2 && ++pumps == 1)
                run.stop();
        };
        const ThumbnailRunSummary summary = runThumbnails(threads);
        EXPECT_TRUE(summary.stopped) << threads;
        EXPECT_EQ(shown.size(), 2) << threads;
        EXPECT_EQ(QDir(images + QStringLiteral("thumbs")).entryList(QDir::Files),
            QStringList({QStringLiteral("p0.jpg"), QStringLiteral("p1.jpg")}))
            << threads;
        // running() must be false once runThumbnails returns, even after a stop.
        EXPECT_FALSE(run.running());
    }
}

TEST_F(ThumbnailTest, WorkerThreadsWriteTheSameFilesAsOneAtATime)
{
    QStringList names;
    for (int i = 0; i < 12; ++i) {
        const QString name = QStringLiteral("w%1.jpg").arg(i);
        // Sizes differ per picture, from 150 × 400 up to 557 × 147 at i = 11, so each thumbnail
        // has its own shape.
        writePicture(name, 150 + 37 * i, 400 - 23 * i);
        names << name;
    }
    // Repeating w3.jpg lists one name twice; its file must still match the single-run bytes.
    names << names[3]; // the same picture twice
    addItems(names);
    run.keepCurrent = false;

    QHash<QString, QByteArray> single;
    // The run without workers gives the reference bytes and preview order; each threaded run must
    // match both, byte for byte and in order.
    runThumbnails(0);
    for (const QString& name : names)
        single.insert(name, readBytes(thumb(name)));
    const QStringList shownSingle = shown;
    for (int threads : {1, 2, 4}) {
        QDir(images + QStringLiteral("thumbs")).removeRecursively();
        QDir().mkpath(images + QStringLiteral("thumbs"));
        shown.clear();
        runThumbnails(threads);
        EXPECT_EQ(shown, shownSingle) << threads;
        for (const QString& name : names) {
            // An empty reference would let the byte comparison pass trivially, so it is checked
            // first.
            EXPECT_FALSE(single.value(name).isEmpty()) << name.toStdString();
            EXPECT_EQ(readBytes(thumb(name)), single.value(name)) << name.toStdString() << " with " << threads;
        }
    }
}

TEST_F(ThumbnailTest, AThumbnailThatIsAlreadyRightIsKept)
{
    writePicture(QStringLiteral("a.jpg"), 400, 300);
    writePicture(QStringLiteral("b.jpg"), 300, 400);
    writePicture(QStringLiteral("c.jpg"), 200, 200);
    addItems({QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg")});
    ThumbnailRunSummary summary = runThumbnails();
    ASSERT_EQ(summary.written, 3);

    // Back-date the thumbnails so a rewrite shows in their times.
    const QDateTime old = QDateTime::currentDateTime().addSecs(-60);
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
        setModified(images + QLatin1String(name), old.addSecs(-60));
        setModified(thumb(QLatin1String(name)), old);
    }
    const QByteArray before = readBytes(thumb(QStringLiteral("a.jpg")));
    shown.clear();
    summary = runThumbnails();
    EXPECT_EQ(summary.kept, 3);
    EXPECT_EQ(summary.written, 0);
    EXPECT_EQ(shown,
        QStringList({QStringLiteral("a.jpg 100x75"), QStringLiteral("b.jpg 75x100"), QStringLiteral("c.jpg 100x100")}))
        << "the kept thumbnails are still shown";
    // An identical time and identical bytes show a.jpg's thumbnail was not touched.
    EXPECT_EQ(modified(thumb(QStringLiteral("a.jpg"))), old);
    EXPECT_EQ(readBytes(thumb(QStringLiteral("a.jpg"))), before);

    // A picture newer than its thumbnail, and a thumbnail of another size, are made again.
    writePicture(QStringLiteral("a.jpg"), 400, 300);
    ASSERT_TRUE(gradient(10, 10).save(thumb(QStringLiteral("b.jpg")), "JPG"));
    setModified(thumb(QStringLiteral("b.jpg")), old);
    summary = runThumbnails();
    EXPECT_EQ(summary.kept, 1);
    EXPECT_EQ(summary.written, 2);
    EXPECT_GT(modified(thumb(QStringLiteral("a.jpg"))), old);
    EXPECT_EQ(thumbSize(QStringLiteral("b.jpg")), QSize(75, 100));
    EXPECT_EQ(modified(thumb(QStringLiteral("c.jpg"))), old);

    // Other limits make every thumbnail again.
    setLimits(50, 50);
    summary = runThumbnails();
    EXPECT_EQ(summary.kept, 0);
    EXPECT_EQ(thumbSize(QStringLiteral("c.jpg")), QSize(50, 50));
}

TEST_F(ThumbnailTest, DamagedAndOversizedPicturesArePassedOverAndTheRunGoesOn)
{
    writePicture(QStringLiteral("good.jpg"), 300, 200);
    // The ../ name reaches outside the images folder; it is listed as an item but must be neither
    // shown nor given a thumbnail.
    writePicture(QStringLiteral("../good.jpg"), 300, 200); // outside the image folder
    QByteArray whole;
    {
        QBuffer buffer(&whole);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(gradient(600, 400).save(&buffer, "JPG", 90));
    }
    ASSERT_TRUE(writeBytes(images + QStringLiteral("cut.jpg"), whole.left(whole.size() / 2)));
    ASSERT_TRUE(writeBytes(images + QStringLiteral("empty.jpg"), QByteArray()));
    ASSERT_TRUE(writeBytes(images + QStringLiteral("text.jpg"), "This is not a picture.\n"));
    // huge.jpg is a sequential 20000 × 20000 picture; hugeprog.jpg is the progressive one, whose
    // header, per the header test, asks for 800 000 000 decode bytes.
    ASSERT_TRUE(writeBytes(images + QStringLiteral("huge.jpg"), flatJpeg(20000, 20000)));
    ASSERT_TRUE(writeBytes(images + QStringLiteral("hugeprog.jpg"), flatJpeg(20000, 20000, true)));
    const QByteArray hugeCut = flatJpeg(20000, 20000);
    ASSERT_TRUE(writeBytes(images + QStringLiteral("hugecut.jpg"), hugeCut.left(hugeCut.size() - 1000)));
    ASSERT_TRUE(writeBytes(images + QStringLiteral("header.jpg"), whole.left(200)));
    ASSERT_TRUE(QDir().mkpath(images + QStringLiteral("folder.jpg")));
    // A FIFO with a .jpg name: a plain open for reading blocks until a writer appears, so the run
    // has to pass it over without hanging.
    ASSERT_EQ(mkfifo(QFile::encodeName(images + QStringLiteral("fifo.jpg")).constData(), 0600), 0);
    addItems({QStringLiteral("cut.jpg"), QStringLiteral("empty.jpg"), QStringLiteral("text.jpg"),
        QStringLiteral("huge.jpg"), QStringLiteral("hugeprog.jpg"), QStringLiteral("hugecut.jpg"),
        QStringLiteral("header.jpg"), QStringLiteral("folder.jpg"), QStringLiteral("fifo.jpg"),
        QStringLiteral("../good.jpg"), QStringLiteral("good.jpg")});

    runThumbnails();

    // The sequential 20000 x 20000 picture decodes at an eighth of its size; the progressive one would need
    // whole-picture buffers and is passed over, as are those cut short.
    EXPECT_EQ(shown, QStringList({QStringLiteral("huge.jpg 100x100"), QStringLiteral("good.jpg 100x66")}));
    EXPECT_EQ(QDir(images + QStringLiteral("thumbs")).entryList(QDir::Files),
        QStringList({QStringLiteral("good.jpg"), QStringLiteral("huge.jpg")}));
    EXPECT_TRUE(ui.messages().isEmpty());
}

// A thumbnail that cannot be written is named with the reason at the end of the run; the others are made.
TEST_F(ThumbnailTest, AThumbnailThatCannotBeWrittenIsNamedAndTheOthersAreMade)
{
    for (const char* name : {"ro.jpg", "dir.jpg", "next.jpg"})
        writePicture(QLatin1String(name), 200, 100);
    addItems({QStringLiteral("ro.jpg"), QStringLiteral("dir.jpg"), QStringLiteral("next.jpg")});
    // ro.jpg's thumbnail is a read-only file and dir.jpg's is a folder, so neither can be written;
    // next.jpg after them must still be made.
    ASSERT_TRUE(writeBytes(thumb(QStringLiteral("ro.jpg")), "kept as it is"));
    ASSERT_TRUE(QFile::setPermissions(thumb(QStringLiteral("ro.jpg")), QFile::ReadOwner | QFile::ReadOther));
    ASSERT_TRUE(QDir().mkpath(thumb(QStringLiteral("dir.jpg"))));

    ThumbnailRunSummary summary = runThumbnails();

    EXPECT_EQ(shown.size(), 3);
    EXPECT_TRUE(QFileInfo(thumb(QStringLiteral("dir.jpg"))).isDir());
    EXPECT_EQ(thumbSize(QStringLiteral("next.jpg")), QSize(100, 50));
    // As root the read-only file is overwritten, so only dir.jpg fails (written 2, failed 1);
    // otherwise written is 1 and failed is 2.
    const bool root = geteuid() == 0; // the superuser may write any file
    if (!root) {
        EXPECT_EQ(readBytes(thumb(QStringLiteral("ro.jpg"))), QByteArray("kept as it is"));
    }
    EXPECT_EQ(summary.written, root ? 2 : 1);
    EXPECT_EQ(summary.failed, root ? 1 : 2);
    const QStringList messages = ui.messages();
    // Two failures still give one message, naming the first path that failed, followed by ': ' and
    // a reason.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("info: Cannot write the file ")
        + thumb(root ? QStringLiteral("dir.jpg") : QStringLiteral("ro.jpg")) + QStringLiteral(": ")))
        << messages[0].toStdString();
    EXPECT_TRUE(ui.log.contains(QStringLiteral("status: THUMBNAILS MADE: %1, UNCHANGED: 0").arg(summary.written)))
        << ui.log.join(u'|').toStdString();
}

// A catalogue whose image folder was chosen by the user has no thumbs folder yet: the run makes it.
TEST_F(ThumbnailTest, AMissingThumbsFolderIsMade)
{
    writePicture(QStringLiteral("a.jpg"), 200, 100);
    addItems({QStringLiteral("a.jpg")});
    QDir(images + QStringLiteral("thumbs")).removeRecursively();
    EXPECT_EQ(runThumbnails().written, 1);
    EXPECT_EQ(thumbSize(QStringLiteral("a.jpg")), QSize(100, 50));
    EXPECT_TRUE(ui.messages().isEmpty());

    // A file standing where the folder would go is reported, and nothing is written.
    QDir(images + QStringLiteral("thumbs")).removeRecursively();
    ASSERT_TRUE(writeBytes(images + QStringLiteral("thumbs"), "a file"));
    const ThumbnailRunSummary blocked = runThumbnails();
    EXPECT_EQ(blocked.written, 0);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages()[0].contains(QStringLiteral("thumbs: the folder cannot be created")));
}

// On a full file system the pictures after the first failure are still tried, and the failure is told.
TEST_F(ThumbnailTest, AFullDiskIsTold)
{
    // A 64 KiB file system is mounted over thumbs so that it fills during the run; mounting needs
    // root, and without it the test is skipped.
    ScratchMount mount(images + QStringLiteral("thumbs"), "size=64k");
    if (!mount.mounted())
        GTEST_SKIP() << "a scratch file system needs root";
    QStringList names;
    for (int i = 0; i < 30; ++i) {
        names << QStringLiteral("p%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
        writePicture(names.last(), 400, 400);
    }
    addItems(names);
    setLimits(300, 300);
    const ThumbnailRunSummary summary = runThumbnails();
    EXPECT_GT(summary.written, 0);
    EXPECT_GT(summary.failed, 0);
    // Thirty pictures split between written and failed shows the run kept trying after the disk
    // filled; the single message carries the system's error text.
    EXPECT_EQ(summary.written + summary.failed, 30) << "every picture was tried";
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages().first().contains(QStringLiteral("No space left on device")))
        << ui.messages().first().toStdString();
}

// A thumbs folder that is a link to another place gets nothing written there.
TEST_F(ThumbnailTest, AThumbsFolderThatLeadsElsewhereIsNotWrittenTo)
{
    const QString elsewhere = home.file(QStringLiteral("elsewhere/"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ASSERT_TRUE(writeBytes(elsewhere + QStringLiteral("a.jpg"), "not a thumbnail"));
    QDir(images + QStringLiteral("thumbs")).removeRecursively();
    // thumbs becomes a symbolic link to elsewhere/, which already holds an a.jpg; the run must
    // write nothing, give one message and leave that file as it was.
    ASSERT_TRUE(QFile::link(elsewhere, images + QStringLiteral("thumbs")));
    writePicture(QStringLiteral("a.jpg"), 200, 100);
    addItems({QStringLiteral("a.jpg")});
    EXPECT_EQ(runThumbnails().written, 0);
    EXPECT_EQ(readBytes(elsewhere + QStringLiteral("a.jpg")), QByteArray("not a thumbnail"));
    EXPECT_EQ(ui.messages().size(), 1);
}

// The workers share one decoding budget: a picture waits until it fits, and one larger than all of it is refused.
TEST(DecodeBudgetTest, WorkersWaitForRoomAndTheTotalIsNeverPassed)
{
    // A budget of 100 with shares of 40 lets at most two shares be held at once; six threads each
    // take a share 20 times.
    DecodeBudget budget(100);
    std::atomic<int> held = 0;
    std::atomic<int> most = 0;
    std::vector<std::thread> workers;
    for (int t = 0; t < 6; ++t) {
        workers.emplace_back([&] {
            for (int i = 0; i < 20; ++i) {
                // Each share lives for one loop pass, so held tracks what the shares in use add up
                // to.
                const DecodeShare share(&budget, 40);
                ASSERT_TRUE(share.held());
                // held is raised after the share is taken and lowered before it goes, so its peak
                // cannot exceed what the budget allowed at that moment.
                const int now = held += 40;
                int seen = most;
                // On failure compare_exchange_weak reloads seen; the loop ends once the stored
                // peak is at least now.
                while (now > seen && !most.compare_exchange_weak(seen, now)) { }
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                held -= 40;
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_LE(most, 100);
    // 101 exceeds the whole budget, so the share is refused at once rather than waited for.
    EXPECT_FALSE(DecodeShare(&budget, 101).held());
}

TEST_F(ThumbnailTest, ZeroOrAbsurdLimitsMakeNoThumbnails)
{
    writePicture(QStringLiteral("a.jpg"), 200, 100);
    addItems({QStringLiteral("a.jpg")});
    // A missing width, zero limits and 100000 limits are all outside the valid range, so nothing
    // is written or shown.
    for (const auto& [w, h] :
        {std::pair {QVariant(), QVariant(75)}, {QVariant(0), QVariant(0)}, {QVariant(100000), QVariant(100000)}}) {
        setLimits(w, h);
        shown.clear();
        EXPECT_EQ(runThumbnails().written, 0);
        EXPECT_TRUE(shown.isEmpty());
    }
    EXPECT_FALSE(QFile::exists(thumb(QStringLiteral("a.jpg"))));
}

TEST_F(ThumbnailTest, AMissingNoGifPictureMakesGifsUnreadable)
{
    ASSERT_TRUE(writeBytes(images + QStringLiteral("anim.gif"), tinyGif()));
    ASSERT_TRUE(writeBytes(images + QStringLiteral("renamed.jpg"), tinyGif()));
    // renamed.jpg holds GIF bytes under a JPG name; both items are shown and neither is written.
    addItems({QStringLiteral("anim.gif"), QStringLiteral("renamed.jpg")});
    runThumbnails();
    EXPECT_EQ(shown.size(), 2) << "a GIF is known by its content too";
    EXPECT_TRUE(QDir(images + QStringLiteral("thumbs")).isEmpty()) << "and never written";

    ASSERT_TRUE(QFile::remove(home.file(QStringLiteral("nogifs.jpg"))));
    shown.clear();
    // Without nogifs.jpg neither GIF can be previewed, so nothing is shown.
    runThumbnails();
    EXPECT_TRUE(shown.isEmpty());
}

} // namespace
