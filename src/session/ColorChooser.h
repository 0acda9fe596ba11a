#pragma once

#include <QString>

// Which choices besides "SPECIFY A COLOR TO USE" an opening of the colour chooser offers.
struct ColorChoices
{
    bool scheme = false; // "USE SETTING SPECIFIED IN SCHEME"
    bool image = false; // "SPECIFY AN IMAGE TO USE"
};

// How logic asks the user for a colour value: the "Choose Color" dialog in the program, a script in tests.
class ColorChooser
{
public:
    virtual ~ColorChooser() = default;

    // value and answer in the stored forms: empty (the scheme's setting), "#" + BGR hex, or an image name.
    virtual QString chooseColor(const QString& value, ColorChoices offered) = 0;
};
