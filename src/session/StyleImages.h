#pragma once

#include <QString>
#include <QStringList>

class Interaction;

// The pictures a style sheet names, found by their extension, waiting to be copied from the program's style image
// folder into a catalogue's local image folder.
class StyleImageList
{
public:
    static constexpr qsizetype maxNames = 500;

    const QStringList& names() const { return m_names; }
    bool isEmpty() const { return m_names.isEmpty(); }
    void clear() { m_names.clear(); }
    // A background image of a scheme is copied on its own.
    void setOnly(const QString& name) { m_names = QStringList {name}; }

    // Replaces the list with the names the style sheet at path mentions, upper-cased. A file that cannot be read,
    // or more names than the list holds, is reported; the names found until then stay.
    void collectStyleSheetImages(const QString& path, Interaction& ui);

    // Copies every listed name from <programDir>styles/images/ to localImageFolder + name, replacing a file of that
    // name; each one that cannot be copied is reported and the next one tried.
    void copyStyleImages(const QString& programDir, const QString& localImageFolder, Interaction& ui) const;

private:
    QStringList m_names;
};

// The folder the shipped style sheets take their pictures from.
QString styleImageFolder(const QString& programDir);
