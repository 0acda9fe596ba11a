/*
 * Makes one style sheet missing at a time, writes the whole site with runWriters(), and checks the
 * info messages, whether the run goes on, the exact set of written files, the HOME PAGE status and
 * the busy depth. Some cases lose only their own pages and report "Style Sheet not Found!" while
 * the run goes on. Others report the missing path, stop the run, and lose every page written after
 * theirs. The absent lists therefore trace the write order: item pages, then sub/subp/subi for
 * each category, then index, goto, homebody, home, toolbar, coinfo, search.dat and search.htm.
 */
#include "GeneratorFixture.h"

namespace {

// Tools (with the child Saws) and Garden, each with a description; two items in Saws.
class MissingStyleSheetTest : public GeneratorTest
{
protected:
    void SetUp() override
    {
        GeneratorTest::SetUp();
        // A working sheet that needs only |companyname|, which the profile below supplies.
        good = sheet(QStringLiteral("good.sty"), "<P>|companyname|</P>");
        setProfile({{QStringLiteral("company name"), QStringLiteral("Acme")},
            {QStringLiteral("Start File"), QStringLiteral("index.htm")}});
        const QVariantMap described = {{QStringLiteral("category description"), QStringLiteral("d")}};
        addCategory(QStringLiteral("Tools"), QStringLiteral("NONE"), described);
        addCategory(QStringLiteral("Saws"), QStringLiteral("Tools"), described);
        addCategory(QStringLiteral("Garden"), QStringLiteral("NONE"), described);
        addItem(QStringLiteral("I1"), QStringLiteral("Saws"));
        addItem(QStringLiteral("I2"), QStringLiteral("Saws"));
    }

