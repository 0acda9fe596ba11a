#pragma once

#include "app/ui/MainWindow.h"
#include "images/ImageChooser.h"

// The window's picture chooser, asked for anew at each use: the window may put another one in its place.
class WindowImageChooser : public ImageChooser
{
public:
    explicit WindowImageChooser(MainWindow& window)
        : m_window(window)
    { }
    QString selectImage(const QString& currentName) override
    {
        return m_window.imageChooser().selectImage(currentName);
    }

private:
    MainWindow& m_window;
};
