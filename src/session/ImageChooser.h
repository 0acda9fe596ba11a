#pragma once

#include <QString>

// How logic asks the user for a picture: the "SELECT IMAGE" dialog in the program, a script in tests.
class ImageChooser
{
public:
    virtual ~ImageChooser() = default;

    // The chosen bare image name (copied into the local image folder when it came from elsewhere);
    // the empty text after "NO IMAGE"; currentName unchanged after "CANCEL".
    virtual QString selectImage(const QString& currentName) = 0;
};
