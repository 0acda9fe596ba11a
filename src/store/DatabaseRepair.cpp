#include "store/DatabaseRepair.h"

#include "store/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

constexpr int toolTimeoutMs = 120000;

struct ToolRun
{
    bool ok = false;
    QByteArray output;
    QString error;
};

// Runs SQLite's shell on one database file with the given dot-command (or the SQL text fed to it), without a
// shell and without the user's ~/.sqliterc.
ToolRun runSqlite(
    const QString& program, const QString& databaseFile, const QString& command, const QByteArray& input = {})
{
    // Safe mode: the shell refuses its commands that run programs or touch other files, should any reach it.
    QStringList arguments {QStringLiteral("-batch"), QStringLiteral("-safe"), QStringLiteral("-init"),
        QProcess::nullDevice(), databaseFile};
    if (!command.isEmpty())
        arguments << command;
    QProcess process;
    process.start(program, arguments);
    ToolRun run;
    if (!process.waitForStarted(toolTimeoutMs)) {
        run.error = QStringLiteral("The repair tool sqlite3 could not be started: ") + process.errorString();
        return run;
    }
    if (!input.isEmpty())
        process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(toolTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        run.error = QStringLiteral("The repair tool sqlite3 did not finish in time.");
        return run;
    }
    run.output = process.readAllStandardOutput();
    run.error = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    run.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!run.ok && run.error.isEmpty())
        run.error = QStringLiteral("The repair tool sqlite3 failed on ") + databaseFile;
    return run;
}

bool rebuildsTables(const QByteArray& sql)
{
    return sql.contains("CREATE TABLE");
}

// The SQL that rebuilds every readable row. ".recover" reads the file page by page; a library built without the
// page table it needs makes it fail, and ".dump" then reads each table from both ends up to the damage. Row ids
// are kept, since the stored order is row id order.
ToolRun salvageSql(const QString& sqlite, const QString& damaged)
{
    ToolRun recovered = runSqlite(sqlite, damaged, QStringLiteral(".recover"));
    if (recovered.ok && rebuildsTables(recovered.output))
        return recovered;

    ToolRun dumped = runSqlite(sqlite, damaged, QStringLiteral(".dump --preserve-rowids"));
    if (!dumped.ok || !rebuildsTables(dumped.output)) {
        dumped.ok = false;
        if (dumped.error.isEmpty())
            dumped.error = recovered.error;
        return dumped;
    }
    // A dump that met damage ends by throwing its rows away; the rows it did read are what is wanted here.
    const QByteArray rollback = "ROLLBACK; -- due to errors\n";
    if (dumped.output.endsWith(rollback))
        dumped.output.replace(dumped.output.size() - rollback.size(), rollback.size(), "COMMIT;\n");
    return dumped;
}

QString freeBackupName(const QString& file)
{
    QString candidate = file + QStringLiteral(".bak");
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = file + QStringLiteral(".bak%1").arg(n);
    return candidate;
}

// Empty when the rebuilt copy is sound and holds the tables of the original's kind; otherwise why not, in terms of
// the file the user chose.
QString verify(const QString& rebuilt, const QString& original, const QStringList& requiredTables)
{
    const QString unchanged = QStringLiteral(" The file was left as it was.");
    try {
        std::unique_ptr<Database> db = Database::open(rebuilt);
        for (const QString& table : requiredTables) {
            if (!db->hasTable(table))
                return QStringLiteral("'%1' is not a catalog file: it has no table '%2'.").arg(original, table)
                    + unchanged;
        }
        if (!db->integrityOk())
            return QStringLiteral("The repaired copy of '%1' failed the integrity check.").arg(original) + unchanged;
    } catch (const DatabaseError& error) {
        return error.text() + unchanged;
    }
    return {};
}

// SQLite's journal files belong to the file they were written for and must not attach to its replacement.
void moveSidecars(const QString& from, const QString& to)
{
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const QString sidecar = from + QLatin1String(suffix);
        if (QFileInfo::exists(sidecar))
            QFile::rename(sidecar, to + QLatin1String(suffix));
    }
}

void removeSidecars(const QString& file)
{
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(file + QLatin1String(suffix));
}

