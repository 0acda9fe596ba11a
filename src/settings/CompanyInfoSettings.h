#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

struct AppState;
class ImageChooser;
class Interaction;

// One text box of the "Company Information" page and the `company profile` field behind it.
struct CompanyTextBox
{
    const char* label;
    const char* field;
};

inline constexpr std::array<CompanyTextBox, 11> companyTextBoxes {{
    {"Company Name:", "company name"},
    {"Address 1:", "address1"},
    {"Address 2:", "address2"},
    {"City:", "city"},
    {"State:", "state"},
    {"Zip Code:", "zip"},
    {"Phone #:", "Phone"},
    {"WWW URL:", "WWW location"},
    {"Email Account:", "email account"},
    {"Start File Name:", "Start File"},
    {"Mall URL:", "Mall Link"},
}};

// What the "Company Information" page shows, and its load, UPDATE, logo BROWSE and scheme choice.
class CompanyInfoSettings
{
public:
    static constexpr int wwwUrlBox = 7;
    static constexpr int startFileBox = 9;
    using SchemeChooser = std::function<void(AppState&, Interaction&, const QString&)>;

    // The scheme choice goes through chooser; by default the scheme store's chooseScheme.
    explicit CompanyInfoSettings(SchemeChooser chooser = {});

    // The entries of the "Catalog Scheme:" list (filled at start-up and after the home page editor).
    void setSchemeNames(const QStringList& names) { m_schemeNames = names; }
    const QStringList& schemeNames() const { return m_schemeNames; }

    void load(AppState& state, Interaction& ui);
    // Whether the values were stored.
    bool update(AppState& state, Interaction& ui);
    // The boxes or the logo differ from what was loaded or last stored.
    bool hasChanges() const { return m_texts != m_storedTexts || m_logoName != m_storedLogoName; }
    // "BROWSE": the logo through the "SELECT IMAGE" dialog; the new name reaches the table only with UPDATE.
    void browseLogo(AppState& state, ImageChooser& images);
    // The user picked name in the scheme list.
    void pickScheme(AppState& state, Interaction& ui, const QString& name);

    const QString& text(int box) const { return m_texts[box]; }
    void setText(int box, const QString& text) { m_texts[box] = text; }
    // The scheme the list shows; the list shows none when the name is not one of its entries.
    const QString& schemeName() const { return m_schemeName; }
    int schemeIndex() const { return m_schemeNames.indexOf(m_schemeName); }
    const QString& logoName() const { return m_logoName; }
    const QImage& logo() const { return m_logo; }

private:
    void showLogo(const AppState& state);

    SchemeChooser m_chooser;
    QStringList m_schemeNames;
    std::array<QString, companyTextBoxes.size()> m_texts;
    std::array<QString, companyTextBoxes.size()> m_storedTexts;
    QString m_storedLogoName;
    QString m_schemeName;
    QString m_logoName;
    QImage m_logo;
};
