/*
 * Tests how a style sheet is compiled and expanded into a page, how StyleSheetCache loads sheets
 * from disk, and how a page file is replaced on disk. The expansion tests run text through
 * CompiledStyleSheet::compile and expandInto with TableTokens, a token source of fixed answers, so
 * every byte of the result can be predicted from the sheet alone. The cache tests check that a
 * path is read only once, and that pipes, devices, folders, missing files and files over sixteen
 * megabytes all give null. expandStyleSheet joins the cache, the expansion and page writing, and
 * reports Written, NoStyleSheet or NotWritten. The PageFile tests check replacement through a .tmp
 * file and that an unchanged page keeps its inode.
 */
#include "generator/PageFile.h"
#include "generator/StyleSheet.h"
#include "support/FifoFeeder.h"
#include "support/QtPrint.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Answers from a fixed table; link tokens write their name so that the parsing of the name shows.
class TableTokens : public TokenSource
{
public:
    // Values are looked up per token, and a token with no entry here writes an empty QByteArray,
    // because QHash::value returns a default-constructed value.
    QHash<StyleToken, QByteArray> values;
    // Only produces a token's replacement. The sheet's plain text still comes out unchanged, so it
    // cannot be passing through this lookup.
    void append(const CompiledStyleSheet::Piece& piece, QByteArray& page) override
    {
        // Link tokens carry their target in piece.linkName. Writing it in brackets lets a case
        // check its exact spelling and letter case.
        if (piece.token == StyleToken::CatLink || piece.token == StyleToken::ItemLink)
            page += "[" + piece.linkName.toUtf8() + "]";
        else
            page += values.value(piece.token);
    }
};

// Compiles and expands in one step, so each case checks compile and expandInto together on a fresh
// page.
QByteArray expanded(const QByteArray& text, TableTokens& tokens)
{
    QByteArray page;
    expandInto(CompiledStyleSheet::compile(text), tokens, page);
    return page;
}

TEST(StyleSheetExpansion, CopiesTextAndReplacesTokens)
{
    TableTokens tokens;
    // City's value itself holds bars and a token name, to prove that values are not scanned for
    // tokens again. Logo maps to an empty value.
    tokens.values = {{StyleToken::CompanyName, "Acme"}, {StyleToken::City, "Bar|ton |zip|"}, {StyleToken::Zip, "12345"},
        {StyleToken::Logo, ""}};
    struct Case
    {
        const char* what;
        QByteArray sheet;
        QByteArray page;
    };
    // Some traces: in "a|company\r\nname|b" the name between the bars holds a line end, matches no
    // token and vanishes. In "a|zip|b|companyna" the last bar opens a token that never closes, so
    // "companyna" is dropped. "|CAT:Tools|" and "|Cat:Tools|" are not links, and "|cat:|" with an
    // empty name writes nothing, not even brackets, which leaves "<>".
    const Case cases[] = {
        {"no bars, mixed line ends", "<HTML>\r\n<BODY>\n\rx\r\r\n", "<HTML>\r\n<BODY>\n\rx\r\r\n"},
        {"any letter case", "|CompanyName|,|COMPANYNAME|,|companyname|", "Acme,Acme,Acme"},
        {"two bars in a row", "a||b", "ab"},
        {"unknown token vanishes", "a |nosuchtoken| b", "a  b"},
        {"token over a line end", "a|company\r\nname|b", "ab"},
        {"empty value writes nothing", "[|logo|]", "[]"},
        {"values are not expanded again", "|city|", "Bar|ton |zip|"},
        {"unfinished token at the end is dropped", "a|zip|b|companyna", "a12345b"},
        {"lone bar at the end", "abc|", "abc"},
        {"bar as the only content", "|", ""},
        {"link tokens keep the name's letter case", "|cat:Hand Saws|/|item:A-1|", "[Hand Saws]/[A-1]"},
        {"link prefix matched as written", "|CAT:Tools|<|Cat:Tools|>|cat:|", "<>"},
    };
    // The case's text goes into the failure message, so a mismatch names the rule that broke.
    for (const Case& c : cases)
        EXPECT_EQ(expanded(c.sheet, tokens), c.page) << c.what;
}

