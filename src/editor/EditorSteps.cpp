/*
 * Gives the editors shared steps for looking up a row by a key field, deleting a row after the
 * user confirms, leaving an editor and comparing typed texts with saved ones. The catalogue and
 * its flags live in AppState, and users are reached through Interaction. Deleting and leaving both
 * emit treeNeedsRebuild only when autoRefresh is 1.
 */
#include "editor/EditorSteps.h"

#include "session/AppState.h"
#include "session/Interaction.h"
#include "session/SessionContext.h"
#include "session/SnapshotRule.h"
#include "store/Tables.h"

std::optional<Record> seekRow(
    const AppState& state, const QString& table, const QString& keyField, const QString& value)
{
    if (!state.catalogDb)
        return std::nullopt;
    // A DatabaseError becomes nothing, so a caller cannot tell a failed lookup from a missing row.
    try {
        return firstRowWhere(*state.catalogDb, table, keyField, value);
    } catch (const DatabaseError&) {
        return std::nullopt;
    }
}

void deleteAfterConfirmation(const SessionContext& context, const QString& table,
    const std::function<std::optional<qint64>()>& find, const DeleteTexts& texts)
{
    AppState& state = context.state;
    Interaction& ui = context.ui;
    if (!ui.ask(QStringLiteral("Are You Sure ?")))
        return;
    // find() runs only after the user says Yes, so the row is looked up as it stands at that
    // moment.
    const std::optional<qint64> record = find();
    if (!record) {
        ui.info(texts.notFound);
        return;
    }
    // The snapshot label is "delete-item" for the Items table and "delete-category" for any other
    // table name.
    snapshotBefore(
        state, ui, table == QLatin1String("Items") ? QStringLiteral("delete-item") : QStringLiteral("delete-category"));
    try {
        deleteRow(*state.catalogDb, table, *record);
    } catch (const DatabaseError& error) {
        ui.info(texts.failed + error.text());
        return;
    }
    state.treeChanged = true;
    ui.info(texts.deleted);
    if (state.autoRefresh == 1)
        Q_EMIT context.events.treeNeedsRebuild(false);
}

void leaveEditor(const SessionContext& context)
{
    // Both must hold. An editor opened and closed with no save leaves treeChanged false, because
    // the open functions clear it.
    if (context.state.autoRefresh == 1 && context.state.treeChanged)
        Q_EMIT context.events.treeNeedsRebuild(false);
}

bool textDiffers(const QString& typed, const QString& saved)
{
    // Equal texts return early. Otherwise copies are normalised, because QString::replace changes
    // the string in place. For example, "a\r\nb" and "a\nb" both become "a\nb" and count as
    // unchanged.
    if (typed == saved)
        return false;
    QString a = typed;
    QString b = saved;
    return a.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        != b.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
