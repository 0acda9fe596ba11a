/*
 * A modal dialog that shows one ColorSelector and passes every user action to it. Each radio
 * button, slider, the grey-scale box and BROWSE call one method on m_logic and then showState,
 * which rewrites every widget from the selector's state. chooseColor opens the selector with the
 * starting value and the offered choices, runs the dialog, and returns the selector's answer only
 * when EXIT SELECTOR ended it. The slider and value-box arrays are indexed by
 * ColorSelector::Slider, so sliderRows fixes both each slider's grid row and its slot.
 */
#include "design/ui/ColorChooserDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// The minimum size of the swatch and of the preview. It is also the smallest room a preview
// picture is fitted into.
const QSize displaySize(180, 120);

// Labels from top to bottom, with the component each slider sets.
const std::pair<const char*, ColorSelector::Slider> sliderRows[] = {
    {"RED:", ColorSelector::Red},
    {"GREEN:", ColorSelector::Green},
    {"BLUE:", ColorSelector::Blue},
};

} // namespace

ColorChooserDialog::ColorChooserDialog(const AppState& state, QWidget* parent)
    : QDialog(parent)
    , m_logic(state)
{
    setObjectName(QStringLiteral("chooseColor"));
    setWindowTitle(QStringLiteral("Choose Color"));
    setModal(true);

    auto* options = new QGroupBox(this);
    m_schemeOption = new QRadioButton(QStringLiteral("USE SETTING SPECIFIED IN SCHEME"), options);
    m_colorOption = new QRadioButton(QStringLiteral("SPECIFY A COLOR TO USE"), options);
    m_imageOption = new QRadioButton(QStringLiteral("SPECIFY AN IMAGE TO USE"), options);
    auto* optionLayout = new QVBoxLayout(options);
    auto* group = new QButtonGroup(this);
    for (QRadioButton* option : {m_schemeOption, m_colorOption, m_imageOption}) {
        group->addButton(option);
        optionLayout->addWidget(option);
    }
    connect(m_schemeOption, &QRadioButton::clicked, this, [this] {
        m_logic.chooseSchemeMode();
        showState();
    });
    connect(m_colorOption, &QRadioButton::clicked, this, [this] {
        m_logic.chooseColorMode();
        showState();
    });
    connect(m_imageOption, &QRadioButton::clicked, this, [this] {
        m_logic.chooseImageMode();
        showState();
    });

    auto* sliders = new QGridLayout;
    int row = 0;
    for (const auto& [caption, component] : sliderRows) {
        auto* slider = new QSlider(Qt::Horizontal, this);
        // For example, "RED:" loses its colon and becomes "red", and its value box below becomes
        // "redValue".
        slider->setObjectName(QString::fromLatin1(caption).chopped(1).toLower());
        slider->setRange(0, 255);
        slider->setMinimumWidth(180);
        auto* box = new QLabel(this);
        box->setObjectName(slider->objectName() + QStringLiteral("Value"));
        box->setFrameShape(QFrame::Panel);
        box->setFrameShadow(QFrame::Sunken);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Four digit widths hold "255" with room to spare.
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
        auto* label = new QLabel(QLatin1String(caption), this);
        label->setBuddy(slider);
        sliders->addWidget(label, row, 0);
        sliders->addWidget(slider, row, 1);
        sliders->addWidget(box, row, 2);
        // valueChanged also fires when showState calls setValue, which is why showState blocks the
        // slider's signals while it writes.
        connect(slider, &QSlider::valueChanged, this, [this, component](int value) {
            m_logic.moveSlider(component, value);
            showState();
        });
        // showState reads these back by looping i over the array and casting i to Slider. Storage
        // and lookup agree only while each Slider value matches its place in the array.
        m_sliders[component] = slider;
        m_boxes[component] = box;
        ++row;
    }
    sliders->setColumnStretch(1, 1);
    m_greyScales = new QCheckBox(QStringLiteral("GREY SCALES"), this);
    connect(m_greyScales, &QCheckBox::clicked, this, [this](bool ticked) {
        m_logic.setGreyScales(ticked);
        showState();
    });
    // The check box sits in the slider column, on the row after the last slider.
    sliders->addWidget(m_greyScales, row, 1);

    m_swatch = new QFrame(this);
    m_swatch->setObjectName(QStringLiteral("swatch"));
    m_swatch->setFrameShape(QFrame::Box);
    m_swatch->setMinimumSize(displaySize);
    m_swatch->setAutoFillBackground(true);
    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setMinimumSize(displaySize);
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setFrameShape(QFrame::Box);
    auto* display = new QVBoxLayout;
    display->addWidget(m_swatch, 1);
    display->addWidget(m_preview, 1);

    m_browse = new QPushButton(QStringLiteral("BROWSE"), this);
    connect(m_browse, &QPushButton::clicked, this, [this] {
        m_logic.browse(m_images);
        showState();
    });
    auto* exit = new QPushButton(QStringLiteral("EXIT SELECTOR"), this);
    exit->setDefault(true);
    connect(exit, &QPushButton::clicked, this, &ColorChooserDialog::exitSelector);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_browse);
    buttons->addStretch();
    buttons->addWidget(exit);

    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(options);
    left->addLayout(sliders);
    left->addStretch();
    top->addLayout(left, 1);
    top->addLayout(display);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    // With no image chooser, BROWSE stays disabled until setImageChooser is given one.
    setImageChooser(nullptr);
}

