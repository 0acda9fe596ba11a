#pragma once

#include "store/Record.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>

struct AppState;
struct SessionContext;

// The stored row whose key field equals value, as an index seek finds it (without regard to letter case); nothing
// when there is none, no catalogue, or the engine fails.
std::optional<Record> seekRow(
    const AppState& state, const QString& table, const QString& keyField, const QString& value);

// What deleting a category or an item says.
struct DeleteTexts
{
    QString notFound; // "Category Does not Exist!"
    QString deleted; // "Category Deleted!"
    QString failed; // the start of the message for an engine failure, followed by its text
};

// "Are You Sure ?"; on Yes the row find() names goes, treeChanged is set, the user is told, and with automatic
// refresh the tree is rebuilt.
void deleteAfterConfirmation(const SessionContext& context, const QString& table,
    const std::function<std::optional<qint64>()>& find, const DeleteTexts& texts);

// "EXIT" of an editor: the tree is rebuilt when automatic refresh is on and something changed; the editor then
// tells its dialog to hide.
void leaveEditor(const SessionContext& context);

// Whether the texts typed in a dialog differ from those it loaded or last saved; a text box gives a stored line end
// "\r\n" back as "\n", which is no change.
bool textDiffers(const QString& typed, const QString& saved);
template <std::size_t N> bool textsDiffer(const std::array<QString, N>& typed, const std::array<QString, N>& saved)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (textDiffers(typed[i], saved[i]))
            return true;
    }
    return false;
}
