/*
 * Carries out the Interaction calls with Qt's modal message boxes and input and file dialogs, each
 * parented to the main window, with the window's status and progress display and the application's
 * override cursor. Cancelled dialogs come back as std::nullopt, false or Cancel. qtFileFilter
 * turns pipe-separated filters into the form Qt's file dialog takes.
 */
#include "app/ui/WindowInteraction.h"

#include "app/ui/MainWindow.h"
#include "tools/ui/ImportReportDialog.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QRegularExpression>

namespace {

const QString windowTitle = QStringLiteral("VENDRA");

void showMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text)
{
    QMessageBox box(icon, windowTitle, text, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace

QString qtFileFilter(const QString& filter)
{
    // A filter with no '|' is returned unchanged.
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    // Matches one final parenthesised group, with no nested parentheses, and the blanks around it.
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Parts go in description and pattern pairs; an odd last part is dropped. For example
    // "Pictures (*.gif;*.jpg)|*.gif;*.jpg|All files|*.*" gives "Pictures (*.gif *.jpg);;All files
    // (*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        description.remove(trailingPatterns);
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns) {
            pattern = pattern.trimmed();
            if (pattern == QLatin1String("*.*"))
                pattern = QStringLiteral("*");
        }
        filters << description % QStringLiteral(" (") % patterns.join(QLatin1Char(' ')) % QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

// openUrl starts as a call to QDesktopServices and can be replaced or emptied; openInBrowser
// checks for the empty case.
WindowInteraction::WindowInteraction(MainWindow& window)
    : openUrl([](const QUrl& url) { QDesktopServices::openUrl(url); })
    , m_window(window)
{ }

WindowInteraction::~WindowInteraction()
{
    // An override cursor still set by busy(true) is removed, so it does not outlive this object.
    if (m_busy)
        QApplication::restoreOverrideCursor();
}

void WindowInteraction::info(const QString& text)
{
    showMessage(&m_window, QMessageBox::Information, text);
}

void WindowInteraction::plain(const QString& text)
{
    showMessage(&m_window, QMessageBox::NoIcon, text);
}

bool WindowInteraction::ask(const QString& text)
{
    QMessageBox box(QMessageBox::Question, windowTitle, text, QMessageBox::Yes | QMessageBox::No, &m_window);
    box.setDefaultButton(QMessageBox::Yes);
    // Only Yes gives true; every other way of closing the box counts as No.
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> WindowInteraction::prompt(const QString& text, const QString& title, bool masked)
{
    bool ok = false;
    const QString answer = QInputDialog::getText(
        &m_window, title, text, masked ? QLineEdit::Password : QLineEdit::Normal, QString(), &ok);
    // An accepted empty entry returns an empty string, unlike a cancel, which returns
    // std::nullopt.
    if (!ok)
        return std::nullopt;
    return answer;
}

std::optional<QString> WindowInteraction::promptWithText(
    const QString& text, const QString& title, const QString& typed)
{
    bool ok = false;
    const QString answer = QInputDialog::getText(&m_window, title, text, QLineEdit::Normal, typed, &ok);
    if (!ok)
        return std::nullopt;
    return answer;
}

std::optional<QString> WindowInteraction::chooseFolder(const QString& startDir)
{
    const QString folder = QFileDialog::getExistingDirectory(&m_window, QString(), startDir);
    // A cancelled dialog returns an empty path, which maps to std::nullopt.
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}

std::optional<QString> WindowInteraction::chooseFile(const QString& startDir, const QString& filter)
{
    const QString file = QFileDialog::getOpenFileName(&m_window, QString(), startDir, qtFileFilter(filter));
    if (file.isEmpty())
        return std::nullopt;
    return file;
}

void WindowInteraction::status(const QString& text)
{
    m_window.setStatusText(text);
}

void WindowInteraction::progress(int done, int total)
{
    m_window.setProgress(done, total);
}

// The busy pointer is on or off, as the operations expect; nested operations do not stack it.
void WindowInteraction::busy(bool on)
{
    // Only a change of state touches the cursor: busy(true) twice then busy(false) once restores
    // it, since a single override was set.
    if (on == m_busy)
        return;
    m_busy = on;
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void WindowInteraction::beep()
{
    QApplication::beep();
}

void WindowInteraction::pumpEvents()
{
    // Handles pending events once, so window events such as a STOP click get through during long
    // work.
    QCoreApplication::processEvents();
}

Interaction::Answer WindowInteraction::askYesNoCancel(const QString& text)
{
    QMessageBox box(
        QMessageBox::Question, windowTitle, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, &m_window);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    // Cancel, Escape (the escape button is Cancel) and closing the box all land here.
    default:
        return Answer::Cancel;
    }
}

void WindowInteraction::openInBrowser(const QString& address)
{
    // Without a browser the address stays on screen in the message the caller showed.
    if (openUrl)
        openUrl(QUrl(address));
}

bool WindowInteraction::confirmReport(
    const QString& title, const QString& heading, const QString& text, const QString& goAhead, bool allowed)
{
    ImportReportDialog dialog(title, heading, text, goAhead, allowed, &m_window);
    // True only when the dialog was accepted.
    return dialog.exec() == QDialog::Accepted;
}
