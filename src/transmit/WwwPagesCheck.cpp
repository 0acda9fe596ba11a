/*
 * Only the three page boxes are copied into fresh choices before planning, so the other ticked
 * groups and the "FILE(S):" text cannot change the answer; the check runs in two steps, existence
 * and then age, and an empty result means nothing stood in the way.
 */
#include "transmit/WwwPagesCheck.h"

#include "session/AppState.h"
#include "session/CatalogFiles.h"
#include "transmit/SendGroups.h"
#include "transmit/TransmissionChoices.h"

#include <QDir>
#include <QFileInfo>

QString wwwPagesProblem(const AppState& state, const TransmissionChoices& choices)
{
    TransmissionChoices pages;
    pages.sendHomePage = choices.sendHomePage;
    pages.sendCategories = choices.sendCategories;
    pages.sendItems = choices.sendItems;
    const QList<SendGroup> groups = plannedGroups(state.paths, pages, state.startFile);
    if (groups.isEmpty())
        return {};
    for (const SendGroup& group : groups) {
        bool found = false;
        for (const QString& pattern : group.patterns)
            found = found || !listGroupFiles(group, pattern).isEmpty();
        // A group none of whose patterns matches a file counts as never generated, and the first
        // such group decides.
        if (!found)
            return noWwwPagesMessage;
    }
    // The start page is written at the end of a run: a catalogue changed after it was written has pages to make.
    const QFileInfo startPage(QDir(state.paths.wwwHtmlPath).filePath(state.startFile));
    const QFileInfo catalog(catalogFilePath(state));
    // When either file is missing, the age test is skipped.
    if (startPage.isFile() && catalog.isFile() && startPage.lastModified() < catalog.lastModified())
        return oldWwwPagesMessage;
    return {};
}
