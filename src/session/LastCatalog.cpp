#include "session/LastCatalog.h"

#include "session/AppState.h"
#include "session/CatalogFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

void rememberCatalog(const AppState& state)
{
    if (state.catalogFileName.isEmpty())
        return;
    QSaveFile note(state.programDir + lastCatalogFileName);
    if (!note.open(QIODevice::WriteOnly))
        return;
    note.write(catalogFilePath(state).toUtf8() + "\r\n");
    note.commit();
}

bool reopenLastCatalog(AppState& state, Interaction& ui, const CatalogHooks& hooks)
{
    QFile note(state.programDir + lastCatalogFileName);
    if (!note.open(QIODevice::ReadOnly))
        return false;
    const QString file = QString::fromUtf8(note.readLine(4096)).trimmed();
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return false;
    return useCatalogFile(state, ui, file, hooks, false);
}