RepairResult repairFile(
    const QString& path, const QStringList& requiredTables, const std::function<void()>& beforeReplace)
{
    RepairResult result;
    const QFileInfo info(path);
    if (!info.isFile()) {
        result.error = QStringLiteral("Could not find file '%1'.").arg(path);
        return result;
    }
    // A catalog file reached through a link is repaired where it lies; the link stays as it is.
    const QString damaged = info.canonicalFilePath();
    const QString sqlite = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (sqlite.isEmpty()) {
        result.error = QStringLiteral("The repair tool sqlite3 is not installed.");
        return result;
    }

    const ToolRun salvage = salvageSql(sqlite, damaged);
    if (!salvage.ok) {
        result.error = salvage.error;
        return result;
    }
    // The salvaged text is fed back to the shell, which obeys a line that begins with a dot where a statement
    // starts. A catalogue holds no such line; a file that makes its dump print one was made to run something.
    if (holdsShellCommand(salvage.output)) {
        result.error = QStringLiteral("'%1' was not repaired: its table definitions hold a command line for the "
                                      "repair tool, which could run a program. The file was left as it was.")
                           .arg(path);
        return result;
    }

    QTemporaryFile repaired(damaged + QStringLiteral(".repair-XXXXXX"));
    if (!repaired.open()) {
        result.error = repaired.errorString();
        return result;
    }
    repaired.close();
    repaired.setPermissions(info.permissions());
    // What the shell leaves beside a copy that is not used goes with it.
    struct SidecarsRemoved
    {
        const QString file;
        const QTemporaryFile& copy;
        ~SidecarsRemoved()
        {
            if (copy.autoRemove())
                removeSidecars(file);
        }
    } sidecars {repaired.fileName(), repaired};
    const ToolRun rebuild = runSqlite(sqlite, repaired.fileName(), QString(), salvage.output);
    if (!rebuild.ok) {
        result.error = rebuild.error;
        return result;
    }
    if (const QString problem = verify(repaired.fileName(), damaged, requiredTables); !problem.isEmpty()) {
        result.error = problem;
        return result;
    }

    if (beforeReplace)
        beforeReplace();
    const QString backup = freeBackupName(damaged);
    if (!QFile::rename(damaged, backup)) {
        result.error = QStringLiteral("Cannot keep the original file as ") + backup;
        return result;
    }
    moveSidecars(damaged, backup);
    if (!repaired.rename(damaged)) {
        result.error = repaired.errorString();
        QFile::rename(backup, damaged);
        return result;
    }
    repaired.setAutoRemove(false);
    result.repaired = true;
    result.backupPath = backup;
    return result;
}

} // namespace

namespace {

bool isShellSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

// The shell also ends a statement at a line that holds only "/" or "go" (in any case), blanks and a comment
// aside. The position of that line's end when the line at `at` is one, else -1.
qsizetype terminatorLineEnd(const QByteArray& sql, qsizetype at)
{
    qsizetype j = at;
    while (j < sql.size() && isShellSpace(sql[j]))
        ++j;
    if (j < sql.size() && sql[j] == '/')
        j += 1;
    else if (j + 1 < sql.size() && (sql[j] == 'g' || sql[j] == 'G') && (sql[j + 1] == 'o' || sql[j + 1] == 'O'))
        j += 2;
    else
        return -1;
    while (j < sql.size() && isShellSpace(sql[j]))
        ++j;
    // A comment after it still leaves the line a terminator; taking any comment for one errs on the safe side.
    if (j == sql.size() || sql[j] == '\n' || sql.mid(j, 2) == "--" || sql.mid(j, 2) == "/*") {
        const qsizetype end = sql.indexOf('\n', j);
        return end < 0 ? sql.size() : end;
    }
    return -1;
}

} // namespace

bool holdsShellCommand(const QByteArray& sql)
{
    enum class In { Statement, Text, QuotedName, BracketName, BacktickName, LineComment, BlockComment };
    In in = In::Statement;
    bool statementBegun = false; // anything but blanks and comments since the last ";"
    bool lineStart = true;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        const char next = i + 1 < sql.size() ? sql[i + 1] : '\0';
        if (lineStart && in == In::Statement && statementBegun) {
            const qsizetype end = terminatorLineEnd(sql, i);
            if (end >= 0) {
                statementBegun = false;
                i = end; // the line break, so that the next line starts a statement
                lineStart = true;
                continue;
            }
        }
        if (lineStart && in == In::Statement && !statementBegun) {
            // Blanks before the dot are not needed by the shell; counting them errs on the safe side.
            qsizetype j = i;
            while (j < sql.size() && (sql[j] == ' ' || sql[j] == '\t'))
                ++j;
            if (j < sql.size() && sql[j] == '.')
                return true;
        }
        lineStart = c == '\n';
        switch (in) {
        case In::Statement:
            if (c == ';') {
                statementBegun = false;
            } else if (c == '-' && next == '-') {
                in = In::LineComment;
                ++i;
            } else if (c == '/' && next == '*') {
                in = In::BlockComment;
                ++i;
            } else if (c == '\'' || c == '"' || c == '[' || c == '`') {
                in = c == '\'' ? In::Text : c == '"' ? In::QuotedName : c == '[' ? In::BracketName : In::BacktickName;
                statementBegun = true;
            } else if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
                statementBegun = true;
            }
            break;
        case In::Text:
        case In::QuotedName:
        case In::BacktickName: {
            const char quote = in == In::Text ? '\'' : in == In::QuotedName ? '"' : '`';
            if (c == quote) {
                if (next == quote)
                    ++i; // a doubled quote stands for one
                else
                    in = In::Statement;
            }
            break;
        }
        case In::BracketName:
            if (c == ']')
                in = In::Statement;
            break;
        case In::LineComment:
            if (c == '\n')
                in = In::Statement;
            break;
        case In::BlockComment:
            if (c == '*' && next == '/') {
                in = In::Statement;
                ++i;
            }
            break;
        }
    }
    return false;
}

RepairResult repairDatabaseFile(
    const QString& path, const QStringList& requiredTables, const std::function<void()>& beforeReplace)
{
    return repairFile(path, requiredTables, beforeReplace);
}
