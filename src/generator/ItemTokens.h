#pragma once

#include "generator/SharedForms.h"
#include "generator/StyleSheet.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

struct Category;
struct GenerationContext;
struct PageItem;

// What an item page takes from its category; the same for every item of the category, so made once.
struct ItemCategoryForm
{
    QString styleSheet; // the category's `item style sheet`, else the scheme's
    ColourAttributes colours;
    QByteArray choices[5];

    // The form of the category, or the scheme's alone without one. A background picture is named after
    // backgroundPrefix.
    static ItemCategoryForm of(const Category* c, const GenerationContext& g, const QString& backgroundPrefix);
};

// The tokens of an item page, for one item at a time. A preview writes nothing for the cart type, the cgirun and
// script paths, the plain price, the sound, the ship class and the user-defined fields.
class ItemTokens : public TokenSource
{
public:
    enum class Use { Page, Preview };

    explicit ItemTokens(const GenerationContext& g, Use use = Use::Page);

    // returnToParent is the page the item's "return" link leads to.
    void setItem(const PageItem& item, const ItemCategoryForm& form, const QString& returnToParent);

    void append(const CompiledStyleSheet::Piece& piece, QByteArray& page) override;

private:
    void appendCurrency(const QVariant& value, QByteArray& page) const;

    const GenerationContext& m_g;
    Use m_use;
    CompanyTokens m_company;
    QLocale m_locale; // the user's regional settings
    QByteArray m_cgirunPath, m_scriptPath, m_cartType, m_imagePrefix, m_thumbHeight, m_thumbWidth;
    const PageItem* m_item = nullptr;
    const ItemCategoryForm* m_form = nullptr;
    const QString* m_returnToParent = nullptr;
};
