#include "design/ColorSelector.h"
#include "images/ImageTestFiles.h"
#include "session/AppState.h"
#include "support/QtPrint.h"
#include "support/ScriptedChoosers.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Mode = ColorSelector::Mode;

class ColorSelectorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        state.programDir = dir.path() + QStringLiteral("/");
        state.paths.localImagePath = state.programDir + QStringLiteral("shop/images/");
        ASSERT_TRUE(QDir().mkpath(state.paths.localImagePath));
        ASSERT_TRUE(gradient(30, 20).save(state.programDir + QStringLiteral("nogifs.jpg"), "JPG", 75));
    }

    QString sliders() const
    {
        return QStringLiteral("%1 %2 %3")
            .arg(selector.slider(ColorSelector::Red))
            .arg(selector.slider(ColorSelector::Green))
            .arg(selector.slider(ColorSelector::Blue));
    }

    QTemporaryDir dir;
    AppState state;
    ColorSelector selector {state};
};

// Opening on each value form, then EXIT SELECTOR at once.
struct OpeningCase
{
    const char* value;
    ColorChoices offered;
    Mode mode;
    const char* working;
    const char* sliders; // "RED GREEN BLUE" in colour mode, ignored otherwise
    const char* answer;
};

const OpeningCase openings[] = {
    // The scheme's setting, with its choice offered and without it (the home page editor's text colours).
    {"", {true, false}, Mode::Scheme, "NONE", nullptr, ""},
    {"", {false, false}, Mode::Scheme, "NONE", nullptr, ""},
    {"", {false, true}, Mode::Scheme, "NONE", nullptr, ""},
    // Colours: digit pairs are blue, green, red.
    {"#0000FF", {false, false}, Mode::Color, "#0000FF", "255 0 0", "#0000FF"},
    {"#FF8000", {true, true}, Mode::Color, "#FF8000", "0 128 255", "#FF8000"},
    {"#0a0b0c", {false, false}, Mode::Color, "#0a0b0c", "12 11 10", "#0A0B0C"},
    // Ill-formed colours: each pair reads as far as it holds hexadecimal digits.
    {"#12", {false, false}, Mode::Color, "#12", "0 0 18", "#120000"},
    {"#1G2345", {false, false}, Mode::Color, "#1G2345", "69 35 1", "#012345"},
    {"#", {false, false}, Mode::Color, "#", "0 0 0", "#000000"},
    {"#ZZZZZZ", {false, false}, Mode::Color, "#ZZZZZZ", "0 0 0", "#000000"},
    // Anything else is a picture, even with the image choice hidden.
    {"PAPER.JPG", {true, true}, Mode::Image, "PAPER.JPG", nullptr, "PAPER.JPG"},
    {"PAPER.JPG", {false, false}, Mode::Image, "PAPER.JPG", nullptr, "PAPER.JPG"},
};

TEST_F(ColorSelectorTest, ModeAndAnswerFollowTheValueOpenedWith)
{
    for (const OpeningCase& c : openings) {
        const QString value = QLatin1String(c.value);
        selector.open(value, c.offered);
        SCOPED_TRACE(c.value);
        EXPECT_EQ(selector.mode(), c.mode);
        EXPECT_EQ(selector.workingValue(), QLatin1String(c.working));
        EXPECT_EQ(selector.offered().scheme, c.offered.scheme);
        EXPECT_EQ(selector.offered().image, c.offered.image);
        EXPECT_EQ(selector.openedWith(), value);
        EXPECT_EQ(selector.slidersEnabled(), c.mode == Mode::Color);
        EXPECT_EQ(selector.swatchVisible(), c.mode == Mode::Color);
        EXPECT_EQ(selector.previewVisible(), c.mode == Mode::Image);
        EXPECT_EQ(selector.browseVisible(), c.mode == Mode::Image);
        if (c.sliders) {
            EXPECT_EQ(sliders(), QLatin1String(c.sliders));
        }
        EXPECT_EQ(selector.exitSelector(), QLatin1String(c.answer));
    }
}

