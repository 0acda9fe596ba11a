/*
 * Holds, for each settings page, callbacks that tell whether it has edits and how to save or drop
 * them. It turns them into the save, drop or stay question.
 */
#include "settings/UnsavedEdits.h"

#include "session/Interaction.h"
#include "store/DatabaseError.h"

void UnsavedEdits::setPage(int page, Page edits)
{
    // An out-of-range page is ignored, and settle treats such a page as free to leave.
    if (page >= 0 && page < pageCount)
        m_pages[page] = std::move(edits);
}

bool UnsavedEdits::settle(int page, Interaction& ui)
{
    if (page < 0 || page >= pageCount)
        return true;
    return settle(m_pages[page], ui);
}

bool UnsavedEdits::settle(const Page& edits, Interaction& ui)
{
    if (!edits.changed)
        return true;
    try {
        if (!edits.changed())
            return true;
    } catch (const DatabaseError&) {
        return true; // a catalogue that cannot be read has nothing to compare with, and nothing to save into
    }
    switch (ui.askYesNoCancel(QStringLiteral("Save the changes to ") + edits.caption + QStringLiteral("?"))) {
    case Interaction::Answer::Yes:
        if (edits.save)
            edits.save(ui);
        // changed is asked again after saving, so a failed save keeps the user on the page.
        return !edits.changed();
    case Interaction::Answer::No:
        if (edits.drop)
            edits.drop(ui);
        return true;
    case Interaction::Answer::Cancel:
        break;
    }
    return false;
}
