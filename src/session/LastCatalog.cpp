/*
 * Writes the full path of the catalogue in use to lastcatalog.txt and, at a later start, reads its
 * first line back and opens that file through useCatalogFile.
 */
#include "session/LastCatalog.h"

#include "session/AppState.h"
#include "session/CatalogFiles.h"
#include "store/FileCopy.h"
#include "store/RegularFile.h"

#include <QFileInfo>

void rememberCatalog(const AppState& state)
{
    if (state.catalogFileName.isEmpty())
        return;
    // A file of its own, never written through a link that stands in its place.
    writeFileReplacing(state.programDir + lastCatalogFileName, catalogFilePath(state).toUtf8() + "\r\n");
}

bool reopenLastCatalog(AppState& state, Interaction& ui)
{
    const std::optional<QByteArray> note = readRegularFile(state.programDir + lastCatalogFileName, 4096);
    if (!note)
        return false;
    // Only the first line counts, and trimming drops the "\r" that rememberCatalog writes after
    // the path.
    const QString file = QString::fromUtf8(note->split('\n').value(0)).trimmed();
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return false;
    return useCatalogFile(state, ui, file, false);
}
