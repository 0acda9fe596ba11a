/*
 * Writes the site's entry pages. Two framing pages name toolbar.htm, home.htm and homebody.htm.
 * The home body page is expanded from the home style sheet, and home.htm lists the top-level
 * categories. Pages are queued with writePage and written out by flushPages.
 */
#include "generator/GenerationRun.h"
#include "generator/HomeBodyTokens.h"
#include "generator/SharedForms.h"
#include "generator/SiteWriter.h"
#include "session/AppState.h"
#include "session/BusyPointer.h"
#include "session/Interaction.h"
#include "store/Tables.h"
#include "text/TextHelpers.h"

void SiteWriter::writeHomePages()
{
    BusyPointer busy(m_ui);
    // Reloading first means the home pages see the catalogue as it is now, while keeping the
    // target members chosen for this run.
    m_run.reloadContext();
    const GenerationContext& g = m_run.context();
    const HomeFields fields = HomeFields::read(*m_state.catalogDb);

    const QString toolbar = QStringLiteral("toolbar.htm");
    const QString home = QStringLiteral("home.htm");
    const QString homeBody = QStringLiteral("homebody.htm");
    writeFramingPage(g.scheme.framingStyleSheet1, m_state.startFile, toolbar, home, homeBody);
    writeFramingPage(g.scheme.framingStyleSheet2, QStringLiteral("goto.htm"), toolbar, home, homeBody);

    HomeBodyTokens tokens(g, fields, m_map);
    // An empty home style sheet falls back to the category style sheet.
    const QString& bodySheet = orFallback(g.scheme.homeStyleSheet, g.scheme.categoryStyleSheet);
    // When the sheet cannot be expanded, the framing pages already queued are still flushed, but
    // home.htm is not written.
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
        // Only categories whose parent is exactly "NONE" appear in the index.
        if (c.parent != QLatin1String("NONE"))
            continue;
        // A pointer outside the map's range gives an empty frame name, so that link is linkPrefix
        // alone.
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
    // The status line appears only when every queued page was written.
    if (flushPages())
        m_ui.status(QStringLiteral("HOME PAGE created."));
}
