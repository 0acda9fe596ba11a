/*
 * Builds preview pages for a stored category, item or home page. Each preview first loads the
 * stored data and refuses with a message when it is missing. It then aims the carried generation
 * context at the local folders from the company profile and expands the chosen style sheet through
 * a token source into "temp.htm". pageReadyToPreview is emitted with the page's address, and the
 * file is deleted afterwards. The busy pointer is held only while the page is built.
 */
#include "editor/PagePreview.h"

#include "editor/EditorSteps.h"
#include "generator/CategoryBodyTokens.h"
#include "generator/GenerationCarryOver.h"
#include "generator/HomeBodyTokens.h"
#include "generator/ItemTokens.h"
#include "generator/PageFile.h"
#include "generator/SharedForms.h"
#include "generator/SiteRows.h"
#include "generator/StyleSheet.h"
#include "session/AppState.h"
#include "session/BusyPointer.h"
#include "session/Interaction.h"
#include "store/CatalogRows.h"
#include "store/CompanyProfileRow.h"
#include "store/Tables.h"
#include "text/FileAddress.h"
#include "text/FileNames.h"
#include "text/TextHelpers.h"

#include <QFile>

namespace {

const QString styleSheetNotFound = QStringLiteral("Style Sheet not Found!");

// The stored `company profile` row; none without a catalogue or when it cannot be read.
std::optional<Record> companyProfile(const AppState& state)
{
    if (!state.catalogDb)
        return std::nullopt;
    try {
        return companyProfileRow(*state.catalogDb);
    } catch (const DatabaseError&) {
        return std::nullopt;
    }
}

} // namespace

PagePreview::PagePreview(SessionContext context)
    : m_context(std::move(context))
{ }

// refreshCarriedContext returns a reference, and the local paths are written into that object
// itself, so they stay in it after the preview.
const GenerationContext& PagePreview::prepareContext()
{
    AppState& state = m_context.state;
    GenerationContext& g = refreshCarriedContext(state, m_context.ui);
    const std::optional<Record> profile = companyProfile(state);
    // Without a readable profile, the context is returned as the refresh left it.
    if (!profile)
        return g;
    // Local access, as for a local run; the other target members stay as the last run left them.
    g.htmlDir = withFinalSeparator(profile->text(QStringLiteral("Local HTML path")));
    // The image prefix is a file address of the local image folder, which has a final separator.
    g.imagePrefix = localFileAddress(withFinalSeparator(profile->text(QStringLiteral("Local image path"))));
    return g;
}

std::optional<QUrl> PagePreview::writeScratchPage(const QString& styleSheet, TokenSource& tokens)
{
    // The cache is local to this call, so nothing is kept between previews.
    StyleSheetCache sheets;
    const CompiledStyleSheet* sheet = sheets.get(styleSheet);
    if (!sheet) {
        m_context.ui.info(styleSheetNotFound);
        return std::nullopt;
    }
    QByteArray page;
    expandInto(*sheet, tokens, page);
    // The page file is the carried context's HTML folder followed by "temp.htm".
    const QString file = generationCarryOver(m_context.state).context.htmlDir + scratchPageName;
    // A failed write ends the preview without a message from this function.
    if (!writePageFile(file, page))
        return std::nullopt;
    return QUrl::fromLocalFile(file);
}

void PagePreview::showIfWritten(const std::optional<QUrl>& page)
{
    if (!page)
        return;
    Q_EMIT m_context.events.pageReadyToPreview(*page);
    // The window is modal: once it is closed nobody looks at the scratch page, and it must not lie in the site folder.
    QFile::remove(page->toLocalFile());
}

void PagePreview::previewCategory(std::optional<qint64> storedRecord)
{
    AppState& state = m_context.state;
    Interaction& ui = m_context.ui;
    std::optional<Record> row;
    // A new category without a record, a missing row and an engine error all end in the same "save
    // first" message.
    if (storedRecord && state.catalogDb) {
        try {
            row = rowById(*state.catalogDb, QStringLiteral("Categories"), *storedRecord);
        } catch (const DatabaseError&) { }
    }
    if (!row) {
        ui.info(QStringLiteral("You must save the category before you can view!"));
        return;
    }
    const Category category = Category::fromRecord(*row);
    if (category.description.isEmpty()) {
        ui.info(QStringLiteral("No Text has been entered into the DESCRIPTION field!"));
        return;
    }
    std::optional<QUrl> page;
    {
        // The busy pointer's scope closes before showIfWritten, so the pointer is restored before
        // the modal window opens.
        BusyPointer busy(ui);
        const GenerationContext& g = prepareContext();
        // As on a body page, but with the lower-case colour form and no sound.
        CategoryBodyTokens tokens(g, category, BackSpelling::Lower, false);
        page = writeScratchPage(orFallback(category.catStyleSheet, g.scheme.categoryStyleSheet), tokens);
    }
    showIfWritten(page);
}

void PagePreview::previewItem(const QString& itemNumber, const QString& categoryName)
{
    AppState& state = m_context.state;
    Interaction& ui = m_context.ui;
    const std::optional<Record> item
        = seekRow(state, QStringLiteral("Items"), QStringLiteral("item number"), itemNumber);
    if (!item) {
        ui.info(QStringLiteral("You must save the item before you can view!"));
        return;
    }
    std::optional<QUrl> page;
    {
        BusyPointer busy(ui);
        const GenerationContext& g = prepareContext();
        // A category name that is not found leaves category empty, and the form is then built from
        // a null category.
        std::optional<Category> category;
        if (const std::optional<Record> found
            = seekRow(state, QStringLiteral("Categories"), QStringLiteral("category name"), categoryName))
            category = Category::fromRecord(*found);
        // A background picture is named by the plain local image folder here, not by a file address.
        QString backgroundFolder = state.paths.localImagePath;
        backgroundFolder.remove(QStringLiteral("file:///"));
        const ItemCategoryForm form = ItemCategoryForm::of(category ? &*category : nullptr, g, backgroundFolder);
        const PageItem shown = pageItemOf(*item);
        ItemTokens tokens(g, ItemTokens::Use::Preview);
        tokens.setItem(shown, form, scratchPageName);
        page = writeScratchPage(orFallback(shown.styleSheet, form.styleSheet), tokens);
    }
    showIfWritten(page);
}

void PagePreview::previewHome()
{
    AppState& state = m_context.state;
    Interaction& ui = m_context.ui;
    const std::optional<Record> profile = companyProfile(state);
    // An empty marquee, or a missing profile, gets the description message.
    if (!profile || profile->text(QStringLiteral("marquee")).isEmpty()) {
        ui.info(QStringLiteral("No Text has been entered into the DESCRIPTION field!"));
        return;
    }
    std::optional<QUrl> page;
    {
        BusyPointer busy(ui);
        const GenerationContext& g = prepareContext();
        // The home fields are default-constructed, and the links come from the page map of the
        // last generation run.
        HomeBodyTokens tokens(g, HomeFields {}, generationCarryOver(state).pageMap, HomeBodyTokens::Use::Preview);
        page = writeScratchPage(orFallback(g.scheme.homeStyleSheet, g.scheme.categoryStyleSheet), tokens);
    }
    showIfWritten(page);
}
