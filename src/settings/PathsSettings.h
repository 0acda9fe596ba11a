#pragma once

#include "session/AppState.h"
#include "session/ConnectionsSetting.h"

#include <QString>
#include <array>

class Interaction;

// One of the boxes of the "Paths" page. The boxes' texts are AppState::paths, which the rest of the program
// reads as the catalogue's current paths.
struct PathBox
{
    const char* tag;
    const char* label;
    const char* field;
    QString CatalogPaths::*member;
    bool local; // in the "LOCAL CATALOG CREATION" group
};

inline const std::array<PathBox, 10> pathBoxes {{
    {"WWW HTML Path", "HTML Path:", "WWW HTML path", &CatalogPaths::wwwHtmlPath, false},
    {"Image Url", "Image URL:", "image path", &CatalogPaths::imageUrl, false},
    {"Cart Path", "Cart Path:", "cgirun path", &CatalogPaths::cartPath, false},
    {"Script Path", "Scripts Path:", "script path", &CatalogPaths::scriptPath, false},
    {"FTP Url", "FTP URL:", "FTP URL", &CatalogPaths::ftpUrl, false},
    {"FTP Dir", "FTP DIR:", "FTP DIR", &CatalogPaths::ftpDir, false},
    {"Local HTML Path", "HTML Path:", "Local HTML path", &CatalogPaths::localHtmlPath, true},
    {"Local Image Path", "Image Path:", "Local image path", &CatalogPaths::localImagePath, true},
    {"SSH Key", "SSH key:", "SSH key", &CatalogPaths::sshKey, false},
    {"Connections", "Connections:", "FTP connections", &CatalogPaths::connections, false},
}};

// The "Paths" page: loads the boxes from `company profile`, and its "UPDATE" saves them and decides whether the
// catalogue is ready.
class PathsSettings
{
public:
    void load(AppState& state, Interaction& ui);
    // Checks the boxes (the image URL against the WWW URL, each folder present or created with the user's yes) and
    // stores them only when all pass; a refusal names the box and the reason. Whether the paths were stored.
    bool update(AppState& state, Interaction& ui);
    // "Browse" beside a folder box: a folder chooser; the chosen folder goes into the box. Beside the SSH key's
    // box: a file chooser starting in the key's folder.
    void browse(AppState& state, Interaction& ui, int index);
    // The boxes that name folders on this computer, which have a "Browse" button.
    static bool isLocalFolderBox(int index) { return index == 0 || index == 6 || index == 7; }
    // The box that names a file on this computer (the SSH key), which has a "Browse" button too.
    static bool isLocalFileBox(int index) { return index == sshKeyBox; }
    static constexpr int sshKeyBox = 8;
    // The boxes differ from the stored paths (the boxes are shared: whoever typed into them, the row tells).
    static bool hasChanges(const AppState& state);

    static QString box(const AppState& state, int index) { return state.paths.*pathBoxes[index].member; }
    static void setBox(AppState& state, int index, const QString& text) { state.paths.*pathBoxes[index].member = text; }

private:
    void pathsInvalid(AppState& state, Interaction& ui, const QString& why);
};
