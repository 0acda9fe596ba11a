#pragma once

#include "session/SessionContext.h"

#include <QImage>
#include <QString>
#include <array>
#include <functional>

class ColorChooser;
class ImageChooser;

// The text fields of the "HOME PAGE INFO" dialog.
enum class HomeField { Description, SiteTitle, MetaDescription, MetaKeywords, HiddenText, SoundFile };
inline constexpr int homeFieldCount = 6;

// The colours the dialog holds without a field of their own; only the colour chooser changes them.
enum class HomeColor {
    IndexBackground,
    IndexText,
    IndexLink,
    IndexVlink,
    PageBackground,
    PageText,
    PageLink,
    PageVlink
};
inline constexpr int homeColorCount = 8;

// One of the eight colour buttons, in the order the dialog shows them.
struct HomeColorButton
{
    const char* group; // "MENU TREE" for the home index, "PAGE" for the home body page
    const char* caption;
    HomeColor value;
    bool background; // also offers the chooser's image choice
};

inline constexpr std::array<HomeColorButton, homeColorCount> homeColorButtons {{
    {"MENU TREE", "BACKGROUND", HomeColor::IndexBackground, true},
    {"MENU TREE", "TEXT COLOR", HomeColor::IndexText, false},
    {"MENU TREE", "LINK COLOR", HomeColor::IndexLink, false},
    {"MENU TREE", "VLINK COLOR", HomeColor::IndexVlink, false},
    {"PAGE", "BACKGROUND", HomeColor::PageBackground, true},
    {"PAGE", "TEXT COLOR", HomeColor::PageText, false},
    {"PAGE", "LINK COLOR", HomeColor::PageLink, false},
    {"PAGE", "VLINK COLOR", HomeColor::PageVlink, false},
}};

// The "HOME PAGE INFO" dialog's rules and state: the fifteen home page fields of the `company profile` row, loaded
// at each opening and stored only by SAVE PAGE, the picture and sound BROWSE buttons, the colour buttons, the
// preview, and leaving. The widget shows this state and forwards the user's actions here.
class HomePageEditor
{
public:
    HomePageEditor(SessionContext context, ImageChooser& images, ColorChooser& colors);

    // From the tree's home row: every field from the stored row, then the dialog.
    void open();
    void save();
    void browseImage();
    void browseSound();
    void chooseColor(int button);
    void viewPage();
    // EXIT, the menu's "Exit" and closing the window: typed changes are saved as SAVE PAGE saves them, dropped, or
    // kept in the open dialog, as the user answers.
    void exit();
    // Whether the dialog's values differ from what was loaded or last saved.
    bool hasChanges() const;

    const QString& text(HomeField field) const { return m_texts[std::size_t(field)]; }
    void setText(HomeField field, const QString& text) { m_texts[std::size_t(field)] = text; }
    const QString& color(HomeColor value) const { return m_colors[std::size_t(value)]; }
    const QString& pageImage() const { return m_pageImage; }
    // The page image as the dialog shows it; null when there is none to show.
    const QImage& picture() const { return m_picture; }

private:
    void showPicture();
    void keepAsSaved();

    SessionContext m_context;
    ImageChooser& m_images;
    ColorChooser& m_colorChooser;
    std::array<QString, homeFieldCount> m_texts;
    std::array<QString, homeColorCount> m_colors;
    QString m_pageImage;
    std::array<QString, homeFieldCount> m_savedTexts;
    std::array<QString, homeColorCount> m_savedColors;
    QString m_savedPageImage;
    QImage m_picture;
};
