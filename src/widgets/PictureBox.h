#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class QLabel;
class QWidget;

// A framed, centred picture box of at least the given size.
QLabel* makePictureBox(const QString& objectName, QSize minimum, QWidget* parent);

// Shows the picture in the box, scaled down (keeping its proportions) to what fits; a null picture empties it.
void showPicture(QLabel* box, const QImage& picture, QSize largest = {});
