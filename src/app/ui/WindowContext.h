#pragma once

#include "app/ui/MainWindow.h"
#include "session/AppState.h"
#include "session/ImageChooser.h"
#include "session/SessionContext.h"

struct AppState;
class ColorChooser;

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

// The editors' view of the window: the state and the window's user.
inline SessionContext windowEditorContext(MainWindow& window, AppState& state)
{
    return {state, window.interaction(), state.events};
}

// Owns, for the window's lifetime, a piece of logic made from the window's editor context, its picture chooser and
// a colour chooser (the catalogue editor, the home page editor).
template <typename Logic> class WindowOwned : public QObject
{
public:
    WindowOwned(MainWindow& window, AppState& state, ColorChooser& colors)
        : QObject(&window)
        , m_images(window)
        , logic(windowEditorContext(window, state), m_images, colors)
    { }

private:
    WindowImageChooser m_images;

public:
    Logic logic;
};
