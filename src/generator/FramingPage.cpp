/*
 * Writes frame-set pages from a style sheet. FramingTokens turns the toolbar, selections and body
 * page names into links by putting the link prefix in front of each.
 */
#include "generator/GenerationRun.h"
#include "generator/SharedForms.h"
#include "generator/SiteWriter.h"
#include "session/AppState.h"
#include "session/Interaction.h"

namespace {

// The frame sets: the entry page, "goto.htm" and every category frame page.
class FramingTokens : public TokenSource
{
public:
    FramingTokens(
        const GenerationContext& g, const QString& toolbarPage, const QString& selectionsPage, const QString& bodyPage)
        : m_link(g.linkPrefix.toUtf8())
        , m_image(g.imagePrefix.toUtf8())
        , m_sound(soundLine(g.imagePrefix, g.homeSoundFile))
        , m_toolbar(toolbarPage.toUtf8())
        , m_selections(selectionsPage.toUtf8())
        , m_body(bodyPage.toUtf8())
    { }

    void append(const CompiledStyleSheet::Piece& piece, QByteArray& page) override
    {
        switch (piece.token) {
        case StyleToken::ImagePath:
            page += m_image;
            break;
        case StyleToken::Sound:
            page += m_sound;
            break;
        case StyleToken::Toolbar:
            // Category frame pages pass no toolbar, so this writes just the link prefix.
            page += m_link + m_toolbar;
            break;
        case StyleToken::Selections:
            page += m_link + m_selections;
            break;
        case StyleToken::Body:
            page += m_link + m_body;
            break;
        case StyleToken::Url:
            page += m_link;
            break;
        case StyleToken::Framing2:
            // The second framing page is always goto.htm.
            page += m_link + "goto.htm";
            break;
        default:
            break;
        }
    }

private:
    QByteArray m_link, m_image, m_sound, m_toolbar, m_selections, m_body;
};

} // namespace

bool SiteWriter::writeFramingPage(const QString& styleSheet, const QString& pageName, const QString& toolbarPage,
    const QString& selectionsPage, const QString& bodyPage)
{
    const GenerationContext& g = m_run.context();
    FramingTokens tokens(g, toolbarPage, selectionsPage, bodyPage);
    // A style sheet that cannot be expanded shows the standard message and returns false.
    if (expandPage(styleSheet, pageName, tokens))
        return true;
    m_ui.info(styleSheetNotFoundMessage);
    return false;
}
