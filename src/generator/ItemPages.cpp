#include "generator/ChoiceList.h"
#include "generator/SharedForms.h"
#include "generator/SiteWriter.h"
#include "session/AppState.h"
#include "session/Interaction.h"
#include "text/TextHelpers.h"

#include <QLocale>

namespace {

// What an item page takes from its category; the same for every item of the category, so made once.
struct ItemCategoryForm
{
    QString styleSheet; // the category's `item style sheet`, else the scheme's
    ColourAttributes colours;
    QByteArray choices[5];
};

ItemCategoryForm formFor(const Category* c, const GenerationContext& g)
{
    const SchemeMembers& s = g.scheme;
    ItemCategoryForm form;
    if (!c) {
        form.styleSheet = s.itemStyleSheet;
        form.colours = ColourAttributes::of(
            {s.itemBkgColor, s.itemFrgColor, s.itemLinkColor, s.itemVlinkColor}, BackSpelling::Lower, g.imagePrefix);
        return form;
    }
    form.styleSheet = orFallback(c->itemStyleSheet, s.itemStyleSheet);
    form.colours = ColourAttributes::of(
        {orFallback(c->backgroundItemImage, s.itemBkgColor), orFallback(c->foregroundItemColor, s.itemFrgColor),
            orFallback(c->itemLinkColor, s.itemLinkColor), orFallback(c->itemVlinkColor, s.itemVlinkColor)},
        BackSpelling::Lower, g.imagePrefix);
    for (int n = 1; n <= 5; ++n)
        form.choices[n - 1] = buildChoiceList(c->fields, n, g.orderOptions).toUtf8();
    return form;
}

class ItemTokens : public TokenSource
{
public:
    explicit ItemTokens(const GenerationContext& g)
        : m_g(g)
        , m_company(CompanyTokens::of(g))
        , m_cgirunPath(g.cgirunPath.toUtf8())
        , m_scriptPath(g.scriptPath.toUtf8())
        , m_cartType(g.cartType.toUtf8())
        , m_imagePrefix(g.imagePrefix.toUtf8())
        , m_thumbHeight(plainNumber(g.scheme.thumbHeight))
        , m_thumbWidth(plainNumber(g.scheme.thumbWidth))
    { }

    void setItem(const PageItem& item, const ItemCategoryForm& form, const QString& returnToParent)
    {
        m_item = &item;
        m_form = &form;
        m_returnToParent = &returnToParent;
    }

    void append(const CompiledStyleSheet::Piece& piece, QByteArray& page) override
    {
        const PageItem& item = *m_item;
        switch (piece.token) {
        case StyleToken::OrderFld1:
        case StyleToken::OrderFld2:
        case StyleToken::OrderFld3:
        case StyleToken::OrderFld4:
        case StyleToken::OrderFld5:
            page += m_form->choices[int(piece.token) - int(StyleToken::OrderFld1)];
            break;
        case StyleToken::ReturnToParent:
            page += m_returnToParent->toUtf8();
            break;
        case StyleToken::Parent:
            page += item.category.toUtf8();
            break;
        case StyleToken::CartType:
            page += m_cartType;
            break;
        case StyleToken::CgiRunPath:
            page += m_cgirunPath;
            break;
        case StyleToken::ScriptPath:
            page += m_scriptPath;
            break;
        case StyleToken::Price:
            appendCurrency(item.salePrice, page);
            break;
        case StyleToken::UrlPrice:
            if (!isEmpty(item.salePrice))
                page += plainNumber(item.salePrice.toDouble());
            break;
        case StyleToken::Retail:
            appendCurrency(item.retail, page);
            break;
        case StyleToken::Sound:
            page += soundLine(m_g.imagePrefix, item.soundFile);
            break;
        case StyleToken::Image:
            page += m_imagePrefix + item.image.toUtf8();
            break;
        case StyleToken::ImageFileName:
            page += item.image.toUtf8();
            break;
        case StyleToken::ThumbHeight:
            page += m_thumbHeight;
            break;
        case StyleToken::ThumbWidth:
            page += m_thumbWidth;
            break;
        case StyleToken::Description:
            page += item.description.toUtf8();
            break;
        case StyleToken::ItemNum:
            page += item.number.toUtf8();
            break;
        case StyleToken::UrlItemNum:
            page += plusForSpaces(item.number).toUtf8();
            break;
        case StyleToken::ItemName:
            page += item.name.toUtf8();
            break;
        case StyleToken::UrlItemName:
            page += plusForSpaces(item.name).toUtf8();
            break;
        case StyleToken::ShipClass:
            page += isEmpty(item.shipClass) ? QByteArray("1") : plainNumber(item.shipClass.toDouble());
            break;
        case StyleToken::Udf1:
        case StyleToken::Udf2:
        case StyleToken::Udf3:
        case StyleToken::Udf4:
        case StyleToken::Udf5:
            page += item.udf[int(piece.token) - int(StyleToken::Udf1)].toUtf8();
            break;
        default:
            if (!m_company.append(piece.token, false, page))
                m_form->colours.append(piece.token, page);
        }
    }

private:
    static bool isEmpty(const QVariant& v) { return v.isNull() || v.toString().isEmpty(); }