    QString good;
};

// Turns C string literals into a QStringList so the case table stays short.
QStringList all(std::initializer_list<const char*> names)
{
    QStringList out;
    for (const char* n : names)
        out << QLatin1String(n);
    return out;
}

TEST_F(MissingStyleSheetTest, EachPageReportsAndGoesOnOrStopsAsItsRuleSays)
{
    // A sheet path whose file is absent, set into one place per case by breakIt.
    const QString missing = missingSheet(QStringLiteral("gone.sty"));
    const QString notFound = QStringLiteral("info: Style Sheet not Found!");
    const QString notFoundPath = QStringLiteral("info: Style Sheet not Found: ") + missing;
    struct Case
    {
        const char* what;
        std::function<void()> breakIt;
        QStringList messages;
        QStringList absent; // every other file of the full site is written
        bool running;
    };
    const Case cases[] = {
        {"entry page",
            [&] {
                setScheme({{QStringLiteral("framing style sheet 1"), missing}});
            },
            {notFound}, all({"index.htm"}), true},
        {"inner frame pages",
            [&] {
                // Four messages: one for goto.htm and one for each of the three category frame
                // pages sub0 to sub2.
                setScheme({{QStringLiteral("framing style sheet 2"), missing}});
            },
            {notFound, notFound, notFound, notFound}, all({"goto.htm", "sub0.htm", "sub1.htm", "sub2.htm"}), true},
        {"home body",
            [&] {
                // home.htm is lost too, so the home page needs its body page.
                setScheme({{QStringLiteral("home style sheet"), missing}});
            },
            {notFound}, all({"homebody.htm", "home.htm"}), true},
        {"home body falls back to the category sheet",
            [&] {
                // An empty sheet name is not an error. No message appears and every file is
                // written.
                setScheme({{QStringLiteral("home style sheet"), QString()}});
            },
            {}, {}, true},
        {"toolbar",
            [&] {
                // The toolbar stops the run, so the three pages written after it are missing as
                // well.
                setScheme({{QStringLiteral("toolbar style sheet"), missing}});
            },
            {notFoundPath}, all({"toolbar.htm", "coinfo.htm", "search.dat", "search.htm"}), false},
        {"company info",
            [&] {
                setScheme({{QStringLiteral("coinfo style sheet"), missing}});
            },
            {notFound}, all({"coinfo.htm"}), true},
        {"search page", [&] { QFile::remove(searchSheetPath()); }, {notFound}, all({"search.htm"}), true},
        {"category with sub-categories",
            [&] {
                // Tools is row 0. sub0.htm is still written but subp0 and subi0 are not, and
                // everything after them is missing. The item pages were already written.
                state.catalogDb->run(
                    QStringLiteral("UPDATE Categories SET \"cat style sheet\" = ? WHERE \"category name\" = 'Tools'"),
                    {missing});
            },
            {notFoundPath},
            all({"subp0.htm", "subi0.htm", "sub1.htm", "subp1.htm", "subi1.htm", "sub2.htm", "subp2.htm", "subi2.htm",
                "index.htm", "goto.htm", "homebody.htm", "home.htm", "toolbar.htm", "coinfo.htm", "search.dat",
                "search.htm"}),
            false},
        {"category without sub-categories",
            [&] {
                // Saws has no children, so only its subp1 and subi1 are lost and the run goes on.
                state.catalogDb->run(
                    QStringLiteral("UPDATE Categories SET \"cat style sheet\" = ? WHERE \"category name\" = 'Saws'"),
                    {missing});
            },
            {notFound}, all({"subp1.htm", "subi1.htm"}), true},
        {"every item page",
            [&] {
                setScheme({{QStringLiteral("item style sheet"), missing}});
            },
            {notFoundPath},
            all({"item0.htm", "item1.htm", "sub0.htm", "subp0.htm", "subi0.htm", "sub1.htm", "subp1.htm", "subi1.htm",
                "sub2.htm", "subp2.htm", "subi2.htm", "index.htm", "goto.htm", "homebody.htm", "home.htm",
                "toolbar.htm", "coinfo.htm", "search.dat", "search.htm"}),
            false},
        {"the second item's own sheet",
            [&] {
                // item0 was already written before I2's sheet fails, so it stays. Every page from
                // item1 on is missing.
                state.catalogDb->run(
                    QStringLiteral("UPDATE Items SET \"style sheet\" = ? WHERE \"item number\" = 'I2'"), {missing});
            },
            {notFoundPath},
            all({"item1.htm", "sub0.htm", "subp0.htm", "subi0.htm", "sub1.htm", "subp1.htm", "subi1.htm", "sub2.htm",
                "subp2.htm", "subi2.htm", "index.htm", "goto.htm", "homebody.htm", "home.htm", "toolbar.htm",
                "coinfo.htm", "search.dat", "search.htm"}),
            false},
    };
    // Listed alphabetically. expected keeps this order when it is compared with writtenFiles().
    const QStringList fullSite = all({"coinfo.htm", "goto.htm", "home.htm", "homebody.htm", "index.htm", "item0.htm",
        "item1.htm", "search.dat", "search.htm", "sub0.htm", "sub1.htm", "sub2.htm", "subi0.htm", "subi1.htm",
        "subi2.htm", "subp0.htm", "subp1.htm", "subp2.htm", "toolbar.htm"});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty output folder and good sheets everywhere, with the
        // category and item sheets cleared, so no break from an earlier case carries over.
        QDir(run.context().htmlDir).removeRecursively();
        QDir().mkpath(run.context().htmlDir);
        useSheetEverywhere(good);
        state.catalogDb->run(QStringLiteral("UPDATE Categories SET \"cat style sheet\" = NULL"));
        state.catalogDb->run(QStringLiteral("UPDATE Items SET \"style sheet\" = NULL"));
        c.breakIt();
        // Needed after a case that stopped the run; otherwise the next case would start with the
        // run already stopped.
        run.begin();
        loadAndMap();
        // Cleared after loading, so that only the writers' messages are compared.
        ui.log.clear();

        runWriters();

        EXPECT_EQ(ui.messages(), c.messages);
        EXPECT_EQ(run.running(), c.running);
        QStringList expected;
        for (const QString& name : fullSite) {
            if (!c.absent.contains(name))
                expected << name;
        }
        EXPECT_EQ(writtenFiles(), expected);
        // The HOME PAGE status appears exactly when home.htm was written.
        EXPECT_EQ(ui.log.contains(QStringLiteral("status: HOME PAGE created.")),
            expected.contains(QStringLiteral("home.htm")));
        // Every busy mark is undone, even when a missing sheet stops the run.
        EXPECT_EQ(ui.busyDepth, 0);
    }
}

} // namespace
