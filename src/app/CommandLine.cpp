#include "app/CommandLine.h"

CommandLine parseCommandLine(const QStringList& arguments)
{
    CommandLine cl;
    auto usageError = [&](const QString& text) {
        cl.action = CommandLine::Action::UsageError;
        cl.error = text;
        return cl;
    };
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        if (arg == QLatin1String("--version") || arg == QLatin1String("-v")) {
            cl.action = CommandLine::Action::Version;
        } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            cl.action = CommandLine::Action::Help;
            return cl;
        } else if (arg == QLatin1String("--home")) {
            if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty())
                return usageError(QStringLiteral("--home needs a folder"));
            cl.home = arguments[++i];
        } else if (arg.startsWith(QLatin1String("--home="))) {
            cl.home = arg.mid(7);
            if (cl.home.isEmpty())
                return usageError(QStringLiteral("--home needs a folder"));
        } else {
            return usageError(QStringLiteral("unknown option: ") + arg);
        }
    }
    return cl;
}

QString usageText()
{
    return QStringLiteral(
        "Usage: vendra [--home DIR]\n"
        "       vendra --version | --help\n"
        "\n"
        "Keeps a shop's catalogue and builds its web site.\n"
        "\n"
        "Options:\n"
        "  --home DIR    program directory (default: $VENDRA_HOME, else the per-user data folder);\n"
        "                an empty or missing folder is set up from the shipped data\n"
        "  --version     print the version and exit\n"
        "  --help        print this help and exit\n");
}
