#pragma once

#include "design/ColorSelector.h"
#include "session/ColorChooser.h"

#include <QDialog>
#include <array>

struct AppState;
class ImageChooser;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;

// The modal "Choose Color" dialog. Created once and hidden between openings; every colour and background
// button of the editors reaches it through ColorChooser.
class ColorChooserDialog : public QDialog, public ColorChooser
{
    Q_OBJECT
public:
    explicit ColorChooserDialog(const AppState& state, QWidget* parent = nullptr);

    // The picture dialog behind BROWSE; while there is none, BROWSE is shown but cannot be pressed.
    void setImageChooser(ImageChooser* images);

    QString chooseColor(const QString& value, ColorChoices offered) override;

    const ColorSelector& selector() const { return m_logic; }

private:
    void showState();
    void exitSelector();

    ColorSelector m_logic;
    ImageChooser* m_images = nullptr;
    bool m_exited = false;
    QString m_answer;

    QRadioButton* m_schemeOption = nullptr;
    QRadioButton* m_colorOption = nullptr;
    QRadioButton* m_imageOption = nullptr;
    std::array<QSlider*, 3> m_sliders {};
    std::array<QLabel*, 3> m_boxes {};
    QCheckBox* m_greyScales = nullptr;
    QFrame* m_swatch = nullptr;
    QLabel* m_preview = nullptr;
    QPushButton* m_browse = nullptr;
};
