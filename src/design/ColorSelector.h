#pragma once

#include "session/ColorChooser.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <array>

struct AppState;
class ImageChooser;

// What the "Choose Color" dialog shows and does, without the widgets: the working value, the mode, the three
// sliders and "GREY SCALES", the image preview, BROWSE and "EXIT SELECTOR". It outlives every opening, so the
// sliders stay where the last colour left them while another mode is shown.
class ColorSelector
{
public:
    enum class Mode { Scheme, Color, Image };
    enum Slider { Red, Green, Blue };

    // The working value's stand-in for the empty value (the scheme's setting); callers never receive it.
    static inline const QString none = QStringLiteral("NONE");

    // state gives the local image folder and the program directory of the image preview.
    explicit ColorSelector(const AppState& state);

    // A new opening on value with the choices offered; the mode follows the value even when its choice is hidden.
    void open(const QString& value, ColorChoices offered);

    // Mouse presses on the three option buttons.
    void chooseSchemeMode();
    void chooseColorMode();
    void chooseImageMode();

    void moveSlider(Slider slider, int value);
    // Ticked or unticked, BLUE and GREEN take RED's value.
    void setGreyScales(bool ticked);
    // BROWSE: the image dialog answers the new working value. Without one there is nothing to browse.
    void browse(ImageChooser* images);
    // "EXIT SELECTOR": the answer for the caller.
    QString exitSelector();
    // What the caller receives when the window is closed any other way: the value it was opened with.
    const QString& openedWith() const { return m_openedWith; }

    Mode mode() const { return m_mode; }
    ColorChoices offered() const { return m_offered; }
    const QString& workingValue() const { return m_working; }
    int slider(Slider slider) const { return m_sliders[slider]; }
    bool greyScales() const { return m_greyScales; }
    bool slidersEnabled() const { return m_mode == Mode::Color; }
    bool browseVisible() const { return m_mode == Mode::Image; }
    bool swatchVisible() const { return m_mode == Mode::Color; }
    bool previewVisible() const { return m_mode == Mode::Image; }
    QColor swatch() const { return QColor(m_sliders[Red], m_sliders[Green], m_sliders[Blue]); }
    const QImage& preview() const { return m_preview; }

    // "#" and the BLUE, GREEN and RED values as two upper-case hexadecimal digits each.
    static QString storedColor(int red, int green, int blue);
    // The three components a stored colour's digit pairs read as; a pair reads as far as it holds hex digits.
    static std::array<int, 3> componentsOf(const QString& stored);

private:
    void showPreview();

    const AppState& m_state;
    QString m_openedWith;
    QString m_working = none;
    ColorChoices m_offered;
    Mode m_mode = Mode::Scheme;
    std::array<int, 3> m_sliders {0, 0, 0};
    bool m_greyScales = false;
    QImage m_preview;
};
