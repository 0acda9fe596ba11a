#pragma once

#include <QImage>

// The picture as an 8-bit palette image of at most 256 colours, with the palette chosen for this picture (median
// cut over its own colours); a picture that has no more than 256 colours keeps them exactly. The same picture always
// gives the same result.
QImage reduceTo256Colors(const QImage& image);
