/*
 * Checks names and folder paths before the program joins them or writes them to one-value-per-line
 * data files.
 */
#include "text/FileNames.h"

#include <QFile>

bool isPlainFileName(const QString& name)
{
    // Any ".." is rejected, so "a..b" fails as well as a parent reference.
    if (name.isEmpty() || name.startsWith(u'.') || name.contains(QLatin1String("..")))
        return false;
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c == pathSeparator || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    // The limit counts bytes of QFile::encodeName, so a character that needs several bytes counts
    // several times.
    return QFile::encodeName(name).size() <= maxFileNameBytes;
}

QString startFileNameProblem(const QString& name)
{
    return QStringLiteral("The Start File Name \"%1\" cannot be used: it must be a plain file name such as "
                          "index.htm, without folders, \"..\", a leading dot or control characters, and at most %2 "
                          "characters long.")
        .arg(name)
        .arg(maxFileNameBytes);
}

QString withFinalSeparator(const QString& folder, QChar separator)
{
    // An empty folder stays empty rather than becoming a lone separator, which would name the
    // root.
    if (folder.isEmpty() || folder.endsWith(separator))
        return folder;
    return folder + separator;
}

bool hasLineBreak(const QString& text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

QString onOneLine(const QString& text)
{
    QString line = text;
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    return line;
}
