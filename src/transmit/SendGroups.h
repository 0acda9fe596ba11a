#pragma once

#include "transmit/TransmissionChoices.h"

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

struct CatalogPaths;

// One group of files a run sends: from which local folder, which names, into which remote folder.
struct SendGroup
{
    int number = 0; // 0 to 7, the order of sending
    QString folder; // local folder, no trailing separator needed
    QStringList patterns; // taken in turn, each listed when it starts
    QString remoteFolder; // relative to the FTP DIR; empty for the FTP DIR itself
    QString doneText; // the status text when the group has sent its files
};

// The groups the choices ask for, in the order they are sent. Group 0 (the FILE(S) text) is sent whenever the text
// is set, ticked or not.
QList<SendGroup> plannedGroups(
    const CatalogPaths& paths, const TransmissionChoices& choices, const QString& startFile = {});

// The patterns of the home page group: every page a run writes at the site's level (the home pages, the frames
// "goto.htm" and "toolbar.htm", "coinfo.htm", "search.htm", the index pages), and the start file, whatever its name.
QStringList homePagePatterns(const QString& startFile);

// The patterns of group 1 whose failure ends the run at once, with no retry and no message.
bool isSingleShotPattern(int group, const QString& pattern);

// The "Image URL:" setting as a remote folder: "/" between parts, no leading or trailing "/", so that images
// always land below the FTP DIR.
QString remoteImageFolder(const QString& imagePath);

// The remote name of a file of a group: its folder, "/", the file name.
QString remoteName(const SendGroup& group, const QString& fileName);

// A wildcard pattern ("*", "?") matched against whole file names without regard to case; "*.*" matches every
// name, with or without a dot, as it did where these patterns come from.
class NamePattern
{
public:
    explicit NamePattern(const QString& pattern);
    bool matches(const QString& name) const;

private:
    bool m_all;
    QRegularExpression m_re;
};

// The files of folder that match pattern, in name order, hidden files left out, regular files only: a link is
// listed only when it leads to a file in the same folder. Empty when the folder does not exist or cannot be listed.
QStringList listGroupFiles(const QString& folder, const QString& pattern);

// The files a group sends for one of its patterns: those of listGroupFiles that are of the group's kind (the
// picture groups send pictures, and the image folder the sounds the pages play too). The thumbnails' folder is
// not sent when it is a link that leads out of the image folder.
QStringList listGroupFiles(const SendGroup& group, const QString& pattern);