TEST(StyleSheetExpansion, BinaryJunkAndLongLinesPassUnchanged)
{
    TableTokens tokens;
    tokens.values = {{StyleToken::Zip, "Z"}};
    QByteArray junk;
    // Every byte value except the bar, including NUL, CR and LF, must pass through untouched on
    // both sides of a token.
    for (int b = 0; b < 256; ++b) {
        if (b != '|')
            junk += char(b);
    }
    EXPECT_EQ(expanded(junk + "|zip|" + junk, tokens), junk + "Z" + junk);

    // A one-megabyte line on each side of a token shows that no line-length limit truncates or
    // splits the text.
    const QByteArray line(1024 * 1024, 'x');
    EXPECT_EQ(expanded(line + "|zip|" + line + "\r\n", tokens), line + "Z" + line + "\r\n");
    // A token a megabyte long is still just an unknown token.
    EXPECT_EQ(expanded("a|" + line + "|b", tokens), "ab");
}

TEST(StyleSheetExpansion, NonAsciiBytesNeverMatchATokenName)
{
    TableTokens tokens;
    // Only City has a value, so the output shows which of the two spellings matched: only the
    // plain ASCII one does.
    tokens.values = {{StyleToken::City, "C"}};
    // "CITY" with a Latin-1 capital I with grave: lower-casing must not turn it into a known name.
    EXPECT_EQ(expanded("|C\xCCTY|-|CITY|", tokens), "-C");
}

TEST(StyleSheetCacheTest, ReadsEachPathOnceAndRefusesMissingFilesAndFolders)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.sty"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("first");
    file.close();

    // The sheet is read and compiled on the first get. Later gets for the same path return the
    // same pointer.
    StyleSheetCache cache;
    const CompiledStyleSheet* sheet = cache.get(path);
    ASSERT_NE(sheet, nullptr);
    // Rewriting the file after the first get shows the cache does not read it again: the same
    // object comes back, still holding "first".
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("second");
    file.close();
    EXPECT_EQ(cache.get(path), sheet);
    EXPECT_EQ(cache.get(path)->tail(), "first");

    // A missing file, a folder and an empty path each give null rather than an empty sheet.
    EXPECT_EQ(cache.get(dir.filePath(QStringLiteral("none.sty"))), nullptr);
    EXPECT_EQ(cache.get(dir.path()), nullptr);
    EXPECT_EQ(cache.get(QString()), nullptr);
}

// A style sheet is named by the catalogue and opened as given: only a regular file of a style sheet's size is read.
// A pipe would hold the run for ever, a device such as /dev/zero would fill the memory.
TEST(StyleSheetCacheTest, ReadsOnlyRegularFilesOfAStyleSheetsSize)
{
    QTemporaryDir dir;
    StyleSheetCache cache;
    const QString pipe = dir.filePath(QStringLiteral("pipe.sty"));
    // feeder.wasRead() staying false afterwards proves the cache turned the pipe away without
    // opening it for reading.
    FifoFeeder feeder(pipe, "READ FROM THE PIPE");
    ASSERT_TRUE(feeder.made());
    ASSERT_EQ(cache.get(pipe), nullptr);
    EXPECT_FALSE(feeder.wasRead());

    const QString big = dir.filePath(QStringLiteral("big.sty"));
    QFile file(big);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One byte over sixteen megabytes is refused and exactly sixteen is accepted, so the limit of
    // 16 * 1024 * 1024 bytes is inclusive.
    ASSERT_TRUE(file.resize(16 * 1024 * 1024 + 1)); // sparse: nothing is really written
    file.close();
    ASSERT_EQ(cache.get(big), nullptr);
    ASSERT_TRUE(file.resize(16 * 1024 * 1024));
    // A fresh cache is used so that the refusal held by cache for this path cannot affect the
    // answer.
    EXPECT_NE(StyleSheetCache().get(big), nullptr) << "sixteen megabytes are still a style sheet";

    const QString zeroLink = dir.filePath(QStringLiteral("zero.sty"));
    // A symbolic link to /dev/zero shows that the file type is judged after following the link,
    // not from the name.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zeroLink));
    for (const QString& device : {zeroLink, QStringLiteral("/dev/zero"), QStringLiteral("/dev/null")})
        EXPECT_EQ(cache.get(device), nullptr) << device.toStdString();
}

