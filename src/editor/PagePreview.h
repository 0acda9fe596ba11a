#pragma once

#include "session/SessionContext.h"

#include <QString>
#include <QUrl>
#include <optional>

struct GenerationContext;
class TokenSource;

inline const QString scratchPageName = QStringLiteral("temp.htm");

// The page a generation would make for a stored category or item, expanded from its style sheet into the scratch
// page "temp.htm" of the local HTML folder and shown in the "Preview Page" window. Previews show what is stored,
// not what the dialog holds unsaved; their tokens differ from the generated pages' in a few points.
class PagePreview
{
public:
    explicit PagePreview(SessionContext context);

    // Each preview ends in SessionEvents::pageReadyToPreview on the scratch page's file address (the "Preview Page"
    // window, modal); the page is removed when it returns.

    // The category editor's record when it shows a stored one; a new category not yet saved has none to show.
    void previewCategory(std::optional<qint64> storedRecord);
    // The item stored under itemNumber, with the colours and style sheet of the category named categoryName.
    void previewItem(const QString& itemNumber, const QString& categoryName);
    // The home body page as stored, its description's links taken from the last generation run's page map.
    void previewHome();

private:
    // The carried generation context, reloaded and aimed at local access.
    const GenerationContext& prepareContext();
    // Expands the style sheet into the scratch page; its address, or nothing after a sheet that cannot be opened
    // (the user is told) or a page that cannot be written.
    std::optional<QUrl> writeScratchPage(const QString& styleSheet, TokenSource& tokens);
    void showIfWritten(const std::optional<QUrl>& page);

    SessionContext m_context;
};
