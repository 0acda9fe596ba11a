#include "editor/PagePreview.h"

#include "editor/EditorSteps.h"
#include "generator/CategoryBodyTokens.h"
#include "generator/ChoiceList.h"
#include "generator/HomeBodyTokens.h"
#include "generator/LoadGenerationContext.h"
#include "generator/PageFile.h"
#include "generator/SharedForms.h"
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
#include <QLocale>

namespace {

const QString styleSheetNotFound = QStringLiteral("Style Sheet not Found!");

// What the item preview takes from the category named in the dialog.
struct ItemPreviewForm
{
    QString styleSheet;
    QString orderFields;
    PageColours colours;
};

class ItemPreviewTokens : public TokenSource
{
public:
    ItemPreviewTokens(
        const GenerationContext& g, const Record& item, const ItemPreviewForm& form, const QString& backgroundFolder)
        : m_g(g)
        , m_item(item)
        , m_form(form)
        , m_company(CompanyTokens::of(g))
        , m_colours(ColourAttributes::of(form.colours, BackSpelling::Lower, backgroundFolder))
    { }

    void append(const CompiledStyleSheet::Piece& piece, QByteArray& page) override
    {
        if (m_company.append(piece.token, false, page) || m_colours.append(piece.token, page))
            return;
        switch (piece.token) {
        case StyleToken::OrderFld1:
        case StyleToken::OrderFld2:
        case StyleToken::OrderFld3:
        case StyleToken::OrderFld4:
        case StyleToken::OrderFld5:
            page += buildChoiceList(
                m_form.orderFields, int(piece.token) - int(StyleToken::OrderFld1) + 1, m_g.orderOptions)
                        .toUtf8();
            break;
        case StyleToken::ReturnToParent:
            page += scratchPageName.toUtf8();
            break;
        case StyleToken::Parent:
            page += text("category");
            break;
        case StyleToken::Price:
            page += currency("sale price");
            break;
        case StyleToken::Retail:
            page += currency("retail");
            break;
        case StyleToken::ThumbHeight:
            page += plainNumber(m_g.scheme.thumbHeight);
            break;
        case StyleToken::ThumbWidth:
            page += plainNumber(m_g.scheme.thumbWidth);
            break;
        case StyleToken::Image:
            page += m_g.imagePrefix.toUtf8() + text("image");
            break;
        case StyleToken::ImageFileName:
            page += text("image");
            break;
        case StyleToken::Description:
            page += text("item description");
            break;
        case StyleToken::ItemNum:
            page += text("item number");
            break;
        case StyleToken::UrlItemNum:
            page += plusForSpaces(m_item.text(QStringLiteral("item number"))).toUtf8();
            break;
        case StyleToken::ItemName:
            page += text("item name");
            break;
        case StyleToken::UrlItemName:
            page += plusForSpaces(m_item.text(QStringLiteral("item name"))).toUtf8();
            break;
        default:
            break; // cart, sound, ship class and user-defined tokens write nothing here
        }
    }

private:
    QByteArray text(const char* field) const { return m_item.text(QLatin1String(field)).toUtf8(); }

    QByteArray currency(const char* field) const
    {
        const QVariant value = m_item.value(QLatin1String(field));
        if (value.isNull() || value.toString().isEmpty())
            return {};
        return QLocale().toCurrencyString(value.toDouble()).toUtf8();
    }

    const GenerationContext& m_g;
    const Record& m_item;
    const ItemPreviewForm& m_form;
    CompanyTokens m_company;
    ColourAttributes m_colours;
};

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

void PagePreview::prepareContext()
{
    AppState& state = m_context.state;
    loadGenerationContext(state, m_context.ui);
    const std::optional<Record> profile = companyProfile(state);
    if (!profile)
        return;
    // Local access, as for a local run; the other target members stay as the last run left them.
    state.generation.htmlDir = withFinalSeparator(profile->text(QStringLiteral("Local HTML path")));
    state.generation.imagePrefix
        = localFileAddress(withFinalSeparator(profile->text(QStringLiteral("Local image path"))));
}

std::optional<QUrl> PagePreview::writeScratchPage(const QString& styleSheet, TokenSource& tokens)
{
    StyleSheetCache sheets;
    const CompiledStyleSheet* sheet = sheets.get(styleSheet);
    if (!sheet) {
        m_context.ui.info(styleSheetNotFound);
        return std::nullopt;
    }
    QByteArray page;
    expandInto(*sheet, tokens, page);
    const QString file = m_context.state.generation.htmlDir + scratchPageName;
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
        BusyPointer busy(ui);
        prepareContext();
        const GenerationContext& g = state.generation;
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
        prepareContext();
        const GenerationContext& g = state.generation;
        const SchemeMembers& s = g.scheme;
        ItemPreviewForm form;
        form.styleSheet = s.itemStyleSheet;
        if (const std::optional<Record> found
            = seekRow(state, QStringLiteral("Categories"), QStringLiteral("category name"), categoryName)) {
            const Category c = Category::fromRecord(*found);
            form.colours = {c.backgroundItemImage, c.foregroundItemColor, c.itemLinkColor, c.itemVlinkColor};
            form.styleSheet = orFallback(c.itemStyleSheet, s.itemStyleSheet);
            form.orderFields = c.fields;
        }
        form.colours
            = {orFallback(form.colours.background, s.itemBkgColor), orFallback(form.colours.text, s.itemFrgColor),
                orFallback(form.colours.link, s.itemLinkColor), orFallback(form.colours.vlink, s.itemVlinkColor)};
        const QString own = item->text(QStringLiteral("style sheet"));
        if (!own.isEmpty())
            form.styleSheet = own;

        // A background picture is named by the plain local image folder here, not by a file address.
        QString backgroundFolder = state.paths.localImagePath;
        backgroundFolder.remove(QStringLiteral("file:///"));
        ItemPreviewTokens tokens(g, *item, form, backgroundFolder);
        page = writeScratchPage(form.styleSheet, tokens);
    }
    showIfWritten(page);
}

void PagePreview::previewHome()
{
    AppState& state = m_context.state;
    Interaction& ui = m_context.ui;
    const std::optional<Record> profile = companyProfile(state);
    if (!profile || profile->text(QStringLiteral("marquee")).isEmpty()) {
        ui.info(QStringLiteral("No Text has been entered into the DESCRIPTION field!"));
        return;
    }
    std::optional<QUrl> page;
    {
        BusyPointer busy(ui);
        prepareContext();
        const GenerationContext& g = state.generation;
        HomeBodyTokens tokens(g, HomeFields {}, state.pageMap, HomeBodyTokens::Use::Preview);
        page = writeScratchPage(orFallback(g.scheme.homeStyleSheet, g.scheme.categoryStyleSheet), tokens);
    }
    showIfWritten(page);
}
