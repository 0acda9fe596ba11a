/*
 * Supplies the token values for a category's body page. Company and colour tokens are offered to
 * the shared helpers first, and only unclaimed tokens reach the category's own switch.
 */
#include "generator/CategoryBodyTokens.h"

#include "generator/GenerationContext.h"

CategoryBodyTokens::CategoryBodyTokens(
    const GenerationContext& g, const Category& c, BackSpelling spelling, bool withSound)
    : m_g(g)
    , m_c(c)
    , m_withSound(withSound)
    , m_company(CompanyTokens::of(g))
    , m_colours(ColourAttributes::of({orFallback(c.backgroundPageImage, g.scheme.catPageBkgColor),
                                         orFallback(c.foregroundPageColor, g.scheme.catPageFrgColor),
                                         orFallback(c.linkPageColor, g.scheme.catPageLinkColor),
                                         orFallback(c.vlinkPageColor, g.scheme.catPageVlinkColor)},
          spelling, g.imagePrefix))
{ }

void CategoryBodyTokens::append(const CompiledStyleSheet::Piece& piece, QByteArray& page)
{
    // The false argument leaves the phone out of the company values.
    if (m_company.append(piece.token, false, page) || m_colours.append(piece.token, page))
        return;
    switch (piece.token) {
    case StyleToken::CatName:
        page += m_c.name.toUtf8();
        break;
    case StyleToken::Description:
        page += m_c.description.toUtf8();
        break;
    case StyleToken::Image:
        // An empty pageImage would write only the image prefix; dropsEnclosingPicture covers that
        // case.
        page += (m_g.imagePrefix + m_c.pageImage).toUtf8();
        break;
    case StyleToken::ImageFileName:
        page += m_c.pageImage.toUtf8();
        break;
    case StyleToken::Sound:
        // Written only when the page was built with sound.
        if (m_withSound)
            page += soundLine(m_g.imagePrefix, m_c.soundFile);
        break;
    default:
        break;
    }
}

bool CategoryBodyTokens::dropsEnclosingPicture(const CompiledStyleSheet::Piece& piece) const
{
    return piece.token == StyleToken::Image && m_c.pageImage.isEmpty();
}
