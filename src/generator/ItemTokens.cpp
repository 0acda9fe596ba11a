/*
 * Builds the per-category part of an item page once and expands one item's tokens into bytes. That
 * part is the style sheet, the colours and the five choice lists. ItemTokens is made once with the
 * context's paths and thumb sizes already encoded. setItem points it at the current item, form and
 * return page before each expansion, and append reads through those pointers, so they must outlive
 * the expansion.
 */
#include "generator/ItemTokens.h"

#include "generator/ChoiceList.h"
#include "generator/GenerationContext.h"
#include "generator/SiteRows.h"
#include "text/TextHelpers.h"

namespace {

// A null value and one whose text is empty both count as empty: the price tokens then write
// nothing, and the ship class writes "1".
bool isEmpty(const QVariant& v)
{
    return v.isNull() || v.toString().isEmpty();
}

} // namespace

ItemCategoryForm ItemCategoryForm::of(const Category* c, const GenerationContext& g, const QString& backgroundPrefix)
{
    const SchemeMembers& s = g.scheme;
    ItemCategoryForm form;
    // With no category, only the scheme's item style sheet and item colours are used, and the five
    // choice lists stay empty.
    if (!c) {
        form.styleSheet = s.itemStyleSheet;
        form.colours = ColourAttributes::of(
            {s.itemBkgColor, s.itemFrgColor, s.itemLinkColor, s.itemVlinkColor}, BackSpelling::Lower, backgroundPrefix);
        return form;
    }
    // Each category value replaces the scheme's only when it is non-empty.
    form.styleSheet = orFallback(c->itemStyleSheet, s.itemStyleSheet);
    form.colours = ColourAttributes::of(
        {orFallback(c->backgroundItemImage, s.itemBkgColor), orFallback(c->foregroundItemColor, s.itemFrgColor),
            orFallback(c->itemLinkColor, s.itemLinkColor), orFallback(c->itemVlinkColor, s.itemVlinkColor)},
        BackSpelling::Lower, backgroundPrefix);
    // Choice lists 1 to 5 go to choices[0] to choices[4]. Each is built from the category's fields
    // and the context's order options.
    for (int n = 1; n <= 5; ++n)
        form.choices[n - 1] = buildChoiceList(c->fields, n, g.orderOptions).toUtf8();
    return form;
}

// Converting the paths and thumb sizes once here spares a conversion for every item page.
ItemTokens::ItemTokens(const GenerationContext& g, Use use)
    : m_g(g)
    , m_use(use)
    , m_company(CompanyTokens::of(g))
    , m_cgirunPath(g.cgirunPath.toUtf8())
    , m_scriptPath(g.scriptPath.toUtf8())
    , m_cartType(g.cartType.toUtf8())
    , m_imagePrefix(g.imagePrefix.toUtf8())
    , m_thumbHeight(plainNumber(g.scheme.thumbHeight))
    , m_thumbWidth(plainNumber(g.scheme.thumbWidth))
{ }

// This must be called before append, which dereferences these pointers without checking them.
void ItemTokens::setItem(const PageItem& item, const ItemCategoryForm& form, const QString& returnToParent)
{
    m_item = &item;
    m_form = &form;
    m_returnToParent = &returnToParent;
}

void ItemTokens::appendCurrency(const QVariant& value, QByteArray& page) const
{
    // The user's locale formats the amount, so 12.5 comes out in their regional currency form; an
    // empty value writes nothing.
    if (!isEmpty(value))
        page += m_locale.toCurrencyString(value.toDouble()).toUtf8();
}

void ItemTokens::append(const CompiledStyleSheet::Piece& piece, QByteArray& page)
{
    const PageItem& item = *m_item;
    const bool preview = m_use == Use::Preview;
    switch (piece.token) {
    case StyleToken::OrderFld1:
    case StyleToken::OrderFld2:
    case StyleToken::OrderFld3:
    case StyleToken::OrderFld4:
    case StyleToken::OrderFld5:
        // This relies on OrderFld1 to OrderFld5 being consecutive in StyleToken, so OrderFld3
        // reads choices[2].
        page += m_form->choices[int(piece.token) - int(StyleToken::OrderFld1)];
        break;
    case StyleToken::ReturnToParent:
        page += m_returnToParent->toUtf8();
        break;
    case StyleToken::Parent:
        page += item.category.toUtf8();
        break;
    case StyleToken::CartType:
        if (!preview)
            page += m_cartType;
        break;
    case StyleToken::CgiRunPath:
        if (!preview)
            page += m_cgirunPath;
        break;
    case StyleToken::ScriptPath:
        if (!preview)
            page += m_scriptPath;
        break;
    case StyleToken::Price:
        appendCurrency(item.salePrice, page);
        break;
    case StyleToken::UrlPrice:
        // Unlike Price, this writes the bare number, without currency formatting, for use inside
        // an order address.
        if (!preview && !isEmpty(item.salePrice))
            page += plainNumber(item.salePrice.toDouble());
        break;
    case StyleToken::Retail:
        appendCurrency(item.retail, page);
        break;
    case StyleToken::Sound:
        if (!preview)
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
        // Spaces become plus signs for use in a URL, so "blue hat" gives "blue+hat".
        page += plusForSpaces(item.number).toUtf8();
        break;
    case StyleToken::ItemName:
        page += item.name.toUtf8();
        break;
    case StyleToken::UrlItemName:
        page += plusForSpaces(item.name).toUtf8();
        break;
    case StyleToken::ShipClass:
        // An empty ship class is written as class 1.
        if (!preview)
            page += isEmpty(item.shipClass) ? QByteArray("1") : plainNumber(item.shipClass.toDouble());
        break;
    case StyleToken::Udf1:
    case StyleToken::Udf2:
    case StyleToken::Udf3:
    case StyleToken::Udf4:
    case StyleToken::Udf5:
        // This relies on the same consecutive order: Udf2 reads udf[1].
        if (!preview)
            page += item.udf[int(piece.token) - int(StyleToken::Udf1)].toUtf8();
        break;
    default:
        // Every other token goes first to the company values, with false leaving out the phone,
        // and then to the category's colours.
        if (!m_company.append(piece.token, false, page))
            m_form->colours.append(piece.token, page);
    }
}
