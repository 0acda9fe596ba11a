/*
 * Tests drive the colour chooser through its modal run and check what chooseColor returns. Each
 * test queues a handler for the window named "chooseColor", then calls chooseColor. The handler
 * checks widgets and clicks them, then leaves the dialog. The fixture builds one dialog on one
 * AppState, and a test may open it several times. The tests cover which controls show for the
 * offered choices, how a value appears on the sliders, labels and swatch, how grey scales link the
 * channels, what a plain close answers, browsing through an image chooser, and layout at the
 * smallest size.
 */
#include "design/ui/ColorChooserDialog.h"
#include "session/AppState.h"
#include "support/DialogHelpers.h"
#include "support/QtPrint.h"
#include "support/ScriptedChoosers.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <gtest/gtest.h>

namespace {

class ColorChooserDialogTest : public ::testing::Test
{
protected:
    // Opens the dialog on value, lets act work on it, and answers what chooseColor returned.
    QString choose(const QString& value, ColorChoices offered, const std::function<void(QWidget*)>& act)
    {
        // The handler is queued before the call because act runs while chooseColor is still open,
        // and act is what closes it.
        answerModalNamed(QStringLiteral("chooseColor"), act);
        return dialog.chooseColor(value, offered);
    }

    // EXIT SELECTOR is the way out that returns the dialog's current choice; close() returns the
    // value the dialog was opened with, as the third test shows.
    void exitSelector(QWidget* d) { childNamed<QPushButton>(d, QStringLiteral("EXIT SELECTOR"))->click(); }

    AppState state;
    // Declared after state, so state is already constructed when the dialog is built on it.
    ColorChooserDialog dialog {state};
};

TEST_F(ColorChooserDialogTest, ShowsAColourOnItsSlidersAndSwatch)
{
    // No choices are offered, so only the colour radio button applies. For "#0000FF" the red
    // slider reads 255 and the swatch is (255,0,0), so the last two hex digits land on red.
    const QString answer = choose(QStringLiteral("#0000FF"), {}, [&](QWidget* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Choose Color"));
        EXPECT_FALSE(childNamed<QRadioButton>(d, QStringLiteral("USE SETTING SPECIFIED IN SCHEME"))->isVisible());
        EXPECT_FALSE(childNamed<QRadioButton>(d, QStringLiteral("SPECIFY AN IMAGE TO USE"))->isVisible());
        EXPECT_TRUE(childNamed<QRadioButton>(d, QStringLiteral("SPECIFY A COLOR TO USE"))->isChecked());
        EXPECT_EQ(childNamed<QSlider>(d, QStringLiteral("red"))->value(), 255);
        EXPECT_EQ(childNamed<QSlider>(d, QStringLiteral("green"))->value(), 0);
        EXPECT_EQ(childNamed<QLabel>(d, QStringLiteral("redValue"))->text(), QStringLiteral("255"));
        EXPECT_EQ(childNamed<QLabel>(d, QStringLiteral("blueValue"))->text(), QStringLiteral("0"));
        QWidget* swatch = childNamed<QWidget>(d, QStringLiteral("swatch"));
        EXPECT_TRUE(swatch->isVisible());
        EXPECT_EQ(swatch->palette().color(QPalette::Window), QColor(255, 0, 0));
        EXPECT_FALSE(childNamed<QPushButton>(d, QStringLiteral("BROWSE"))->isVisible());
        exitSelector(d);
    });
    // Exiting without touching anything returns the string exactly as it was given.
    EXPECT_EQ(answer, QStringLiteral("#0000FF"));
}

TEST_F(ColorChooserDialogTest, OptionsSlidersAndGreyScalesMakeTheAnswer)
{
    // With both choices offered and an empty value, the scheme setting starts checked and the
    // sliders stay disabled until SPECIFY A COLOR is clicked.
    const QString answer = choose(QString(), {true, true}, [&](QWidget* d) {
        EXPECT_TRUE(childNamed<QRadioButton>(d, QStringLiteral("USE SETTING SPECIFIED IN SCHEME"))->isChecked());
        EXPECT_FALSE(childNamed<QSlider>(d, QStringLiteral("red"))->isEnabled());
        EXPECT_FALSE(childNamed<QCheckBox>(d, QStringLiteral("GREY SCALES"))->isEnabled());
        childNamed<QRadioButton>(d, QStringLiteral("SPECIFY A COLOR TO USE"))->click();
        EXPECT_TRUE(childNamed<QSlider>(d, QStringLiteral("red"))->isEnabled());
        // With GREY SCALES ticked, setting green to 200 moves blue and red with it.
        childNamed<QCheckBox>(d, QStringLiteral("GREY SCALES"))->click();
        childNamed<QSlider>(d, QStringLiteral("green"))->setValue(200);
        EXPECT_EQ(childNamed<QSlider>(d, QStringLiteral("blue"))->value(), 200);
        EXPECT_EQ(childNamed<QLabel>(d, QStringLiteral("redValue"))->text(), QStringLiteral("200"));
        exitSelector(d);
    });
    // 200 is C8 in hex. All three channels are equal, so the byte order does not matter.
    EXPECT_EQ(answer, QStringLiteral("#C8C8C8"));
}

TEST_F(ColorChooserDialogTest, ClosingOtherwiseAnswersTheValueItWasOpenedWith)
{
    // An empty value, a colour and an image name: each is changed on the sliders, and close()
    // still answers the original.
    for (const QString& value : {QString(), QStringLiteral("#102030"), QStringLiteral("PAPER.JPG")}) {
        const QString answer = choose(value, {true, true}, [&](QWidget* d) {
            childNamed<QRadioButton>(d, QStringLiteral("SPECIFY A COLOR TO USE"))->click();
            childNamed<QSlider>(d, QStringLiteral("red"))->setValue(99);
            d->close();
        });
        EXPECT_EQ(answer, value);
    }
}

TEST_F(ColorChooserDialogTest, BrowseGoesThroughThePictureDialogWhenThereIsOne)
{
    choose(QStringLiteral("PAPER.JPG"), {false, true}, [&](QWidget* d) {
        QPushButton* browse = childNamed<QPushButton>(d, QStringLiteral("BROWSE"));
        EXPECT_TRUE(browse->isVisible());
        // No image chooser has been set on this dialog yet, so BROWSE shows but cannot be pressed.
        EXPECT_FALSE(browse->isEnabled());
        exitSelector(d);
    });

    ScriptedImageChooser images;
    images.answers.enqueue(QString()); // NO IMAGE
    // Once a chooser is set, BROWSE opens it on the current value, and its empty answer becomes
    // the dialog's answer.
    dialog.setImageChooser(&images);
    const QString answer = choose(QStringLiteral("PAPER.JPG"), {false, true}, [&](QWidget* d) {
        childNamed<QPushButton>(d, QStringLiteral("BROWSE"))->click();
        exitSelector(d);
    });
    EXPECT_EQ(images.opened, QStringList {QStringLiteral("PAPER.JPG")});
    EXPECT_EQ(answer, QString());
}

TEST_F(ColorChooserDialogTest, NothingIsClippedAtItsSmallestSize)
{
    // Checked once for a colour value and once for an image name.
    for (const QString& value : {QStringLiteral("#102030"), QStringLiteral("PAPER.JPG")}) {
        choose(value, {true, true}, [&](QWidget* d) {
            d->resize(d->minimumSizeHint());
            // Lets the layout apply the resize before clippedWidgets measures the children.
            QApplication::processEvents();
            EXPECT_EQ(clippedWidgets(d), QStringList()) << value.toStdString();
            exitSelector(d);
        });
    }
}

} // namespace
