#include "generator/Description.h"
#include "generator/LoadGenerationContext.h"
#include "generator/SharedForms.h"
#include "generator/SiteWriter.h"
#include "session/AppState.h"
#include "session/BusyPointer.h"
#include "session/Interaction.h"
#include "store/CompanyProfileRow.h"
#include "store/Tables.h"
#include "text/TextHelpers.h"

namespace {

// The home page fields that only the home pages read.
struct HomeFields
{
    QString title, metaDesc, metaKey;
};

HomeFields readHomeFields(Database& db)
{
    HomeFields fields;
    try {
        if (const std::optional<Record> profile = companyProfileRow(db)) {
            fields.title = profile->text(QStringLiteral("title"));
            fields.metaDesc = profile->text(QStringLiteral("metadesc"));
            fields.metaKey = profile->text(QStringLiteral("metakey"));
        }
    } catch (const DatabaseError&) { }
    return fields;
}

class HomeBodyTokens : public TokenSource
{
public:
    HomeBodyTokens(const GenerationContext& g, const HomeFields& fields, const PageMap& map)
        : m_g(g)
        , m_map(map)
        , m_company(CompanyTokens::of(g))
        , m_colours(
              ColourAttributes::of({g.homePageBkgColor, g.homePageFrgColor, g.homePageLinkColor, g.homePageVlinkColor},
                  BackSpelling::Upper, g.imagePrefix))
        , m_fields(fields)
    { }

    void append(const CompiledStyleSheet::Piece& piece, QByteArray& page) override
    {
        if (m_company.append(piece.token, true, page) || m_colours.append(piece.token, page))
            return;
        switch (piece.token) {
        case StyleToken::Image:
            page += (m_g.imagePrefix + m_g.pageImage).toUtf8();
            break;
        case StyleToken::ImageFileName:
            page += m_g.pageImage.toUtf8();
            break;
        case StyleToken::Title:
            page += orFallback(m_fields.title, m_g.companyName).toUtf8();
            break;
        case StyleToken::MetaDesc:
            page += orFallback(m_fields.metaDesc, m_g.companyName).toUtf8();
            break;
        case StyleToken::MetaKey:
            page += orFallback(m_fields.metaKey, m_g.companyName).toUtf8();
            break;
        case StyleToken::Description:
            writeDescription(m_g.marquee, m_g, m_map, page);
            break;
        case StyleToken::CatLink:
            page += (m_g.linkPrefix + m_map.categoryPageFor(piece.linkName)).toUtf8();
            break;
        case StyleToken::ItemLink:
            page += (m_g.linkPrefix + m_map.itemPageFor(piece.linkName)).toUtf8();
            break;
        default:
            break;
        }
    }

private:
    const GenerationContext& m_g;
    const PageMap& m_map;
    CompanyTokens m_company;
    ColourAttributes m_colours;
    HomeFields m_fields;
};

} // namespace

void SiteWriter::writeHomePages()
{
    BusyPointer busy(m_ui);
    loadGenerationContext(m_state, m_ui);
    const GenerationContext& g = m_state.generation;
    const HomeFields fields = readHomeFields(*m_state.catalogDb);

    const QString toolbar = QStringLiteral("toolbar.htm");
    const QString home = QStringLiteral("home.htm");
    const QString homeBody = QStringLiteral("homebody.htm");
    writeFramingPage(g.scheme.framingStyleSheet1, m_state.startFile, toolbar, home, homeBody);
    writeFramingPage(g.scheme.framingStyleSheet2, QStringLiteral("goto.htm"), toolbar, home, homeBody);

    HomeBodyTokens tokens(g, fields, m_map);
    const QString& bodySheet = orFallback(g.scheme.homeStyleSheet, g.scheme.categoryStyleSheet);
    if (!expandPage(bodySheet, homeBody, tokens)) {
        m_ui.info(styleSheetNotFoundMessage);
        flushPages();
        return;
    }

    const QByteArray link = g.linkPrefix.toUtf8();
    const QByteArray image = g.imagePrefix.toUtf8();
    QByteArray page
        = "<HTML>\r\n<HEAD>\r\n<TITLE>" + orFallback(fields.title, g.companyName).toUtf8() + "</TITLE>\r\n</HEAD>\r\n";
    page += listBodyTag(
        {g.homeIndexBkgColor, g.homeIndexFrgColor, g.homeIndexLinkColor, g.homeIndexVlinkColor}, g.imagePrefix);
    page += "</H5>\r\n<H3 ALIGN=CENTER><HR>PRODUCTS<HR></H3>";
    for (const Category& c : categories()) {
        if (c.parent != QLatin1String("NONE"))
            continue;
        const QString frame = c.pointer >= 0 && c.pointer < m_map.categoryCount()
            ? m_map.categoryPages()[c.pointer].framePage
            : QString();
        page += "<H5 ALIGN=CENTER><A HREF=" + link + frame.toUtf8() + " TARGET=catsbody> ";
        if (!c.image.isEmpty())
            page += "<IMG SRC=\"" + image + c.image.toUtf8() + "\" BORDER=0>\r\n";
        else
            page += c.name.toUtf8() + "</H5>\r\n";
    }
    page += creditLine(g);
    page += "</HTML>\r\n";
    writePage(home, page);
    if (flushPages())
        m_ui.status(QStringLiteral("HOME PAGE created."));
}
