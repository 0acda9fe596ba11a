#include "app/CommandLine.h"
#include "support/QtPrint.h"

#include <gtest/gtest.h>

namespace {

using Action = CommandLine::Action;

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
    EXPECT_EQ(cl.action == Action::UsageError, !cl.error.isEmpty());
}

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
        ArgsCase {{"generate", "--catalog", "a", "--target", "www", "repair"}, Action::UsageError, ""}));

TEST(CommandLine, RepairTakesTheCatalogFile)
{
    const CommandLine cl
        = parseCommandLine({QStringLiteral("repair"), QStringLiteral("--catalog"), QStringLiteral("x y.mdb")});
    EXPECT_EQ(cl.action, Action::Repair);
    EXPECT_EQ(cl.catalog, QStringLiteral("x y.mdb"));
    EXPECT_TRUE(usageText().contains(QStringLiteral("repair --catalog FILE")));
}

} // namespace
