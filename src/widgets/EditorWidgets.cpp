/*
 * Holds helpers shared by the editing dialogs. They cover setting text without disturbing a box
 * being typed in, buttons that Enter does not press, colour swatches for held values, a dialog's
 * menu bar and layout, scrolling content, tab order, and a first size that fits both content and
 * screen.
 */
#include "widgets/EditorWidgets.h"

#include "text/TextHelpers.h"

#include <QColor>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

void showText(QLineEdit* box, const QString& text)
{
    // setText would reset the cursor even for identical text.
    if (box->text() != text)
        box->setText(text);
}

void showText(QPlainTextEdit* box, const QString& text)
{
    if (box->toPlainText() != text)
        box->setPlainText(text);
}

QPushButton* editorButton(const QString& caption, const QString& tag, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(tag);
    b->setAutoDefault(false);
    return b;
}

void showHeldValue(QLabel* label, const QString& value)
{
    label->setText(value);
    // Only a seven-character "#" value whose htmlColor result is valid gets a swatch; e.g.
    // "#FFFFFF" gets black ink and "#000080" white. Any other value clears the style sheet, so a
    // reused label loses an old colour.
    const QColor colour(htmlColor(value));
    if (value.startsWith(u'#') && value.size() == 7 && colour.isValid()) {
        const QString ink = colour.lightness() > 128 ? QStringLiteral("black") : QStringLiteral("white");
        label->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; }").arg(colour.name(), ink));
    } else {
        label->setStyleSheet(QString());
    }
}

QMenu* addEditorMenu(QDialog* dialog, QWidget* content)
{
    auto* bar = new QMenuBar(dialog);
    QMenu* menu = bar->addMenu(QStringLiteral("File"));
    auto* layout = new QVBoxLayout(dialog);
    // With no margins, the content meets the dialog's edges under the menu bar.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(bar);
    layout->addWidget(content);
    return menu;
}

QScrollArea* scrolling(QWidget* content)
{
    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(content);
    return area;
}

void setTabOrderOf(const QList<QWidget*>& widgets)
{
    // N widgets give N-1 links, and fewer than two give none.
    for (qsizetype i = 1; i < widgets.size(); ++i)
        QWidget::setTabOrder(widgets[i - 1], widgets[i]);
}

void fitToContent(QDialog* dialog, QWidget* content)
{
    const int scrollBar = dialog->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Allows for scroll bars and the menu bar, then caps the size at nine tenths of the screen's
    // free area.
    QSize wanted = content->sizeHint() + QSize(scrollBar, scrollBar);
    if (const QLayout* layout = dialog->layout(); layout && layout->menuBar())
        wanted.rheight() += layout->menuBar()->sizeHint().height();
    if (const QScreen* screen = dialog->screen())
        wanted = wanted.boundedTo(screen->availableGeometry().size() * 9 / 10);
    dialog->resize(wanted);
}
