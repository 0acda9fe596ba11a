/*
 * Converts between stored colour strings and QColor, and supplies simple image and colour choosers
 * behind the ImageChooser and ColorChooser interfaces. colorOfStored and storedColorOf are
 * inverses for any valid colour: "#" followed by two upper-case hex digits each for blue, green
 * and red. The image chooser puts every picture it returns into the local image folder and returns
 * only its file name. The colour chooser returns either an empty string for the scheme's setting,
 * a new stored colour, or the unchanged value.
 */
#include "editor/ui/StandInChoosers.h"

#include "app/AppState.h"
#include "store/FileCopy.h"
#include "text/TextHelpers.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

QColor colorOfStored(const QString& value)
{
    // Only "#" plus exactly six characters is accepted. For example, "#0000FF" gives bgr 0xFF,
    // which becomes red 255, green 0, blue 0.
    if (!value.startsWith(u'#') || value.size() != 7)
        return {};
    bool ok = false;
    const uint bgr = value.mid(1).toUInt(&ok, 16);
    if (!ok)
        return {};
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QString storedColorOf(const QColor& colour)
{
    const auto hex
        = [](int component) { return QStringLiteral("%1").arg(component, 2, 16, QLatin1Char('0')).toUpper(); };
    // The order is reversed from the usual RGB hex, so pure red comes out as "#0000FF".
    return u'#' + hex(colour.blue()) + hex(colour.green()) + hex(colour.red());
}

StandInImageChooser::StandInImageChooser(const AppState& state, QWidget* parent)
    : m_state(state)
    , m_parent(parent)
{ }

QString StandInImageChooser::selectImage(const QString& currentName)
{
    const QString folder = m_state.paths.localImagePath;
    const QString chosen = QFileDialog::getOpenFileName(m_parent, QStringLiteral("SELECT IMAGE"),
        currentName.isEmpty() ? folder : folder + currentName,
        QStringLiteral("Pictures (*.jpg *.JPG *.gif *.GIF);;All Files (*)"));
    // A cancelled file dialog keeps the current name.
    if (chosen.isEmpty())
        return currentName;
    const QString name = fileNamePart(chosen);
    // A picture already in the local folder is used in place. One from anywhere else is copied in,
    // replacing any file of that name, so that the returned bare name resolves.
    if (QFileInfo(chosen).absoluteDir() != QDir(folder)) {
        QString error;
        if (!copyFileReplacing(chosen, folder + name, &error)) {
            QMessageBox::information(m_parent, QStringLiteral("VENDRA"), error);
            // If the copy fails, the message is shown and the previous choice stands.
            return currentName;
        }
    }
    return name;
}

StandInColorChooser::StandInColorChooser(QWidget* parent)
    : m_parent(parent)
{ }

QString StandInColorChooser::chooseColor(const QString& value, ColorChoices offered)
{
    if (offered.scheme) {
        QMessageBox ask(QMessageBox::Question, QStringLiteral("Choose Color"), QStringLiteral("Which colour?"),
            QMessageBox::Cancel, m_parent);
        QPushButton* scheme = ask.addButton(QStringLiteral("USE SETTING SPECIFIED IN SCHEME"), QMessageBox::AcceptRole);
        QPushButton* colour = ask.addButton(QStringLiteral("SPECIFY A COLOR TO USE"), QMessageBox::AcceptRole);
        ask.setDefaultButton(colour);
        ask.exec();
        // The empty string means "use the scheme's setting".
        if (ask.clickedButton() == scheme)
            return {};
        // Cancel, or closing the box without either choice, leaves the value untouched.
        if (ask.clickedButton() != colour)
            return value;
    }
    const QColor start = colorOfStored(value);
    const QColor picked
        = QColorDialog::getColor(start.isValid() ? start : QColor(Qt::black), m_parent, QStringLiteral("Choose Color"));
    return picked.isValid() ? storedColorOf(picked) : value;
}
