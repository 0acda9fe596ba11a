#pragma once

#include "generator/SharedForms.h"
#include "generator/StyleSheet.h"

#include <QString>

class Database;
struct GenerationContext;
class PageMap;

// The `company profile` fields that only the home body page reads.
struct HomeFields
{
    QString title, metaDesc, metaKey;

    // Empty fields when the row cannot be read.
    static HomeFields read(Database& catalogDb);
};

// The tokens of the home body page: the company values (phone included), the page image, the title and meta
// texts (the company name when empty), the description with its embedded links, the home page colours and the
// cat: and item: links through the page map. A preview writes nothing for the title, the meta texts and the links.
class HomeBodyTokens : public TokenSource
{
public:
    enum class Use { Page, Preview };

    HomeBodyTokens(const GenerationContext& g, const HomeFields& fields, const PageMap& map, Use use = Use::Page);

    void append(const CompiledStyleSheet::Piece& piece, QByteArray& page) override;
    // A home page without its picture or logo shows none, rather than one of the image folder itself.
    bool dropsEnclosingPicture(const CompiledStyleSheet::Piece& piece) const override;

private:
    const GenerationContext& m_g;
    const PageMap& m_map;
    CompanyTokens m_company;
    ColourAttributes m_colours;
    HomeFields m_fields;
    Use m_use;
};
