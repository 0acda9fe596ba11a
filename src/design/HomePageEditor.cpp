/*
 * Edits the home page part of the `company profile` row: six texts, eight colours and the page
 * image, fifteen fields in all. open loads every field, draws the picture and keeps a copy as the
 * saved state, and hasChanges compares against that copy. save writes all fifteen fields at once
 * and renews the copy only on success. exit lets UnsavedEdits decide whether to save, drop or
 * stay, and announces the close through the session events.
 */
#include "design/HomePageEditor.h"

#include "editor/EditorBrowse.h"
#include "editor/EditorSteps.h"
#include "images/PreviewImage.h"
#include "session/AppState.h"
#include "session/ColorChooser.h"
#include "session/ImageChooser.h"
#include "session/Interaction.h"
#include "session/SchemeChoice.h"
#include "session/SessionEvents.h"
#include "settings/CompanyProfile.h"
#include "settings/SettingsMessages.h"
#include "settings/UnsavedEdits.h"
#include "store/DatabaseError.h"

#include <QVariantMap>

namespace {

// The `company profile` field of each text field and each colour, in the order of their enums.
constexpr std::array<const char*, homeFieldCount> textFields {
    "marquee", "title", "metadesc", "metakey", "hidden", "home sound file"};
// Index i of m_colors is read from and written to colorFields[i], so this list must follow the
// HomeColor order, just as textFields follows HomeField.
constexpr std::array<const char*, homeColorCount> colorFields {"home index bkg color", "home index frg color",
    "home index link color", "home index vlink color", "home page bkg color", "home page frg color",
    "home page link color", "home page vlink color"};
constexpr const char* pageImageField = "page image";

// An empty field is stored as the empty text, not as an absent value.
QString stored(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

HomePageEditor::HomePageEditor(SessionContext context, ImageChooser& images, ColorChooser& colors)
    : m_context(std::move(context))
    , m_images(images)
    , m_colorChooser(colors)
{ }

void HomePageEditor::open()
{
    // Cleared first so that a failed read opens empty instead of showing the previous opening's
    // values.
    m_texts = {};
    m_colors = {};
    m_pageImage.clear();
    try {
        const Record row = readCompanyProfile(m_context.state);
        for (int i = 0; i < homeFieldCount; ++i)
            m_texts[std::size_t(i)] = row.text(QLatin1String(textFields[std::size_t(i)]));
        for (int i = 0; i < homeColorCount; ++i)
            m_colors[std::size_t(i)] = row.text(QLatin1String(colorFields[std::size_t(i)]));
        m_pageImage = row.text(QLatin1String(pageImageField));
    } catch (const DatabaseError&) {
        // An unreadable row opens the dialog empty, as a row without values would.
    }
    // Both run after the try, so even after a failed read the picture matches and hasChanges
    // starts false.
    showPicture();
    keepAsSaved();
    Q_EMIT m_context.events.homePageEditorOpened();
}

void HomePageEditor::save()
{
    // Every field is written on each save, changed or not.
    QVariantMap values;
    for (int i = 0; i < homeFieldCount; ++i)
        values.insert(QLatin1String(textFields[std::size_t(i)]), stored(m_texts[std::size_t(i)]));
    for (int i = 0; i < homeColorCount; ++i)
        values.insert(QLatin1String(colorFields[std::size_t(i)]), stored(m_colors[std::size_t(i)]));
    values.insert(QLatin1String(pageImageField), stored(m_pageImage));
    Interaction& ui = m_context.ui;
    try {
        saveCompanyProfile(m_context.state, values);
    } catch (const DatabaseError& error) {
        ui.info(changesNotSavedMessage(error.text()));
        // The saved copy is not renewed, so hasChanges stays true and leaving asks again.
        return;
    }
    keepAsSaved();
    ui.info(changesSavedMessage);
}

void HomePageEditor::browseImage()
{
    // The chooser starts from the current name; its answer replaces the page image and the picture
    // is redrawn from it.
    m_pageImage = m_images.selectImage(m_pageImage);
    showPicture();
}

void HomePageEditor::browseSound()
{
    browseSoundFile(m_context, m_texts[std::size_t(HomeField::SoundFile)]);
}

void HomePageEditor::chooseColor(int button)
{
    // A button outside 0 to 7 does nothing.
    if (button < 0 || button >= homeColorCount)
        return;
    // The button's place in the dialog leads through b.value to its storage slot; b.background
    // decides whether the chooser also offers an image.
    const HomeColorButton& b = homeColorButtons[std::size_t(button)];
    QString& held = m_colors[std::size_t(b.value)];
    // held refers to the slot itself, so the chooser's answer is stored directly.
    held = m_colorChooser.chooseColor(held, ColorChoices {false, b.background});
}

void HomePageEditor::viewPage()
{
    Q_EMIT m_context.events.homePreviewWanted();
}

void HomePageEditor::keepAsSaved()
{
    m_savedTexts = m_texts;
    m_savedColors = m_colors;
    m_savedPageImage = m_pageImage;
}

bool HomePageEditor::hasChanges() const
{
    // Texts go through textsDiffer; colours and the page image are compared as they stand.
    return textsDiffer(m_texts, m_savedTexts) || m_colors != m_savedColors || m_pageImage != m_savedPageImage;
}

void HomePageEditor::exit()
{
    // The page gives UnsavedEdits its title, the change test and save as the way to store.
    const UnsavedEdits::Page edits {
        QStringLiteral("HOME PAGE INFO"), [this] { return hasChanges(); }, [this](Interaction&) { save(); }, {}};
    // When settle answers false the dialog stays open and neither close event is sent.
    if (!UnsavedEdits::settle(edits, m_context.ui))
        return;
    Q_EMIT m_context.events.homePageEditorClosed();
    Q_EMIT m_context.events.schemeListChanged(fillSchemeList(m_context.state)); // a scheme saved meanwhile shows
}

void HomePageEditor::showPicture()
{
    const AppState& state = m_context.state;
    // Without a page image the picture is null, and nothing is drawn.
    m_picture
        = m_pageImage.isEmpty() ? QImage() : previewImage(state.paths.localImagePath, m_pageImage, state.programDir);
}
