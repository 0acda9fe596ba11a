/*
 * Provides the two BROWSE helpers shared by the editors. Each helper asks the user for a file, and
 * then asks whether to copy it, or the pictures it names, into the catalogue's local image folder.
 */
#include "editor/EditorBrowse.h"

#include "session/AppState.h"
#include "session/Interaction.h"
#include "session/SessionContext.h"
#include "session/StyleImages.h"
#include "store/FileCopy.h"
#include "text/TextHelpers.h"

std::optional<QString> browseStyleSheet(const SessionContext& context, const QString& folder)
{
    const AppState& state = context.state;
    Interaction& ui = context.ui;
    const std::optional<QString> chosen
        = ui.chooseFile(state.programDir + QStringLiteral("styles") + pathSeparator + folder + pathSeparator,
            QStringLiteral("Style Sheets (*.sty)|*.sty"));
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    // The copy is only offered; the chosen path is returned whatever the answer.
    if (ui.ask(QStringLiteral("Would you like to copy all Style Sheet Images into the Catalog ? "))) {
        StyleImageList images;
        images.collectStyleSheetImages(*chosen, ui);
        if (!images.isEmpty())
            images.copyStyleImages(state.programDir, state.paths.localImagePath, ui);
    }
    return chosen;
}

void browseSoundFile(const SessionContext& context, QString& field)
{
    const AppState& state = context.state;
    Interaction& ui = context.ui;
    const std::optional<QString> chosen = ui.chooseFile(state.programDir, QStringLiteral("All Files (*.*)|*.*"));
    if (!chosen || chosen->isEmpty())
        return;
    field = *chosen;
    // Declining also leaves the bare name; only a failed copy keeps the full path. e.g.
    // "sounds/bell.wav" becomes "bell.wav".
    if (ui.ask(QStringLiteral("Use of this sound file requires copying to IMAGE dir, Proceed with Copy ?"))
        && !copyFileReplacing(field, state.paths.localImagePath + fileNamePart(field)))
        return;
    field = fileNamePart(field);
}
