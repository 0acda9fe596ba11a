/*
 * Start-up steps shared by both executables: printing messages, finding the executable's folder,
 * and setting up the program directory before the real work begins.
 */
#include "app/ProgramStart.h"

#include "session/AppState.h"
#include "session/ProgramDirectory.h"

#include <QFileInfo>

void printTo(FILE* stream, const QString& text)
{
    // Converted to the local 8-bit encoding so the terminal shows it in its own encoding.
    std::fputs(text.toLocal8Bit().constData(), stream);
}

QString executableDir(const char* argv0)
{
    // QCoreApplication is not up yet when the options are read, so find ourselves through /proc.
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    // /proc/self/exe only exists on Linux; elsewhere argv0 is used, which may be relative to the
    // current folder.
    if (self.exists())
        return QFileInfo(self.symLinkTarget()).absolutePath();
    return QFileInfo(QString::fromLocal8Bit(argv0)).absolutePath();
}

bool prepareProgramDir(AppState& state, const QString& homeOption, const QString& binDir)
{
    state.programDir = resolveProgramDir(homeOption);
    QString error;
    if (!seedProgramDir(state.programDir, findShippedData(binDir), &error)) {
        // The reason goes to standard error on one line, after the program's name.
        printTo(stderr, QStringLiteral("vendra: ") + error + QStringLiteral("\n"));
        return false;
    }
    return true;
}
