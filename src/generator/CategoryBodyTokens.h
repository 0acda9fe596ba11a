#pragma once

#include "generator/SharedForms.h"
#include "generator/StyleSheet.h"
#include "store/CatalogRows.h"

struct GenerationContext;

// The tokens of a category's body page: the company values (no phone), the name, the description as stored,
// the page image, the page colours (the category's own, else the scheme's) and, where the page has one, the
// sound line. Any other token writes nothing.
class CategoryBodyTokens : public TokenSource
{
public:
    CategoryBodyTokens(const GenerationContext& g, const Category& c, BackSpelling spelling, bool withSound);

    void append(const CompiledStyleSheet::Piece& piece, QByteArray& page) override;
    // A category without a page image shows no picture, rather than one of the image folder itself.
    bool dropsEnclosingPicture(const CompiledStyleSheet::Piece& piece) const override;

private:
    const GenerationContext& m_g;
    const Category& m_c;
    bool m_withSound;
    CompanyTokens m_company;
    ColourAttributes m_colours;
};
