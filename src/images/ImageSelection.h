#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

class Interaction;

inline const QString noImageSelectedMessage = QStringLiteral("No Image Selected!");
inline const QString notJpgOrGifMessage = QStringLiteral("Must be a .JPG or .GIF Image!");
inline const QString copyToImageDirQuestion
    = QStringLiteral("Use of this image requires copying to image dir, Proceed with Copy ?");

// The rules of the "SELECT IMAGE" dialog: the folder it lists, the chosen file and its preview, and the three ways
// out. The dialog is created once, so this state lives on between openings; each opening resets only what its
// activation sets. Folders are browsed from the local image folder up and down the tree, as this platform has no
// drives.
class ImageSelection
{
public:
    // One line of the folder tree: the folders from the root down to the listed one, then the listed folder's
    // own sub-folders one level deeper.
    struct FolderEntry
    {
        QString name;
        QString path;
        int depth = 0;
        bool listed = false; // the folder whose files are listed
    };

    // Opening the dialog for the caller's current image name (activation steps): the chosen file is forgotten;
    // with a current name the local image folder is listed and a file of that name (without regard to case) is
    // chosen as a click would; the preview is cleared. Without a current name the last folder stays listed (at
    // the first opening, the local image folder).
    void activate(const QString& currentName, const QString& localImageFolder, const QString& programDir);

    // Choosing a folder in the tree (or typing one) lists its files. False when it is not a folder.
    bool openFolder(const QString& path);
    // Clicking a file of the list chooses it and shows it in the preview.
    void clickFile(int index);

    // "USE THIS IMAGE": true when the dialog closes with answer(); otherwise the user was told why it stays.
    bool useThisImage(Interaction& ui);
    // "NO IMAGE": the empty name.
    void noImage() { m_answer.clear(); }
    // "CANCEL" or the close box: the name the dialog was opened with.
    void cancel() { m_answer = m_currentName; }
    const QString& answer() const { return m_answer; }

    // The preview is decoded no larger than this (keeping its proportions).
    QSize previewBound {512, 512};

    const QString& folder() const { return m_folder; }
    const QStringList& files() const { return m_files; }
    int selectedFile() const { return m_selected; }
    QList<FolderEntry> folderEntries() const;
    const QString& chosenPath() const { return m_chosenPath; }
    const QImage& preview() const { return m_preview; }

private:
    void listFiles();

    QString m_currentName;
    QString m_localImageFolder;
    QString m_programDir;
    QString m_folder; // listed folder, without a final separator (except the root)
    QStringList m_files;
    QStringList m_subfolders;
    int m_selected = -1;
    QString m_chosenPath;
    QImage m_preview;
    QString m_answer;
};
