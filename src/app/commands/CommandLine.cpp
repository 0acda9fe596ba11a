/*
 * Turns vendra's arguments into a CommandLine: the action to take and that action's options.
 * Parsing is a single pass over the arguments. The first command word (generate, thumbs, repair,
 * transmit, check, or one of the item commands) enables the options that belong to that command,
 * and any argument no branch takes ends the parse with a usage error. After the pass, the chosen
 * command's required options are checked, and only then does its action replace the default
 * RunWindow. The helpers accept both "--name VALUE" and "--name=VALUE" and advance the shared
 * index when they consume the next argument.
 */
#include "app/commands/CommandLine.h"

#include "session/ConnectionsSetting.h"

#include <QRegularExpression>
#include <optional>

namespace {

// Takes the value of an option given as "--name VALUE" or "--name=VALUE"; false when arg is another option.
bool optionValue(const QStringList& args, qsizetype& i, const QString& name, QString* value, QString* error)
{
    const QString& arg = args[i];
    // Only an exact match or "name=" counts, so "--homes" is not taken as "--home".
    if (arg == name) {
        // A missing or empty next argument is an error; any other next argument, even one starting
        // with "-", is taken as the value. The result is still true, so the caller reports the
        // error rather than an unknown option.
        if (i + 1 >= args.size() || args[i + 1].isEmpty()) {
            *error = name + QStringLiteral(" needs a value");
            return true;
        }
        *value = args[++i];
        return true;
    }
    if (arg.startsWith(name + u'=')) {
        *value = arg.mid(name.size() + 1);
        // "--home=" matches the option but has an empty value, which is an error.
        if (value->isEmpty())
            *error = name + QStringLiteral(" needs a value");
        return true;
    }
    return false;
}

// An option whose value is one of a few words: false when arg is another option, else the value or an error.
bool wordOption(const QStringList& args, qsizetype& i, const QString& name, std::initializer_list<const char*> words,
    QString* value, QString* error)
{
    if (!optionValue(args, i, name, value, error))
        return false;
    QStringList allowed;
    for (const char* word : words)
        allowed << QLatin1String(word);
    // An error already set for a missing value is kept; the word check only runs on a value that
    // was actually given. "--format=xml" with words text and json gives "--format must be text or
    // json".
    if (error->isEmpty() && !allowed.contains(*value))
        *error = name + QStringLiteral(" must be ") + allowed.join(QStringLiteral(" or "));
    return true;
}

// The transmit command's switches and the dialog boxes they tick.
struct TransmitSwitch
{
    const char* name;
    // A pointer to one bool member of TransmissionChoices, which transmitSwitch sets through .*.
    bool TransmissionChoices::*choice;
};

// Each switch can only set its field to true; none clears one, and giving a switch twice changes
// nothing.
constexpr TransmitSwitch transmitSwitches[] = {
    {"--home-page", &TransmissionChoices::sendHomePage},
    {"--categories", &TransmissionChoices::sendCategories},
    {"--items", &TransmissionChoices::sendItems},
    {"--support-files", &TransmissionChoices::sendSupportFiles},
    {"--item-images", &TransmissionChoices::sendItemImages},
    {"--thumbs", &TransmissionChoices::sendThumbs},
    {"--sounds", &TransmissionChoices::sendSounds},
    {"--get-orders", &TransmissionChoices::getNewOrders},
    {"--changed-only", &TransmissionChoices::changedOnly},
};

// Matches names exactly; false for any other argument, so the parser moves on to its later
// branches.
bool transmitSwitch(const QString& arg, TransmissionChoices& choices)
{
    for (const TransmitSwitch& s : transmitSwitches) {
        if (arg == QLatin1String(s.name)) {
            choices.*s.choice = true;
            return true;
        }
    }
    return false;
}

// Maps the four item command words to their actions, and anything else to nullopt.
std::optional<CommandLine::Action> itemsCommandName(const QString& arg)
{
    if (arg == QLatin1String("import"))
        return CommandLine::Action::Import;
    if (arg == QLatin1String("export"))
        return CommandLine::Action::Export;
    if (arg == QLatin1String("snapshots"))
        return CommandLine::Action::Snapshots;
    if (arg == QLatin1String("restore"))
        return CommandLine::Action::Restore;
    return std::nullopt;
}

// The options of import, export, snapshots and restore, and their one file argument. False when arg is none of
// them (--catalog and the common options are taken elsewhere).
bool itemsOption(const QStringList& args, qsizetype& i, CommandLine::Action command, CommandLine& cl, QString* error)
{
    using Action = CommandLine::Action;
    const QString& arg = args[i];
    QString value;
    // --catalog is handed back to the caller's generic branch, which also consumes its value.
    if (arg == QLatin1String("--catalog") || arg.startsWith(QLatin1String("--catalog=")))
        return false;
    if (command == Action::Import) {
        // Import's plain switches, each a pointer to a bool member of CommandLine that is set to
        // true.
        const struct
        {
            const char* name;
            bool CommandLine::*flag;
        } switches[]
            = {{"--dry-run", &CommandLine::dryRun}, {"--create-categories", &CommandLine::createMissingCategories},
                {"--replace", &CommandLine::replace}, {"--fetch-images", &CommandLine::fetchImages}};
        for (const auto& s : switches)
            if (arg == QLatin1String(s.name)) {
                cl.*s.flag = true;
                return true;
            }
        if (optionValue(args, i, QStringLiteral("--images-from"), &cl.imagesFrom, error))
            return true;
    }
    if (command == Action::Export) {
        if (optionValue(args, i, QStringLiteral("--category"), &cl.category, error))
            return true;
        if (optionValue(args, i, QStringLiteral("-o"), &cl.output, error))
            return true;
        // The value is stored even when it is refused, because the caller stops at the error
        // either way.
        if (optionValue(args, i, QStringLiteral("--format"), &value, error)) {
            if (error->isEmpty() && value != QLatin1String("vendra") && value != QLatin1String("shopify")
                && value != QLatin1String("woocommerce"))
                *error = QStringLiteral("--format must be vendra, shopify or woocommerce");
            cl.format = value;
            return true;
        }
    }
    // A bare argument is the file only for import and restore. A second one sets an error naming
    // it, while cl.file keeps the latest. For export and snapshots a bare argument falls through
    // to the caller's unknown-option error.
    if ((command == Action::Import || command == Action::Restore) && !arg.startsWith(u'-')) {
        if (!cl.file.isEmpty())
            *error = QStringLiteral("one file only: ") + arg;
        cl.file = arg;
        return true;
    }
    return false;
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments)
{
    CommandLine cl;
    // Sets the error action and message, then returns a copy of cl, so each branch can end the
    // parse with `return usageError(...)`.
    auto usageError = [&](const QString& text) {
        cl.action = CommandLine::Action::UsageError;
        cl.error = text;
        return cl;
    };
    bool generate = false;
    bool thumbs = false;
    bool repair = false;
    bool transmit = false;
    bool check = false;
    std::optional<CommandLine::Action> itemsCommand; // import, export, snapshots, restore
    // True until a command word has been seen; after that, no other command word matches its own
    // branch. "generate thumbs" therefore ends with "unknown option: thumbs".
    const auto noCommandYet = [&] { return !generate && !thumbs && !repair && !transmit && !check && !itemsCommand; };
    // Kept apart from targetWww, whose default false would otherwise look the same as an explicit
    // "--target local".
    bool targetGiven = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        QString value;
        QString error;
        if (arg == QLatin1String("--version") || arg == QLatin1String("-v")) {
            // No return here: later arguments are still parsed, so a bad one still gives a usage
            // error. The checks after the loop are skipped because the action is no longer
            // RunWindow.
            cl.action = CommandLine::Action::Version;
        } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            cl.action = CommandLine::Action::Help;
            // Returns at once, so any arguments after --help go unchecked.
            return cl;
        } else if (optionValue(arguments, i, QStringLiteral("--home"), &value, &error)) {
            if (!error.isEmpty())
                return usageError(error);
            cl.home = value;
        } else if (arg == QLatin1String("generate") && noCommandYet()) {
            generate = true;
        } else if (arg == QLatin1String("thumbs") && noCommandYet()) {
            thumbs = true;
        } else if (arg == QLatin1String("repair") && noCommandYet()) {
            repair = true;
        } else if (arg == QLatin1String("transmit") && noCommandYet()) {
            transmit = true;
        } else if (arg == QLatin1String("check") && noCommandYet()) {
            check = true;
        } else if (noCommandYet() && itemsCommandName(arg)) {
            itemsCommand = itemsCommandName(arg);
        } else if (itemsCommand && itemsOption(arguments, i, *itemsCommand, cl, &error)) {
            if (!error.isEmpty())
                return usageError(error);
        } else if (!noCommandYet() && optionValue(arguments, i, QStringLiteral("--catalog"), &value, &error)) {
            if (!error.isEmpty())
                return usageError(error);
            cl.catalog = value;
        } else if ((generate || check) && optionValue(arguments, i, QStringLiteral("--target"), &value, &error)) {
            if (!error.isEmpty())
                return usageError(error);
            if (value != QLatin1String("local") && value != QLatin1String("www"))
                return usageError(QStringLiteral("--target must be local or www"));
            cl.targetWww = value == QLatin1String("www");
            targetGiven = true;
        } else if (generate && optionValue(arguments, i, QStringLiteral("--items-without-images"), &value, &error)) {
            if (!error.isEmpty())
                return usageError(error);
            if (value != QLatin1String("yes") && value != QLatin1String("no"))
                return usageError(QStringLiteral("--items-without-images must be yes or no"));
            cl.itemsWithoutImages = value == QLatin1String("yes");
        } else if (generate && arg == QLatin1String("--no-items")) {
            cl.createItems = false;
        } else if (generate && arg == QLatin1String("--no-categories")) {
            cl.createCategories = false;
        } else if (generate && arg == QLatin1String("--thumbs")) {
            cl.createThumbs = true;
        } else if (check && wordOption(arguments, i, QStringLiteral("--format"), {"text", "json"}, &value, &error)) {
            if (!error.isEmpty())
                return usageError(error);
            cl.jsonFormat = value == QLatin1String("json");
        } else if (transmit && optionValue(arguments, i, QStringLiteral("--user"), &value, &error)) {
            if (!error.isEmpty())
                return usageError(error);
            cl.user = value;
        } else if (transmit && optionValue(arguments, i, QStringLiteral("--password-file"), &value, &error)) {
            if (!error.isEmpty())
                return usageError(error);
            cl.passwordFile = value;
        } else if (transmit && optionValue(arguments, i, QStringLiteral("--files"), &value, &error)) {
            if (!error.isEmpty())
                return usageError(error);
            cl.transmission.files = value;
            // Giving files also switches on sending them.
            cl.transmission.sendSpecifiedFiles = true;
        } else if (transmit && optionValue(arguments, i, QStringLiteral("--ssh-key"), &value, &error)) {
            if (!error.isEmpty())
                return usageError(error);
            cl.sshKey = value;
        } else if (transmit && optionValue(arguments, i, QStringLiteral("--connections"), &value, &error)) {
            if (!error.isEmpty())
                return usageError(error);
            const std::optional<int> n = connectionsSetting(value);
            // A blank value is refused here whatever connectionsSetting returns for it; a value it
            // rejects is refused too.
            if (value.trimmed().isEmpty() || !n)
                return usageError(QStringLiteral("--connections must be a number from 1 to %1").arg(maxConnections));
            cl.connections = *n;
        } else if (transmit && arg == QLatin1String("--accept-new-host-key")) {
            cl.acceptNewHostKey = true;
        } else if (transmit && arg == QLatin1String("--send-anyway")) {
            cl.sendAnyway = true;
        } else if (transmit && arg == QLatin1String("--check")) {
            cl.checkSiteFirst = true;
        } else if (transmit && transmitSwitch(arg, cl.transmission)) {
        } else {
            // This also catches a stray word before any command and an option that belongs to a
            // command other than the chosen one.
            return usageError(QStringLiteral("unknown option: ") + arg);
        }
    }
    // Each check below runs only while the action is still RunWindow, so --version outranks a
    // command. At most one command flag can be set, so at most one block changes the action.
    if (generate && cl.action == CommandLine::Action::RunWindow) {
        // "generate --target www" with no --catalog stops here with "generate needs --catalog
        // FILE".
        if (cl.catalog.isEmpty())
            return usageError(QStringLiteral("generate needs --catalog FILE"));
        if (!targetGiven)
            return usageError(QStringLiteral("generate needs --target local|www"));
        cl.action = CommandLine::Action::Generate;
    }
    if (thumbs && cl.action == CommandLine::Action::RunWindow) {
        if (cl.catalog.isEmpty())
            return usageError(QStringLiteral("thumbs needs --catalog FILE"));
        cl.action = CommandLine::Action::Thumbs;
    }
    if (repair && cl.action == CommandLine::Action::RunWindow) {
        if (cl.catalog.isEmpty())
            return usageError(QStringLiteral("repair needs --catalog FILE"));
        cl.action = CommandLine::Action::Repair;
    }
    if (check && cl.action == CommandLine::Action::RunWindow) {
        if (cl.catalog.isEmpty())
            return usageError(QStringLiteral("check needs --catalog FILE"));
        if (!targetGiven)
            return usageError(QStringLiteral("check needs --target local|www"));
        cl.action = CommandLine::Action::Check;
    }
    if (transmit && cl.action == CommandLine::Action::RunWindow) {
        if (cl.catalog.isEmpty())
            return usageError(QStringLiteral("transmit needs --catalog FILE"));
        // The password is not taken here; only the log-on ID is required.
        if (cl.user.isEmpty())
            return usageError(QStringLiteral("transmit needs --user ID"));
        cl.action = CommandLine::Action::Transmit;
    }
    if (itemsCommand && cl.action == CommandLine::Action::RunWindow) {
        // For the message, the command's name is the first argument that is exactly one of the
        // four words.
        const QString name = arguments.value(
            arguments.indexOf(QRegularExpression(QStringLiteral("^(import|export|snapshots|restore)$"))));
        if (cl.catalog.isEmpty())
            return usageError(name + QStringLiteral(" needs --catalog FILE"));
        // Import and restore need their file argument; export and snapshots take none.
        if (*itemsCommand == CommandLine::Action::Import && cl.file.isEmpty())
            return usageError(QStringLiteral("import needs the file of items to read"));
        if (*itemsCommand == CommandLine::Action::Restore && cl.file.isEmpty())
            return usageError(QStringLiteral("restore needs the snapshot to put back"));
        cl.action = *itemsCommand;
    }
    return cl;
}