    void appendCurrency(const QVariant& value, QByteArray& page) const
    {
        if (!isEmpty(value))
            page += m_locale.toCurrencyString(value.toDouble()).toUtf8();
    }

    const GenerationContext& m_g;
    CompanyTokens m_company;
    QLocale m_locale; // the user's regional settings
    QByteArray m_cgirunPath, m_scriptPath, m_cartType, m_imagePrefix, m_thumbHeight, m_thumbWidth;
    const PageItem* m_item = nullptr;
    const ItemCategoryForm* m_form = nullptr;
    const QString* m_returnToParent = nullptr;
};

} // namespace

void SiteWriter::writeItemPages()
{
    const GenerationContext& g = m_state.generation;
    const QList<Category>& cats = categories();
    // An item finds its category the way the `categories` index seeks: without regard to case.
    QHash<QString, int> categoryByFoldedName;
    for (int i = int(cats.size()) - 1; i >= 0; --i)
        categoryByFoldedName.insert(engineFold(cats[i].name), i); // the first of equal names wins
    QHash<int, ItemCategoryForm> forms;
    const auto formOf = [&](const QString& categoryName) -> const ItemCategoryForm& {
        const int row = categoryByFoldedName.value(engineFold(categoryName), -1);
        auto found = forms.find(row);
        if (found == forms.end())
            found = forms.insert(row, formFor(row < 0 ? nullptr : &cats[row], g));
        return *found;
    };

    ItemTokens tokens(g);
    const int total = m_map.itemPageCount();
    int done = 0;
    QByteArray page;
    m_pacer.restart();
    forEachPageItem(*m_state.catalogDb, [&](const PageItem& item) {
        if (!running())
            return false;
        if (!m_map.itemHasPage(item.pointer, item.number))
            return true;
        if (m_pacer.due()) {
            // A STOP pressed now keeps exactly the pages built so far: flushPages() below waits for them.
            if (!writesSucceeding())
                return false;
            showProgress(QStringLiteral("Creating Item: ") + item.name, done, total);
            if (!running())
                return false;
        }
        const ItemCategoryForm& form = formOf(item.category);
        const QString& sheetPath = orFallback(item.styleSheet, form.styleSheet);
        const CompiledStyleSheet* sheet = m_sheets.get(sheetPath);
        if (!sheet) {
            m_ui.info(styleSheetNotFoundPrefix + sheetPath);
            m_state.generationRunning = false;
            return false;
        }
        const int categoryRow = m_map.categoryRow(item.category);
        const QString returnToParent = categoryRow < 0 ? QString() : m_map.categoryPages()[categoryRow].framePage;
        tokens.setItem(item, form, returnToParent);
        page.resize(0);
        expandInto(*sheet, tokens, page);
        writePage(m_map.itemPages()[item.pointer].page, page);
        ++done;
        return true;
    });
    flushPages();
    m_ui.progress(done, total);
}
