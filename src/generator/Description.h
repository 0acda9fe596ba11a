#pragma once

#include <QByteArray>
#include <QString>

struct GenerationContext;
class PageMap;

// Appends the home page's description text with its embedded tokens replaced: |imagepath| (any case) writes
// the image prefix, |CAT:name| and |ITEM:number| (prefix in upper case) write the link prefix and the page
// the map gives, "NOT FOUND" for an unknown name. Other embedded tokens vanish; an unfinished one at the end
// is dropped.
void writeDescription(const QString& text, const GenerationContext& g, const PageMap& map, QByteArray& page);