// Describes the same commands, options and exit statuses that the parser and the commands use, so
// a change to one needs the same change in the other.
QString usageText()
{
    return QStringLiteral(
        "Usage: vendra [--home DIR]\n"
        "       vendra [--home DIR] generate --catalog FILE --target local|www\n"
        "              [--items-without-images yes|no] [--no-items] [--no-categories] [--thumbs]\n"
        "       vendra [--home DIR] thumbs --catalog FILE\n"
        "       vendra [--home DIR] repair --catalog FILE\n"
        "       vendra [--home DIR] transmit --catalog FILE --user ID [--home-page] [--categories] [--items]\n"
        "              [--support-files] [--item-images] [--thumbs] [--sounds] [--files PATH-OR-PATTERN]\n"
        "              [--get-orders] [--changed-only] [--send-anyway] [--check] [--password-file FILE]\n"
        "              [--ssh-key FILE] [--accept-new-host-key] [--connections N]\n"
        "       vendra [--home DIR] check --catalog FILE --target local|www [--format text|json]\n"
        "       vendra [--home DIR] import --catalog FILE [--dry-run] [--replace] [--create-categories]\n"
        "              [--images-from DIR] [--fetch-images] ITEMS.csv\n"
        "       vendra [--home DIR] export --catalog FILE [--category NAME] [--format vendra|shopify|woocommerce]\n"
        "              [-o OUT.csv]\n"
        "       vendra [--home DIR] snapshots --catalog FILE\n"
        "       vendra [--home DIR] restore --catalog FILE SNAPSHOT\n"
        "       vendra --version | --help\n"
        "\n"
        "Keeps a shop's catalogue, builds its web site and sends it to the web host.\n"
        "\n"
        "Options:\n"
        "  --home DIR    program directory (default: $VENDRA_HOME, else the per-user data folder);\n"
        "                an empty or missing folder is set up from the shipped data\n"
        "  --version     print the version and exit\n"
        "  --help        print this help and exit\n"
        "\n"
        "generate: builds the catalogue's web site without a window, as \"Generate Catalog\" does.\n"
        "  --catalog FILE               the catalog file (a relative name is taken in the program directory)\n"
        "  --target local|www           pages for local viewing or for the web host\n"
        "  --items-without-images yes|no  whether items whose picture is missing get pages (default yes)\n"
        "  --no-items, --no-categories  leave out the item pages or the category pages\n"
        "  --thumbs                     make the thumbnails first\n"
        "Exit status: 0 site created, 1 stopped or refused, 2 usage error or a catalog file that cannot be opened.\n"
        "\n"
        "thumbs: makes the thumbnails of the item pictures without a window, as \"Create Thumb Nails\" does; a\n"
        "thumbnail newer than its picture and of the right size is kept.\n"
        "  --catalog FILE               the catalog file (a relative name is taken in the program directory)\n"
        "Exit status: 0 the run ended, 1 refused (invalid paths) or a thumbnail could not be written, 2 usage error\n"
        "or a catalog file that cannot be opened.\n"
        "\n"
        "repair: rebuilds a damaged catalog file, as \"Repair Catalog File\" does, without a window or a question.\n"
        "  --catalog FILE               the catalog file (a relative name is taken in the program directory);\n"
        "                               the damaged original is kept beside it as FILE.bak\n"
        "Exit status: 0 repaired, 1 not repaired, 2 usage error.\n"
        "\n"
        "transmit: logs in to the catalogue's FTP URL and sends to its FTP DIR, as \"Catalog Transmissions\" does.\n"
        "An FTP URL sftp://HOST[:PORT] sends over SSH, checking the host's key against known_hosts in the\n"
        "program directory.\n"
        "  --catalog FILE        the catalog file (a relative name is taken in the program directory)\n"
        "  --user ID             the log-on ID; the password is asked for on the terminal (not shown), or,\n"
        "                        without a terminal, read from the environment variable VENDRA_FTP_PASSWORD\n"
        "  --password-file FILE  read the password from the first line of FILE instead, which only its owner\n"
        "                        may be able to read (as from cron)\n"
        "  --ssh-key FILE        SFTP: log in with this private key instead of the password (its passphrase, if\n"
        "                        it has one, is taken as the password is); default: the Paths page's SSH key\n"
        "  --accept-new-host-key SFTP: trust a host met for the first time and add its key to known_hosts;\n"
        "                        without it such a host is refused. A changed key is always refused\n"
        "  --connections N       send over up to N connections at once (1 to 16; default: the Paths page's\n"
        "                        setting, else 4)\n"
        "  --home-page, --categories, --items, --support-files, --item-images, --thumbs, --sounds\n"
        "                        the groups of files to send, always in that order\n"
        "  --files PATH-OR-PATTERN  send these files first (the last part may hold * and ?)\n"
        "  --get-orders          then fetch the new order files into the program directory\n"
        "  --changed-only        pass over files whose size and content the host was last sent\n"
        "  --send-anyway         send pages for the WWW that are missing or older than the catalogue; without\n"
        "                        it the command refuses them, as the window asks about them\n"
        "  --check               check the site for the WWW first (as `vendra check --target www` does) and send\n"
        "                        nothing when it has missing or empty files or pages no link reaches\n"
        "The server's replies are printed as lines beginning \"reply: \".\n"
        "Exit status: 0 sent (or orders fetched), 1 any failure, 2 usage error.\n"
        "\n"
        "check: walks the catalogue's generated site from its start page as a browser would, and lists missing or\n"
        "empty files, pages no link reaches, categories and items outside the tree, empty categories, items without\n"
        "a price, with a price of 0 or below, above their retail price or without a picture, and for the WWW, paths\n"
        "that are no web addresses and file:// links. Links to other hosts are listed, never fetched.\n"
        "  --catalog FILE               the catalog file (a relative name is taken in the program directory)\n"
        "  --target local|www           the site generated for local viewing or for the web host\n"
        "  --format text|json           the report on standard output (default text)\n"
        "Exit status: 0 no problems, 1 problems found or refused, 2 usage error or a catalog file that cannot be\n"
        "opened.\n"
        "\n"
        "import: reads items from a CSV file (VENDRA's own columns, a hosted shop's or the WordPress shop's\n"
        "product export) through the item editor's checks, all rows or none; a snapshot is kept first.\n"
        "  --dry-run             check every row and report what would change; nothing is written\n"
        "  --replace             rows whose item number is stored replace that item (else they are refused)\n"
        "  --create-categories   create missing categories (a path \"A > B\" creates A, then B under it)\n"
        "  --images-from DIR     copy pictures named in the file from DIR into the image folder\n"
        "  --fetch-images        download pictures given as http(s) addresses\n"
        "The report goes to standard output. Exit status: 0 imported (or a dry run without refusals), 1 refused\n"
        "rows or a failure (nothing imported), 2 usage error.\n"
        "\n"
        "export: writes the catalogue's items as CSV (standard output unless -o is given).\n"
        "  --category NAME       only this category and the categories below it\n"
        "  --format F            vendra (every field, reads back unchanged), shopify or woocommerce\n"
        "Exit status: 0 written, 1 failure, 2 usage error.\n"
        "\n"
        "snapshots: lists the catalogue's snapshots (taken before imports, repairs, deletes and each day's first\n"
        "change) with date, reason and counts. restore: puts one back; the current file becomes a snapshot first.\n"
        "Exit status: 0 done, 1 failure, 2 usage error.\n"
        "\n"
        "Messages go to standard error, one line each; status texts begin with \"status: \".\n");
}