TEST(StyleSheetExpansion, ExpandStyleSheetReplacesThePageAndLeavesNoTemporaryFile)
{
    QTemporaryDir dir;
    // htmlDir ends with a slash. expandStyleSheet takes the sheet path, the folder and the page
    // name separately.
    const QString htmlDir = dir.path() + QStringLiteral("/");
    QFile sheetFile(htmlDir + QStringLiteral("s.sty"));
    ASSERT_TRUE(sheetFile.open(QIODevice::WriteOnly));
    sheetFile.write("<P>|zip|</P>");
    sheetFile.close();
    // The old page is longer than the new one, so a write that did not truncate would leave old
    // bytes at the end.
    QFile old(htmlDir + QStringLiteral("page.htm"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older and longer page");
    old.close();

    StyleSheetCache cache;
    TableTokens tokens;
    tokens.values = {{StyleToken::Zip, "9"}};
    ASSERT_EQ(expandStyleSheet(cache, htmlDir + QStringLiteral("s.sty"), htmlDir, QStringLiteral("page.htm"), tokens),
        Expansion::Written);
    QFile page(htmlDir + QStringLiteral("page.htm"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_EQ(page.readAll(), "<P>9</P>");
    // The page is written through page.htm.tmp, which must be gone after a successful write.
    EXPECT_FALSE(QFile::exists(htmlDir + QStringLiteral("page.htm.tmp")));

    // A missing sheet gives NoStyleSheet and creates no page at all.
    EXPECT_EQ(expandStyleSheet(cache, htmlDir + QStringLiteral("none.sty"), htmlDir, QStringLiteral("p2.htm"), tokens),
        Expansion::NoStyleSheet);
    EXPECT_FALSE(QFile::exists(htmlDir + QStringLiteral("p2.htm")));

    // A page that cannot be written says so, with the system's reason.
    ASSERT_TRUE(QDir().mkpath(htmlDir + QStringLiteral("p3.htm/in the way")));
    // A non-empty folder standing where p3.htm should go cannot be replaced by a file. The call
    // gives NotWritten and fills error with the reason.
    QString error;
    EXPECT_EQ(
        expandStyleSheet(cache, htmlDir + QStringLiteral("s.sty"), htmlDir, QStringLiteral("p3.htm"), tokens, &error),
        Expansion::NotWritten);
    EXPECT_FALSE(error.isEmpty());
    // The temporary file is removed on failure as well.
    EXPECT_FALSE(QFile::exists(htmlDir + QStringLiteral("p3.htm.tmp")));
}

// Returns the file's inode, or 0 when stat fails, so a page that was replaced rather than kept
// shows up as a different number.
ino_t inodeOf(const QString& path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// Reads the whole file. "<missing>" marks a file that could not be opened and cannot be confused
// with an empty page.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST(PageFileTest, CreatesReplacesAndKeepsUnchangedPages)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.htm"));
    // The first version is longer than the second, so a write that did not truncate would show.
    ASSERT_TRUE(writePageFile(path, "first version, longer"));
    EXPECT_EQ(contents(path), "first version, longer");

    ASSERT_TRUE(writePageFile(path, "second"));
    EXPECT_EQ(contents(path), "second");
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".tmp")));

    // An unchanged page is the same file afterwards; a stale temporary file from a killed run does no harm.
    const ino_t inode = inodeOf(path);
    ASSERT_TRUE(writePageFile(path, "second"));
    // Writing the same bytes again keeps the inode, so the existing file is left in place.
    EXPECT_EQ(inodeOf(path), inode);
    // A leftover .tmp holding part of a page from an interrupted run must neither block the write
    // nor leak into the result.
    QFile stale(path + QStringLiteral(".tmp"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("half a pa");
    stale.close();
    ASSERT_TRUE(writePageFile(path, "third"));
    EXPECT_EQ(contents(path), "third");
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".tmp")));

    // An empty page is still written: the file exists and is empty, so contents gives no
    // "<missing>".
    ASSERT_TRUE(writePageFile(path, QByteArray()));
    EXPECT_EQ(contents(path), QByteArray());
}

TEST(PageFileTest, FailsWithoutTheFolderAndLeavesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/no/such/folder/page.htm");
    EXPECT_FALSE(writePageFile(path, "x"));
    // The folder stays empty, so neither the page nor a temporary file nor any part of the missing
    // path is created.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

} // namespace
