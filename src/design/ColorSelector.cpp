/*
 * Keeps the "Choose Color" dialog's state between the caller's value and the user's edits. open
 * picks the mode from the value's form, each mode method resets what that mode needs, and the
 * sliders reach the working value only when exitSelector builds the answer. Stored colours are "#"
 * followed by the blue, green and red pairs, and componentsOf reads them back in that order.
 */
#include "design/ColorSelector.h"

#include "images/PreviewImage.h"
#include "session/AppState.h"
#include "session/ImageChooser.h"

namespace {

// Answers a hex character's value, or -1 for any other character, so hexPair can stop at the first
// non-digit.
int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

// The hexadecimal number that the two characters from index `from` begin with; no digits read as 0.
int hexPair(const QString& text, qsizetype from)
{
    int value = 0;
    // Bounded by the text's size as well, so a short text reads as 0 rather than past its end; for
    // example "#1G" read from 1 gives 1, because 'G' stops the pair.
    for (qsizetype i = from; i < from + 2 && i < text.size(); ++i) {
        const int digit = hexDigit(text[i]);
        if (digit < 0)
            break;
        value = value * 16 + digit;
    }
    return value;
}

QString twoHexDigits(int value)
{
    // Width 2, base 16, padded with '0': 10 gives "0a", then "0A"; moveSlider keeps values within
    // 0 to 255, so two digits suffice.
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

ColorSelector::ColorSelector(const AppState& state)
    : m_state(state)
{ }

QString ColorSelector::storedColor(int red, int green, int blue)
{
    // Red 255, green 128, blue 0 gives "#0080FF".
    return QLatin1Char('#') + twoHexDigits(blue) + twoHexDigits(green) + twoHexDigits(red);
}

std::array<int, 3> ColorSelector::componentsOf(const QString& stored)
{
    std::array<int, 3> c {};
    // "#0080FF" reads back as Blue 0, Green 128, Red 255.
    c[Blue] = hexPair(stored, 1);
    c[Green] = hexPair(stored, 3);
    c[Red] = hexPair(stored, 5);
    return c;
}

void ColorSelector::open(const QString& value, ColorChoices offered)
{
    m_openedWith = value;
    // An empty value becomes NONE, so open and exit handle both alike; exitSelector answers NONE
    // as the empty text again.
    m_working = value.isEmpty() ? none : value;
    m_offered = offered;
    m_greyScales = false;
    // NONE means Scheme, a leading "#" means Color, and any other text is taken as an image name.
    if (m_working == none)
        chooseSchemeMode();
    else if (m_working.startsWith(QLatin1Char('#')))
        chooseColorMode();
    else
        chooseImageMode();
}

void ColorSelector::chooseSchemeMode()
{
    m_mode = Mode::Scheme;
    m_working = none;
    m_preview = QImage();
}

void ColorSelector::chooseColorMode()
{
    m_mode = Mode::Color;
    // An image name or NONE gives way to black, so the sliders have a colour to read; a colour
    // already held is kept.
    if (!m_working.startsWith(QLatin1Char('#')))
        m_working = QStringLiteral("#000000");
    m_sliders = componentsOf(m_working);
    m_preview = QImage();
}

void ColorSelector::chooseImageMode()
{
    // The working value stays: leaving at once answers the colour or the scheme's setting it held.
    m_mode = Mode::Image;
    showPreview();
}

void ColorSelector::moveSlider(Slider slider, int value)
{
    // 300 becomes 255 and -5 becomes 0.
    value = qBound(0, value, 255);
    if (m_greyScales)
        m_sliders.fill(value);
    else
        m_sliders[slider] = value;
}

void ColorSelector::setGreyScales(bool ticked)
{
    m_greyScales = ticked;
    m_sliders[Blue] = m_sliders[Red];
    m_sliders[Green] = m_sliders[Red];
}

void ColorSelector::browse(ImageChooser* images)
{
    if (!images)
        return;
    // The dialog is given the empty text rather than NONE, and an empty answer maps back to NONE.
    m_working = images->selectImage(m_working == none ? QString() : m_working);
    if (m_working.isEmpty())
        m_working = none;
    if (m_mode == Mode::Image)
        showPreview();
}

QString ColorSelector::exitSelector()
{
    // Only here do the sliders replace the working value, so moving them and then switching modes
    // leaves it untouched.
    if (m_mode == Mode::Color)
        m_working = storedColor(m_sliders[Red], m_sliders[Green], m_sliders[Blue]);
    return m_working == none ? QString() : m_working;
}

void ColorSelector::showPreview()
{
    // Without a catalogue there is no image folder, and a bare name must not be looked for wherever we run.
    const QString& folder = m_state.paths.localImagePath;
    // Colours and NONE have no preview.
    const bool named = m_working != none && !m_working.startsWith(QLatin1Char('#')) && !folder.isEmpty();
    m_preview = named ? previewImage(folder, m_working, m_state.programDir) : QImage();
}
