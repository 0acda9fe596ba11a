/*
 * Writes the toolbar page, toolbar.htm, by expanding the scheme's toolbar style sheet through
 * ToolbarTokens. ToolbarTokens builds each link anchor once in its constructor and copies the
 * matching one into the page for each link token. Any other token goes to the company tokens, and
 * then to the toolbar colour attributes. writeToolbarPage stops the whole run if the style sheet
 * cannot be expanded; otherwise it flushes the pages it wrote.
 */
#include "generator/GenerationRun.h"
#include "generator/SharedForms.h"
#include "generator/SiteWriter.h"
#include "session/AppState.h"
#include "session/Interaction.h"

namespace {

class ToolbarTokens : public TokenSource
{
public:
    ToolbarTokens(const GenerationContext& g, const QString& startFile)
        : m_company(CompanyTokens::of(g))
        , m_colours(ColourAttributes::of({g.scheme.toolbarBkgColor, g.scheme.toolbarFrgColor, g.scheme.toolbarLinkColor,
                                             g.scheme.toolbarVlinkColor},
              BackSpelling::Lower, g.imagePrefix))
    {
        // The link prefix is converted once, and every anchor is built here, so append only copies
        // bytes for each token.
        const QByteArray link = g.linkPrefix.toUtf8();
        m_search = "<A HREF=" + link + "search.htm target=catsbody>";
        m_topOfStore = "<A HREF=" + link + startFile.toUtf8() + " TARGET=_top>\r\n";
        m_cashier = "<A HREF=" + g.cgirunPath.toUtf8() + "$cgirun.exe?script=" + g.scriptPath.toUtf8()
            + "cart1.crx&act=2&return=home.htm TARGET=catsbody>";
        m_email = "<A HREF=MAILTO:" + g.emailAccount.toUtf8() + ">\r\n";
        m_coinfo = "<A HREF=" + link + "coinfo.htm target=body>\r\n";
        m_mall = "<A HREF=" + g.mallLink.toUtf8() + " target=_top>\r\n";
    }

    // The six link tokens return at once. Every other token is offered first to the company
    // tokens; only when they do not take it (append returns false) does it go to the colour
    // attributes.
    void append(const CompiledStyleSheet::Piece& piece, QByteArray& page) override
    {
        switch (piece.token) {
        case StyleToken::Search:
            page += m_search;
            return;
        case StyleToken::TopOfStore:
            page += m_topOfStore;
            return;
        case StyleToken::Cashier:
            page += m_cashier;
            return;
        case StyleToken::Email: // a mail link here, not the bare address
            page += m_email;
            return;
        case StyleToken::Coinfo:
            page += m_coinfo;
            return;
        case StyleToken::Mall:
            page += m_mall;
            return;
        default:
            // No category is current while the toolbar is written, so catname and sound write nothing.
            if (!m_company.append(piece.token, false, page))
                m_colours.append(piece.token, page);
        }
    }

private:
    CompanyTokens m_company;
    ColourAttributes m_colours;
    QByteArray m_search, m_topOfStore, m_cashier, m_email, m_coinfo, m_mall;
};

} // namespace

void SiteWriter::writeToolbarPage()
{
    // The events are pumped after setting the status so the new status shows before the page is
    // built.
    m_ui.status(QStringLiteral("Creating Toolbar"));
    m_ui.pumpEvents();
    const GenerationContext& g = m_run.context();
    ToolbarTokens tokens(g, m_state.startFile);
    // On failure the user is told which style sheet was not found and the run is stopped;
    // flushPages is then skipped.
    if (!expandPage(g.scheme.toolbarStyleSheet, QStringLiteral("toolbar.htm"), tokens)) {
        m_ui.info(styleSheetNotFoundPrefix + g.scheme.toolbarStyleSheet);
        m_run.stop();
        return;
    }
    flushPages();
}
