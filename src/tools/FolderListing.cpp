#include "tools/FolderListing.h"

#include <QFile>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

FolderListing listFolder(const QString& folder)
{
    FolderListing names;
    DIR* dir = opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return names;
    const int fd = dirfd(dir);
    while (const dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        // Looked up relative to the open folder: no path to walk again per name. A link is followed to what it
        // names; one that leads nowhere counts as an empty file, as a browser gets nothing from it.
        struct stat info;
        qint64 size = 0;
        if (entry->d_type == DT_DIR)
            size = -1;
        else if (fstatat(fd, name, &info, 0) == 0)
            size = S_ISDIR(info.st_mode) ? -1 : qint64(info.st_size);
        names.emplace(name, size);
    }
    closedir(dir);
    return names;
}
