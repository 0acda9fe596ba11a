#pragma once

#include "design/ColorChooser.h"
#include "images/ImageChooser.h"

#include <QColor>
#include <QString>

class QWidget;
struct AppState;

// Stand-ins for the "SELECT IMAGE" and "Choose Color" dialogs, which are built elsewhere and take their place
// behind the same interfaces when they land. Plain but usable: the editors work in the running program meanwhile.

// A file choice of a picture; one from another folder is copied into the local image folder.
class StandInImageChooser : public ImageChooser
{
public:
    StandInImageChooser(const AppState& state, QWidget* parent);
    QString selectImage(const QString& currentName) override;

private:
    const AppState& m_state;
    QWidget* m_parent;
};

// The platform's colour dialog; where the scheme's setting may be kept, the user is first asked which to use.
class StandInColorChooser : public ColorChooser
{
public:
    explicit StandInColorChooser(QWidget* parent);
    QString chooseColor(const QString& value, ColorChoices offered) override;

private:
    QWidget* m_parent;
};

// Between a stored colour ("#" and blue, green, red in hexadecimal) and the colour it names; an invalid colour for
// a value that names none.
QColor colorOfStored(const QString& value);
QString storedColorOf(const QColor& colour);
