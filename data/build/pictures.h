#pragma once

#include <QImage>
#include <QString>

// Pictures drawn at build time with QPainter: no files, no randomness, the same pixels on every run.
namespace pictures {

// A product photograph stand-in: gradient, soft shapes, an object chosen from the words of the title,
// and the title itself. kind is a hint ("item", "category", "logo", "home").
QImage product(const QString& title, const QString& subtitle, const QString& kind, int width = 800, int height = 600);

// The "made with VENDRA" credit logo, vdlogo.jpg.
QImage creditLogo();
// The picture shown instead of a GIF file, nogifs.jpg.
QImage noGifs();

// Pictures named by the shipped style sheets and schemes (styles/images).
QImage rule(); // RULE.JPG: a thin ornamental line
QImage button(const QString& text, int hue); // BTN_*.JPG
QImage linen(); // LINEN.JPG: a tileable woven background

} // namespace pictures
