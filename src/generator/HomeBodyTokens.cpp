/*
 * Fills in the home body page's tokens. HomeFields::read takes the title and meta texts from the
 * catalogue once. HomeBodyTokens::append then writes each token, trying the company values and the
 * home page colours before its own cases. dropsEnclosingPicture lets the expander leave out the
 * page image or logo when its file name is empty.
 */
#include "generator/HomeBodyTokens.h"

#include "generator/Description.h"
#include "generator/GenerationContext.h"
#include "generator/PageMap.h"
#include "store/CompanyProfileRow.h"
#include "store/DatabaseError.h"
#include "store/Tables.h"
#include "text/TextHelpers.h"

HomeFields HomeFields::read(Database& catalogDb)
{
    HomeFields fields;
    try {
        // Having no row, or a read failure caught below, leaves all three texts empty; append then
        // writes the company name in their place.
        if (const std::optional<Record> profile = companyProfileRow(catalogDb)) {
            fields.title = profile->text(QStringLiteral("title"));
            fields.metaDesc = profile->text(QStringLiteral("metadesc"));
            fields.metaKey = profile->text(QStringLiteral("metakey"));
        }
    } catch (const DatabaseError&) { }
    return fields;
}

HomeBodyTokens::HomeBodyTokens(const GenerationContext& g, const HomeFields& fields, const PageMap& map, Use use)
    : m_g(g)
    , m_map(map)
    , m_company(CompanyTokens::of(g))
    , m_colours(
          ColourAttributes::of({g.homePageBkgColor, g.homePageFrgColor, g.homePageLinkColor, g.homePageVlinkColor},
              BackSpelling::Upper, g.imagePrefix))
    , m_fields(fields)
    , m_use(use)
{ }

void HomeBodyTokens::append(const CompiledStyleSheet::Piece& piece, QByteArray& page)
{
    // The company values and colours come first, and true asks for the phone as well. A token that
    // either of them writes skips the switch.
    if (m_company.append(piece.token, true, page) || m_colours.append(piece.token, page))
        return;
    const bool preview = m_use == Use::Preview;
    switch (piece.token) {
    case StyleToken::Image:
        // The prefix is joined directly to the file name, so "img/" and "front.gif" give
        // "img/front.gif".
        page += (m_g.imagePrefix + m_g.pageImage).toUtf8();
        break;
    case StyleToken::ImageFileName:
        page += m_g.pageImage.toUtf8();
        break;
    case StyleToken::Title:
        // A preview writes nothing for the title, the meta texts or the links; the full page
        // writes them.
        if (!preview)
            page += orFallback(m_fields.title, m_g.companyName).toUtf8();
        break;
    case StyleToken::MetaDesc:
        if (!preview)
            page += orFallback(m_fields.metaDesc, m_g.companyName).toUtf8();
        break;
    case StyleToken::MetaKey:
        if (!preview)
            page += orFallback(m_fields.metaKey, m_g.companyName).toUtf8();
        break;
    case StyleToken::Description:
        // The marquee text goes through the page map so that its embedded links resolve to page
        // names.
        writeDescription(m_g.marquee, m_g, m_map, page);
        break;
    case StyleToken::CatLink:
        // A local target has its linkPrefix cleared, so there the link is the bare page name from
        // the map.
        if (!preview)
            page += (m_g.linkPrefix + m_map.categoryPageFor(piece.linkName)).toUtf8();
        break;
    case StyleToken::ItemLink:
        if (!preview)
            page += (m_g.linkPrefix + m_map.itemPageFor(piece.linkName)).toUtf8();
        break;
    // Tokens handled nowhere above add nothing to the page.
    default:
        break;
    }
}

bool HomeBodyTokens::dropsEnclosingPicture(const CompiledStyleSheet::Piece& piece) const
{
    return (piece.token == StyleToken::Image && m_g.pageImage.isEmpty())
        || (piece.token == StyleToken::Logo && m_g.logo.isEmpty());
}
