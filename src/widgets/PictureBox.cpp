/*
 * Makes framed picture labels and shows images in them, shrinking only images larger than the room
 * available.
 */
#include "widgets/PictureBox.h"

#include <QLabel>
#include <QPixmap>

QLabel* makePictureBox(const QString& objectName, QSize minimum, QWidget* parent)
{
    auto* box = new QLabel(parent);
    box->setObjectName(objectName);
    box->setMinimumSize(minimum);
    box->setAlignment(Qt::AlignCenter);
    box->setFrameShape(QFrame::Panel);
    box->setFrameShadow(QFrame::Sunken);
    return box;
}

void showPicture(QLabel* box, const QImage& picture, QSize largest)
{
    if (picture.isNull()) {
        box->clear();
        return;
    }
    // The room is the box's inside, capped by largest when that is valid and never below 16×16.
    // For example, a 400×300 image in 200×200 of room becomes 200×150, while a 100×80 image is
    // shown as it is.
    QSize room = box->contentsRect().size();
    if (largest.isValid())
        room = room.boundedTo(largest);
    room = room.expandedTo(QSize(16, 16));
    QPixmap pixmap = QPixmap::fromImage(picture);
    if (pixmap.width() > room.width() || pixmap.height() > room.height())
        pixmap = pixmap.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    box->setPixmap(pixmap);
}