TEST_F(ColorSelectorTest, StoredColorIsBlueGreenRedInUpperCaseHex)
{
    const std::tuple<int, int, int, const char*> cases[] = {
        {255, 128, 0, "#0080FF"},
        {10, 10, 10, "#0A0A0A"},
        {0, 0, 0, "#000000"},
        {255, 255, 255, "#FFFFFF"},
        {1, 2, 171, "#AB0201"},
    };
    for (const auto& [red, green, blue, stored] : cases) {
        EXPECT_EQ(ColorSelector::storedColor(red, green, blue), QLatin1String(stored));
        const std::array<int, 3> back = ColorSelector::componentsOf(QLatin1String(stored));
        EXPECT_EQ(back[ColorSelector::Red], red) << stored;
        EXPECT_EQ(back[ColorSelector::Green], green) << stored;
        EXPECT_EQ(back[ColorSelector::Blue], blue) << stored;
    }
}

TEST_F(ColorSelectorTest, SlidersMakeTheAnswerAndTheSwatch)
{
    selector.open(QStringLiteral("#000000"), {});
    selector.moveSlider(ColorSelector::Red, 255);
    selector.moveSlider(ColorSelector::Green, 128);
    EXPECT_EQ(selector.swatch(), QColor(255, 128, 0));
    EXPECT_EQ(selector.exitSelector(), QStringLiteral("#0080FF"));
}

// Changing the mode by the option buttons, then EXIT SELECTOR.
struct ModeCase
{
    const char* value;
    void (ColorSelector::*choose)();
    Mode mode;
    const char* answer;
};

const ModeCase modeChanges[] = {
    // The colour option on a picture or on the scheme's setting starts from black.
    {"PAPER.JPG", &ColorSelector::chooseColorMode, Mode::Color, "#000000"},
    {"", &ColorSelector::chooseColorMode, Mode::Color, "#000000"},
    // The image option keeps the value: leaving at once answers the colour or the empty text.
    {"#0000FF", &ColorSelector::chooseImageMode, Mode::Image, "#0000FF"},
    {"", &ColorSelector::chooseImageMode, Mode::Image, ""},
    // The scheme option always answers the empty text.
    {"#0000FF", &ColorSelector::chooseSchemeMode, Mode::Scheme, ""},
    {"PAPER.JPG", &ColorSelector::chooseSchemeMode, Mode::Scheme, ""},
};

TEST_F(ColorSelectorTest, OptionButtonsChangeTheModeAndTheAnswer)
{
    for (const ModeCase& c : modeChanges) {
        selector.open(QLatin1String(c.value), {true, true});
        (selector.*c.choose)();
        EXPECT_EQ(selector.mode(), c.mode) << c.value;
        EXPECT_EQ(selector.exitSelector(), QLatin1String(c.answer)) << c.value;
    }
}

TEST_F(ColorSelectorTest, GreyScalesMoveTheSlidersTogether)
{
    selector.open(QStringLiteral("#1E140A"), {}); // RED 10, GREEN 20, BLUE 30
    EXPECT_EQ(sliders(), QStringLiteral("10 20 30"));
    selector.setGreyScales(true);
    EXPECT_EQ(sliders(), QStringLiteral("10 10 10"));
    selector.moveSlider(ColorSelector::Green, 200);
    EXPECT_EQ(sliders(), QStringLiteral("200 200 200"));
    EXPECT_EQ(selector.exitSelector(), QStringLiteral("#C8C8C8"));

    // Unticking also gives BLUE and GREEN the value of RED; afterwards the sliders move alone again.
    selector.open(QStringLiteral("#1E140A"), {});
    EXPECT_FALSE(selector.greyScales());
    selector.setGreyScales(false);
    EXPECT_EQ(sliders(), QStringLiteral("10 10 10"));
    selector.moveSlider(ColorSelector::Blue, 40);
    EXPECT_EQ(sliders(), QStringLiteral("10 10 40"));
}

