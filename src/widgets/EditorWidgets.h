#pragma once

#include <QList>
#include <QString>

class QDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QWidget;

// Small pieces the editing dialogs share: the catalogue editor's and the home page editor's.

// Sets text unless the box already shows it, so that the cursor of a box being typed in stays where it is.
void showText(QLineEdit* box, const QString& text);
void showText(QPlainTextEdit* box, const QString& text);

// A dialog button known by its tag (object name); Enter in a field does not press it.
QPushButton* editorButton(const QString& caption, const QString& tag, QWidget* parent);

// A held colour or picture value as the dialogs show it beside its button: the text, on the colour it names.
void showHeldValue(QLabel* label, const QString& value);

// The dialog's "File" menu, holding its "View Page" (when viewPage is set) and "Exit" entries.
QMenu* addEditorMenu(QDialog* dialog, QWidget* content);

// Tab from each widget to the next, in the order the fields are read.
void setTabOrderOf(const QList<QWidget*>& widgets);

// Sizes the dialog to show all of content when the screen has room, and less (scrolling) when it has not.
void fitToContent(QDialog* dialog, QWidget* content);

// Content that scrolls when the dialog is made smaller than it.
QScrollArea* scrolling(QWidget* content);
