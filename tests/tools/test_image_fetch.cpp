/*
 * Tests the image step of item import: how a picture's address becomes a stored file name,
 * fetching pictures over HTTP from a local Python server, and copying pictures in from a local
 * folder. LoopbackWebServer starts the server on a port the system picks and reads that port from
 * the server's startup output. Each fetch test writes its served files first, then starts the
 * server, then runs imports through the ImportTest fixture. jpeg() supplies small real pictures
 * whose bytes are compared with what lands in the catalogue's image folder.
 */
#include "ImportFixture.h"

#include "support/QtPrint.h"
#include "support/QtStream.h"
#include "tools/ImageFetch.h"

#include <QBuffer>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

namespace {

// Python's own web server on a free loopback port, serving one folder; stopped with the test.
class LoopbackWebServer
{
public:
    // Blocks until the server reports its port or stays silent for ten seconds. If no port line
    // ever appears, m_port stays 0, and callers check that before using url().
    explicit LoopbackWebServer(const QString& folder)
    {
        // The startup line may come on either output stream, so both are read as one.
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        // Port 0 asks the system for any free port. -u keeps output unbuffered, so the port line
        // reaches the pipe while the server keeps running.
        m_process.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-u"), QStringLiteral("-m"), QStringLiteral("http.server"), QStringLiteral("0"),
                QStringLiteral("--bind"), QStringLiteral("127.0.0.1"), QStringLiteral("--directory"), folder});
        static const QRegularExpression port(QStringLiteral("port (\\d+)"));
        QByteArray seen;
        // Output can arrive in pieces, so all text seen so far is matched again after each read
        // until a port turns up.
        while (m_port == 0 && m_process.waitForReadyRead(10000)) {
            seen += m_process.readAll();
            const QRegularExpressionMatch m = port.match(QString::fromUtf8(seen));
            if (m.hasMatch())
                m_port = m.captured(1).toInt();
        }
    }
    // Killing and then waiting means the server never outlives the test that made it, whether that
    // test passed or failed.
    ~LoopbackWebServer()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    // path is appended as given, with no encoding.
    QString url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1/%2").arg(m_port).arg(path); }
    int port() const { return m_port; }

private:
    QProcess m_process;
    int m_port = 0;
};

// Encodes an 8x8 picture of one colour as JPEG. The tests compare stored files with the bytes of
// another call, so they rely on equal input giving equal output.
QByteArray jpeg(Qt::GlobalColor color)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

// Each case shows one rule. The query is dropped and the decoded space becomes an underscore. An
// address with no path gives "image". Percent-encoded separators are decoded and only the last
// segment is kept. A leading dot is removed.
TEST(ImageFetch, NamesComeFromTheAddressMadeSafe)
{
    const struct
    {
        const char* url;
        const char* name;
    } cases[] = {{"https://cdn.example/a/b/Blue%20Vase.jpg?v=3", "Blue_Vase.jpg"}, {"http://x/", "image"},
        {"http://x/..%2F..%2Fetc%2Fpasswd", "passwd"}, {"http://x/.hidden.gif", "hidden.gif"}};
    for (const auto& c : cases)
        EXPECT_EQ(imageNameFromUrl(QLatin1String(c.url)), QLatin1String(c.name)) << c.url;
}

