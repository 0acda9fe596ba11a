/*
 * Turns the argument list into a CommandLine without running anything. One pass reads the
 * arguments in order: at most one of generate, thumbs or repair is accepted, and --catalog,
 * --target and the generate flags are only recognised after their command word. A second step
 * checks each command's required options and sets its action, unless --version already set one.
 * Any word that no branch accepts ends the parse with a usage error.
 */
#include "app/CommandLine.h"

namespace {

// Takes the value of an option given as "--name VALUE" or "--name=VALUE"; false when arg is another option.
bool optionValue(const QStringList& args, qsizetype& i, const QString& name, QString* value, QString* error)
{
    const QString& arg = args[i];
    if (arg == name) {
        // A following empty string counts as a missing value; returning true with error set makes
        // the caller stop with a usage error instead of trying other option names.
        if (i + 1 >= args.size() || args[i + 1].isEmpty()) {
            *error = name + QStringLiteral(" needs a value");
            return true;
        }
        *value = args[++i];
        return true;
    }
    // Example: with name --home, "--home=/tmp/v" gives /tmp/v and "--home=" gives an empty value
    // and an error; "--homes" does not match, because '=' must follow the name.
    if (arg.startsWith(name + u'=')) {
        *value = arg.mid(name.size() + 1);
        if (value->isEmpty())
            *error = name + QStringLiteral(" needs a value");
        return true;
    }
    // Not this option: i and value are left untouched, so the caller can try the next name.
    return false;
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments)
{
    CommandLine cl;
    // Returns a copy of cl marked as a usage error, so each failing branch can end the parse in
    // one return.
    auto usageError = [&](const QString& text) {
        cl.action = CommandLine::Action::UsageError;
        cl.error = text;
        return cl;
    };
    bool generate = false;
    bool thumbs = false;
    bool repair = false;
    // True until a command word has been read; it keeps a second command word from being accepted,
    // so that word falls through to "unknown option".
    const auto noCommandYet = [&] { return !generate && !thumbs && !repair; };
    bool targetGiven = false;
    // i is a reference in optionValue, which advances it past a separate value, so the loop never
    // reads a value as an argument.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        QString value;
        QString error;
        // Does not return: later arguments are still checked, and a command word after it is
        // parsed, but the second step then keeps the action Version.
        if (arg == QLatin1String("--version") || arg == QLatin1String("-v")) {
            cl.action = CommandLine::Action::Version;
        } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            // Returns at once, so nothing after --help is checked, not even unknown options.
            cl.action = CommandLine::Action::Help;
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
        } else if (!noCommandYet() && optionValue(arguments, i, QStringLiteral("--catalog"), &value, &error)) {
            if (!error.isEmpty())
                return usageError(error);
            cl.catalog = value;
        } else if (generate && optionValue(arguments, i, QStringLiteral("--target"), &value, &error)) {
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
        } else {
            return usageError(QStringLiteral("unknown option: ") + arg);
        }
    }
    // The action is still RunWindow only if neither --version nor a usage error set it; example:
    // "generate --catalog shop.mdb" with no --target is refused here.
    if (generate && cl.action == CommandLine::Action::RunWindow) {
        if (cl.catalog.isEmpty())
            return usageError(QStringLiteral("generate needs --catalog FILE"));
        if (!targetGiven)
            return usageError(QStringLiteral("generate needs --target local|www"));
        cl.action = CommandLine::Action::Generate;
    }
    // thumbs needs only a catalogue.
    if (thumbs && cl.action == CommandLine::Action::RunWindow) {
        if (cl.catalog.isEmpty())
            return usageError(QStringLiteral("thumbs needs --catalog FILE"));
        cl.action = CommandLine::Action::Thumbs;
    }
    // repair needs only a catalogue.
    if (repair && cl.action == CommandLine::Action::RunWindow) {
        if (cl.catalog.isEmpty())
            return usageError(QStringLiteral("repair needs --catalog FILE"));
        cl.action = CommandLine::Action::Repair;
    }
    return cl;
}

// The help printed for --help; its options have to be kept in step with what parseCommandLine
// accepts.
QString usageText()
{
    return QStringLiteral(
        "Usage: vendra [--home DIR]\n"
        "       vendra [--home DIR] generate --catalog FILE --target local|www\n"
        "              [--items-without-images yes|no] [--no-items] [--no-categories] [--thumbs]\n"
        "       vendra [--home DIR] thumbs --catalog FILE\n"
        "       vendra [--home DIR] repair --catalog FILE\n"
        "       vendra --version | --help\n"
        "\n"
        "Keeps a shop's catalogue and builds its web site.\n"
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
        "Exit status: 0 the run ended, 1 refused (invalid paths), 2 usage error or a catalog file that cannot be\n"
        "opened.\n"
        "\n"
        "repair: rebuilds a damaged catalog file, as \"Repair Catalog File\" does, without a window or a question.\n"
        "  --catalog FILE               the catalog file (a relative name is taken in the program directory);\n"
        "                               the damaged original is kept beside it as FILE.bak\n"
        "Exit status: 0 repaired, 1 not repaired, 2 usage error.\n"
        "\n"
        "Messages go to standard error, one line each; status texts begin with \"status: \".\n");
}
