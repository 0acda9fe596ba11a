/*
 * Writes the company information page, the search page and the search data file. Both pages are
 * built from a style sheet through CompanyPageTokens, which fills the company values, including
 * the phone, and the home page colours. It also fills the return policy on the information page,
 * or the script paths on the search page.
 */
#include "generator/GenerationRun.h"
#include "generator/SharedForms.h"
#include "generator/SiteWriter.h"
#include "session/AppState.h"
#include "session/BusyPointer.h"
#include "session/Interaction.h"
#include "text/FileNames.h"

namespace {

// "coinfo.htm" and "search.htm": the company values with the phone, in the home page colours.
class CompanyPageTokens : public TokenSource
{
public:
    CompanyPageTokens(const GenerationContext& g, BackSpelling spelling, bool searchPage)
        : m_company(CompanyTokens::of(g))
        , m_colours(
              ColourAttributes::of({g.homePageBkgColor, g.homePageFrgColor, g.homePageLinkColor, g.homePageVlinkColor},
                  spelling, g.imagePrefix))
        , m_searchPage(searchPage)
    {
        // Only the byte strings that this kind of page can use are converted.
        if (searchPage) {
            m_cgirunPath = g.cgirunPath.toUtf8();
            m_scriptPath = g.scriptPath.toUtf8();
        } else {
            m_returnPolicy = g.returnPolicy.toUtf8();
        }
    }

    void append(const CompiledStyleSheet::Piece& piece, QByteArray& page) override
    {
        if (m_company.append(piece.token, true, page) || m_colours.append(piece.token, page))
            return;
        // Each of these tokens writes nothing on the other kind of page.
        if (piece.token == StyleToken::ReturnPolicy && !m_searchPage)
            page += m_returnPolicy;
        else if (piece.token == StyleToken::CgiRunPath && m_searchPage)
            page += m_cgirunPath;
        else if (piece.token == StyleToken::ScriptPath && m_searchPage)
            page += m_scriptPath;
    }

private:
    CompanyTokens m_company;
    ColourAttributes m_colours;
    bool m_searchPage;
    QByteArray m_returnPolicy, m_cgirunPath, m_scriptPath;
};

} // namespace

void SiteWriter::writeCompanyInfoPage()
{
    BusyPointer busy(m_ui);
    const GenerationContext& g = m_run.context();
    CompanyPageTokens tokens(g, BackSpelling::Upper, false);
    if (!expandPage(g.scheme.coinfoStyleSheet, QStringLiteral("coinfo.htm"), tokens)) {
        m_ui.info(styleSheetNotFoundMessage);
        return;
    }
    // The status line appears only once the page has actually been written.
    if (flushPages())
        m_ui.status(QStringLiteral("Company Info Page created."));
}

void SiteWriter::writeSearchData()
{
    // Two lines per category for the site's search: a line break stored in a name is written as a blank.
    QByteArray data;
    for (const CategoryPage& row : m_map.categoryPages()) {
        if (m_map.inTree(row.name)) // a category without pages is not offered
            data += onOneLine(row.name).toUtf8() + "\r\n" + row.framePage.toUtf8() + "\r\n";
    }
    // There is no status message; the file is only queued and flushed.
    writePage(QStringLiteral("search.dat"), data);
    flushPages();
}

void SiteWriter::writeSearchPage()
{
    BusyPointer busy(m_ui);
    const GenerationContext& g = m_run.context();
    // The search page always uses the sheet shipped in the program folder, not one from the
    // scheme.
    const QString sheet = m_state.programDir + QStringLiteral("styles/search/search.sty");
    CompanyPageTokens tokens(g, BackSpelling::SearchPage, true);
    if (!expandPage(sheet, QStringLiteral("search.htm"), tokens)) {
        m_ui.info(styleSheetNotFoundMessage);
        return;
    }
    if (flushPages())
        m_ui.status(QStringLiteral("Search Page created."));
}