void ColorChooserDialog::setImageChooser(ImageChooser* images)
{
    m_images = images;
    m_browse->setEnabled(images != nullptr);
}

QString ColorChooserDialog::chooseColor(const QString& value, ColorChoices offered)
{
    m_logic.open(value, offered);
    // Reset on each opening so that an EXIT from an earlier run does not carry over.
    m_exited = false;
    showState();
    exec();
    // Any other way of closing, such as Esc or the window's close button, returns the value the
    // selector opened with, so the caller's value is left as it was.
    return m_exited ? m_answer : m_logic.openedWith();
}

void ColorChooserDialog::exitSelector()
{
    // The answer is stored before accept(), because accept ends exec() inside chooseColor, and
    // chooseColor reads m_answer straight away.
    m_answer = m_logic.exitSelector();
    m_exited = true;
    accept();
}

void ColorChooserDialog::showState()
{
    using Mode = ColorSelector::Mode;
    const ColorChoices offered = m_logic.offered();
    m_schemeOption->setVisible(offered.scheme);
    m_imageOption->setVisible(offered.image);
    // setChecked does not emit clicked, so these writes do not call back into the mode handlers.
    m_schemeOption->setChecked(m_logic.mode() == Mode::Scheme);
    m_colorOption->setChecked(m_logic.mode() == Mode::Color);
    m_imageOption->setChecked(m_logic.mode() == Mode::Image);

    for (std::size_t i = 0; i < m_sliders.size(); ++i) {
        const int value = m_logic.slider(ColorSelector::Slider(i));
        // Blocks valueChanged while the value is written, so redrawing does not call moveSlider
        // again.
        const QSignalBlocker quiet(m_sliders[i]);
        m_sliders[i]->setValue(value);
        m_sliders[i]->setEnabled(m_logic.slidersEnabled());
        m_boxes[i]->setText(QString::number(value));
    }
    m_greyScales->setChecked(m_logic.greyScales());
    m_greyScales->setEnabled(m_logic.slidersEnabled());

    m_swatch->setVisible(m_logic.swatchVisible());
    QPalette palette = m_swatch->palette();
    palette.setColor(QPalette::Window, m_logic.swatch());
    m_swatch->setPalette(palette);

    m_preview->setVisible(m_logic.previewVisible());
    const QImage& picture = m_logic.preview();
    if (picture.isNull())
        m_preview->clear();
    else {
        QPixmap shown = QPixmap::fromImage(picture);
        // The room is the label's content area, but never smaller than displaySize. For example, a
        // 400x300 picture in a 180x120 room is scaled by 0.4 to 160x120. A picture that already
        // fits is shown at its own size.
        const QSize room = m_preview->contentsRect().size().expandedTo(displaySize);
        if (shown.width() > room.width() || shown.height() > room.height())
            shown = shown.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        m_preview->setPixmap(shown);
    }
    m_browse->setVisible(m_logic.browseVisible());
}
