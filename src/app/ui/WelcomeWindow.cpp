/*
 * Shows a fixed-size frameless splash window with a painted banner above a line of set-up text.
 */
#include "app/ui/WelcomeWindow.h"

#include <QFont>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

QPixmap welcomePicture()
{
    // The gradient covers the whole 360 by 140 pixmap, so none of its uninitialised content is
    // seen.
    QPixmap picture(360, 140);
    QPainter painter(&picture);
    // A vertical gradient, dark blue at the top to lighter blue at the bottom.
    QLinearGradient fill(0, 0, 0, picture.height());
    fill.setColorAt(0, QColor(0x1f, 0x3a, 0x6e));
    fill.setColorAt(1, QColor(0x4f, 0x86, 0xc6));
    painter.fillRect(picture.rect(), fill);
    QFont font = painter.font();
    font.setPointSize(28);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // The text is centred in the full rectangle in bold 28-point type.
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("WELCOME!"));
    return picture;
}

} // namespace

WelcomeWindow::WelcomeWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("welcomeWindow"));
    setWindowTitle(QStringLiteral("WELCOME!"));

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("welcomePicture"));
    picture->setPixmap(welcomePicture());
    auto* line = new QLabel(QStringLiteral("SETTING UP VENDRA FOR THE FIRST TIME........"), this);
    line->setObjectName(QStringLiteral("welcomeText"));
    line->setAlignment(Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addWidget(line);
    // The window takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
