/*
 * Tests parseCommandLine. A table of argument lists checks the action each one picks, the home
 * folder, and that an error text comes with UsageError alone. Two further tests check the fields
 * that repair and transmit fill in.
 */
#include "app/commands/CommandLine.h"
#include "support/QtPrint.h"

#include <gtest/gtest.h>

namespace {

using Action = CommandLine::Action;

// One argument list with its expected action and home; home is "" wherever no --home is given.
struct ArgsCase
{
    QStringList args;
    Action action;
    const char* home;
};

class CommandLineParse : public ::testing::TestWithParam<ArgsCase>
{
};

TEST_P(CommandLineParse, ChoosesTheAction)
{
    const CommandLine cl = parseCommandLine(GetParam().args);
    EXPECT_EQ(cl.action, GetParam().action);
    EXPECT_EQ(cl.home, QString::fromUtf8(GetParam().home));
    // An error text must come with UsageError and with no other action.
    EXPECT_EQ(cl.action == Action::UsageError, !cl.error.isEmpty());
}

// The cases cover the following rules. No arguments run the window. --home takes its value either
// after it or after "=", and a missing or empty value is an error. --help wins over an unknown
// switch after it. A stray word is an error. thumbs and repair need --catalog, and check needs
// --catalog and --target. --format json is taken by check, but xml is not, and generate takes no
// --format. transmit needs --catalog and --user. --connections rejects 0, 17 and non-numbers.
// --ssh-key needs a value. Any second command is an error.
INSTANTIATE_TEST_SUITE_P(App, CommandLineParse,
    ::testing::Values(ArgsCase {{}, Action::RunWindow, ""}, ArgsCase {{"--home", "/x y"}, Action::RunWindow, "/x y"},
        ArgsCase {{"--home=/h"}, Action::RunWindow, "/h"}, ArgsCase {{"--version"}, Action::Version, ""},
        ArgsCase {{"--help", "--bogus"}, Action::Help, ""}, ArgsCase {{"--bogus"}, Action::UsageError, ""},
        ArgsCase {{"--home"}, Action::UsageError, ""}, ArgsCase {{"--home="}, Action::UsageError, ""},
        ArgsCase {{"stray"}, Action::UsageError, ""},
        ArgsCase {{"--home", "/h", "thumbs", "--catalog", "ct_a.mdb"}, Action::Thumbs, "/h"},
        ArgsCase {{"thumbs", "--catalog=ct_a.mdb"}, Action::Thumbs, ""}, ArgsCase {{"thumbs"}, Action::UsageError, ""},
        ArgsCase {{"thumbs", "--catalog", "a", "--target", "local"}, Action::UsageError, ""},
        ArgsCase {{"thumbs", "--catalog", "a", "--thumbs"}, Action::UsageError, ""},
        ArgsCase {{"generate", "thumbs", "--catalog", "a"}, Action::UsageError, ""},
        ArgsCase {{"thumbs", "generate", "--catalog", "a"}, Action::UsageError, ""},
        ArgsCase {{"--home", "/h", "repair", "--catalog", "ct_a.mdb"}, Action::Repair, "/h"},
        ArgsCase {{"repair", "--catalog=/x/ct_a.mdb"}, Action::Repair, ""},
        ArgsCase {{"repair"}, Action::UsageError, ""},
        ArgsCase {{"repair", "--catalog", "a", "--target", "www"}, Action::UsageError, ""},
        ArgsCase {{"repair", "--catalog", "a", "generate"}, Action::UsageError, ""},
        ArgsCase {{"generate", "--catalog", "a", "--target", "www", "repair"}, Action::UsageError, ""},
        ArgsCase {{"check", "--catalog", "c.mdb", "--target", "local"}, Action::Check, ""},
        ArgsCase {
            {"--home", "/h", "check", "--target=www", "--format", "json", "--catalog=c.mdb"}, Action::Check, "/h"},
        ArgsCase {{"check", "--catalog", "c.mdb"}, Action::UsageError, ""},
        ArgsCase {{"check", "--target", "local"}, Action::UsageError, ""},
        ArgsCase {{"check", "--catalog", "c", "--target", "local", "--format", "xml"}, Action::UsageError, ""},
        ArgsCase {{"generate", "--catalog", "c", "--target", "local", "--format", "json"}, Action::UsageError, ""},
        ArgsCase {{"check", "generate", "--catalog", "c", "--target", "local"}, Action::UsageError, ""},
        ArgsCase {{"transmit", "--catalog", "c.mdb", "--user", "u"}, Action::Transmit, ""},
        ArgsCase {{"--home", "/h", "transmit", "--home-page", "--catalog=c.mdb", "--user=u"}, Action::Transmit, "/h"},
        ArgsCase {{"transmit", "--catalog", "c.mdb"}, Action::UsageError, ""},
        ArgsCase {{"transmit", "--user", "u"}, Action::UsageError, ""},
        ArgsCase {{"transmit", "--catalog", "c.mdb", "--user", "u", "--no-items"}, Action::UsageError, ""},
        ArgsCase {{"transmit", "generate"}, Action::UsageError, ""},
        ArgsCase {{"transmit", "--catalog", "c", "--user", "u", "--connections", "0"}, Action::UsageError, ""},
        ArgsCase {{"transmit", "--catalog", "c", "--user", "u", "--connections", "17"}, Action::UsageError, ""},
        ArgsCase {{"transmit", "--catalog", "c", "--user", "u", "--connections=x"}, Action::UsageError, ""},
        ArgsCase {{"transmit", "--catalog", "c", "--user", "u", "--ssh-key"}, Action::UsageError, ""},
        ArgsCase {{"generate", "--catalog", "c", "--target", "www", "--accept-new-host-key"}, Action::UsageError, ""},
        ArgsCase {{"thumbs", "transmit", "--catalog", "a"}, Action::UsageError, ""}));

// The catalog value keeps its space, and the usage text shows repair's form.
TEST(CommandLine, RepairTakesTheCatalogFile)
{
    const CommandLine cl
        = parseCommandLine({QStringLiteral("repair"), QStringLiteral("--catalog"), QStringLiteral("x y.mdb")});
    EXPECT_EQ(cl.action, Action::Repair);
    EXPECT_EQ(cl.catalog, QStringLiteral("x y.mdb"));
    EXPECT_TRUE(usageText().contains(QStringLiteral("repair --catalog FILE")));
}

// Every transmit switch sets its choice, and when a switch is left out its choice stays off.
TEST(CommandLineTransmit, EverySwitchTicksItsBox)
{
    const CommandLine cl = parseCommandLine(
        {QStringLiteral("transmit"), QStringLiteral("--catalog"), QStringLiteral("c.mdb"), QStringLiteral("--user"),
            QStringLiteral("shop"), QStringLiteral("--home-page"), QStringLiteral("--categories"),
            QStringLiteral("--items"), QStringLiteral("--support-files"), QStringLiteral("--item-images"),
            QStringLiteral("--thumbs"), QStringLiteral("--sounds"), QStringLiteral("--get-orders"),
            QStringLiteral("--changed-only"), QStringLiteral("--files"), QStringLiteral("pics/*.gif")});
    // ASSERT stops at a wrong action and prints the parser's error, since the fields checked after
    // it would mean nothing.
    ASSERT_EQ(cl.action, Action::Transmit) << cl.error.toStdString();
    const TransmissionChoices& c = cl.transmission;
    EXPECT_TRUE(c.sendHomePage && c.sendCategories && c.sendItems && c.sendSupportFiles && c.sendItemImages
        && c.sendThumbs && c.sendSounds && c.getNewOrders && c.changedOnly);
    EXPECT_EQ(c.files, QStringLiteral("pics/*.gif"));
    EXPECT_EQ(cl.user, QStringLiteral("shop"));
    EXPECT_EQ(cl.catalog, QStringLiteral("c.mdb"));
    // The transmit command's --thumbs sets sendThumbs and not createThumbs.
    EXPECT_FALSE(cl.createThumbs); // --thumbs of transmit is not generate's

    const CommandLine none = parseCommandLine({QStringLiteral("transmit"), QStringLiteral("--catalog"),
        QStringLiteral("c.mdb"), QStringLiteral("--user"), QStringLiteral("shop")});
    EXPECT_FALSE(none.transmission.sendHomePage || none.transmission.getNewOrders || none.transmission.changedOnly);
    EXPECT_TRUE(none.transmission.files.isEmpty());
    EXPECT_TRUE(none.sshKey.isEmpty());
    EXPECT_FALSE(none.acceptNewHostKey);
    // Given no --connections, the count is 0. An explicit "--connections 0" is a usage error, so 0
    // here can only mean none was given.
    EXPECT_EQ(none.connections, 0);

    // The SSH switches: a key path, the host-key flag, and a connection count in the "=" form.
    const CommandLine sftp = parseCommandLine({QStringLiteral("transmit"), QStringLiteral("--catalog"),
        QStringLiteral("c.mdb"), QStringLiteral("--user"), QStringLiteral("shop"), QStringLiteral("--ssh-key"),
        QStringLiteral("keys/id_ed25519"), QStringLiteral("--accept-new-host-key"), QStringLiteral("--connections=6")});
    ASSERT_EQ(sftp.action, Action::Transmit) << sftp.error.toStdString();
    EXPECT_EQ(sftp.sshKey, QStringLiteral("keys/id_ed25519"));
    EXPECT_TRUE(sftp.acceptNewHostKey);
    EXPECT_EQ(sftp.connections, 6);
}

} // namespace