TEST_F(ColorSelectorTest, EveryOpeningUnticksGreyScalesAndOtherModesLeaveTheSlidersAlone)
{
    selector.open(QStringLiteral("#102030"), {});
    selector.setGreyScales(true);
    selector.open(QStringLiteral("PAPER.JPG"), {false, true});
    EXPECT_FALSE(selector.greyScales());
    EXPECT_EQ(sliders(), QStringLiteral("48 48 48"));
    selector.open(QString(), {true, false});
    EXPECT_EQ(sliders(), QStringLiteral("48 48 48"));
}

TEST_F(ColorSelectorTest, BrowseAsksForAPictureWithTheWorkingValue)
{
    ScriptedImageChooser images;
    images.answers.enqueue(std::nullopt); // CANCEL
    images.answers.enqueue(QStringLiteral("BRICK.JPG"));
    images.answers.enqueue(QString()); // NO IMAGE

    selector.open(QStringLiteral("PAPER.JPG"), {false, true});
    selector.browse(&images);
    EXPECT_EQ(selector.workingValue(), QStringLiteral("PAPER.JPG"));
    selector.browse(&images);
    EXPECT_EQ(selector.workingValue(), QStringLiteral("BRICK.JPG"));
    selector.browse(&images);
    EXPECT_EQ(selector.exitSelector(), QString());
    EXPECT_EQ(images.opened,
        (QStringList {QStringLiteral("PAPER.JPG"), QStringLiteral("PAPER.JPG"), QStringLiteral("BRICK.JPG")}));

    // The scheme's setting is no picture name; cancelling keeps it.
    images.opened.clear();
    selector.open(QString(), {true, true});
    selector.chooseImageMode();
    selector.browse(&images);
    EXPECT_EQ(images.opened, QStringList {QString()});
    EXPECT_EQ(selector.exitSelector(), QString());

    // Without a picture dialog there is nothing to browse.
    selector.open(QStringLiteral("PAPER.JPG"), {false, true});
    selector.browse(nullptr);
    EXPECT_EQ(selector.exitSelector(), QStringLiteral("PAPER.JPG"));
}

TEST_F(ColorSelectorTest, ImageModeShowsThePictureByThePreviewRule)
{
    const QString& folder = state.paths.localImagePath;
    ASSERT_TRUE(gradient(64, 48).save(folder + QStringLiteral("PAPER.JPG"), "JPG", 90));
    ASSERT_TRUE(writeBytes(folder + QStringLiteral("ANIM.GIF"), tinyGif()));

    selector.open(QStringLiteral("PAPER.JPG"), {false, true});
    EXPECT_EQ(selector.preview().size(), QSize(64, 48));
    EXPECT_EQ(selector.preview().format(), QImage::Format_Indexed8);

    selector.open(QStringLiteral("ANIM.GIF"), {false, true});
    EXPECT_EQ(selector.preview().size(), QSize(30, 20)); // the no-GIF picture
    EXPECT_EQ(selector.workingValue(), QStringLiteral("ANIM.GIF"));

    selector.open(QStringLiteral("MISSING.JPG"), {false, true});
    EXPECT_TRUE(selector.preview().isNull());
    EXPECT_EQ(selector.exitSelector(), QStringLiteral("MISSING.JPG"));

    // The picture chosen by BROWSE is shown at once; colour and scheme modes clear it.
    ScriptedImageChooser images;
    images.answers.enqueue(QStringLiteral("PAPER.JPG"));
    selector.browse(&images);
    EXPECT_EQ(selector.preview().size(), QSize(64, 48));
    selector.chooseColorMode();
    EXPECT_TRUE(selector.preview().isNull());

    // Without a catalogue there is no image folder to show a picture from.
    state.paths.localImagePath.clear();
    selector.open(QStringLiteral("PAPER.JPG"), {false, true});
    EXPECT_TRUE(selector.preview().isNull());
}

} // namespace