TEST_F(ImportTest, AddressesAreFetchedFromALoopbackServerWhenAsked)
{
    // bowl has no extension and page.jpg holds HTML under a picture's extension, so both the name
    // and the content are tested.
    const QString served = fixture.home.file(QStringLiteral("served/"));
    writeBytes(served + QStringLiteral("vase.jpg"), jpeg(Qt::blue));
    writeBytes(served + QStringLiteral("bowl"), jpeg(Qt::red));
    writeBytes(served + QStringLiteral("page.jpg"), "<html>not a picture</html>");
    // Started after the files are written, since it serves the folder as it stands.
    LoopbackWebServer server(served);
    ASSERT_NE(server.port(), 0);
    addCategory(QStringLiteral("Vases"));
    const QString images = fixture.state.paths.localImagePath;
    // A file already named vase.jpg, holding other bytes, forces the fetched picture onto a new
    // name.
    writeBytes(images + QStringLiteral("vase.jpg"), "an older, different picture");

    const QByteArray good = QStringLiteral("item number,category,item name,item description,image\n"
                                           "F-1,Vases,Vase,d,%1\n"
                                           "F-2,Vases,Bowl,d,%2\n")
                                .arg(server.url(QStringLiteral("vase.jpg")), server.url(QStringLiteral("bowl")))
                                .toUtf8();
    ImportOptions fetch;
    fetch.fetchImages = true;
    // One queued yes answers the copy question; the message check below shows it is asked only
    // once for both rows.
    fixture.ui.answers.enqueue(true); // the copy question, asked once
    const ImportReport report = import(good, fetch);
    ASSERT_TRUE(report.ok()) << report.text();
    // The different picture already there keeps its name; a picture without an extension gets one by content.
    EXPECT_EQ(item(QStringLiteral("F-1")).text(QStringLiteral("image")), QStringLiteral("vase-1.jpg"));
    EXPECT_EQ(readBytes(images + QStringLiteral("vase.jpg")), QByteArray("an older, different picture"));
    EXPECT_EQ(readBytes(images + QStringLiteral("vase-1.jpg")), jpeg(Qt::blue));
    // bowl has no extension, so .jpg is chosen from its JPEG content.
    EXPECT_EQ(item(QStringLiteral("F-2")).text(QStringLiteral("image")), QStringLiteral("bowl.jpg"));
    EXPECT_EQ(fixture.ui.messages(), QStringList {QStringLiteral("ask: ") + imageCopyQuestion});

    const QByteArray bad = QStringLiteral("item number,category,item name,item description,image\n"
                                          "G-1,Vases,Page,d,%1\n"
                                          "G-2,Vases,Gone,d,%2\n")
                               .arg(server.url(QStringLiteral("page.jpg")), server.url(QStringLiteral("gone.jpg")))
                               .toUtf8();
    // page.jpg has a picture's name but HTML content, so it is refused by content. gone.jpg is not
    // in the served folder, so the server answers 404 and the reason carries that code.
    const ImportReport refused = import(bad, fetch);
    ASSERT_EQ(refused.refused.size(), 2) << refused.text();
    EXPECT_TRUE(refused.refused[0].reason.endsWith(QStringLiteral("Must be a .JPG or .GIF Image!")));
    EXPECT_TRUE(refused.refused[1].reason.contains(QStringLiteral("404"))) << refused.refused[1].reason;
    // A refused download leaves no file behind under its name.
    EXPECT_FALSE(QFileInfo::exists(images + QStringLiteral("page.jpg")));
}

// imagesFrom is the folder that bare names resolve against. L-1 gives an absolute path, L-2 a bare
// name found there, and L-3 a name found nowhere.
TEST_F(ImportTest, LocalPicturesAreCopiedIn)
{
    addCategory(QStringLiteral("Vases"));
    const QString elsewhere = fixture.home.file(QStringLiteral("photos/"));
    writeBytes(elsewhere + QStringLiteral("jug.jpg"), jpeg(Qt::green));
    // Only a GIF signature is written; the check below shows the bytes are copied exactly as they
    // are.
    writeBytes(elsewhere + QStringLiteral("cup.gif"), "GIF89a...");
    writeBytes(elsewhere + QStringLiteral("note.png"), "png");
    const QByteArray csv = QStringLiteral("item number,category,item name,item description,image\n"
                                          "L-1,Vases,Jug,d,%1jug.jpg\n"
                                          "L-2,Vases,Cup,d,cup.gif\n"
                                          "L-3,Vases,Plate,d,plate.jpg\n")
                               .arg(elsewhere)
                               .toUtf8();
    ImportOptions options;
    options.imagesFrom = elsewhere;
    ImportOptions dryOptions = options;
    dryOptions.dryRun = true;
    // A dry run copies nothing into the image folder.
    const ImportReport dry = import(csv, dryOptions);
    ASSERT_TRUE(dry.ok()) << dry.text();
    EXPECT_FALSE(QFileInfo::exists(fixture.state.paths.localImagePath + QStringLiteral("jug.jpg")));

    // Answers the copy question for the real run.
    fixture.ui.answers.enqueue(true);
    const ImportReport report = import(csv, options);
    ASSERT_TRUE(report.ok()) << report.text();
    EXPECT_EQ(readBytes(fixture.state.paths.localImagePath + QStringLiteral("jug.jpg")), jpeg(Qt::green));
    EXPECT_EQ(readBytes(fixture.state.paths.localImagePath + QStringLiteral("cup.gif")), QByteArray("GIF89a..."));
    EXPECT_EQ(item(QStringLiteral("L-1")).text(QStringLiteral("image")), QStringLiteral("jug.jpg"));
    // A picture that cannot be found still keeps its name on the item.
    EXPECT_EQ(item(QStringLiteral("L-3")).text(QStringLiteral("image")), QStringLiteral("plate.jpg"));

    const ImportReport png = import(QStringLiteral("item number,category,item name,item description,image\n"
                                                   "L-4,Vases,Note,d,%1note.png\n")
                                        .arg(elsewhere)
                                        .toUtf8());
    // value(0) gives an empty reason when nothing was refused, so the check fails instead of
    // reading past the list. Here the reason carries no prefix, unlike the fetched page.jpg.
    EXPECT_EQ(png.refused.value(0).reason, QStringLiteral("Must be a .JPG or .GIF Image!"));
}

} // namespace
