#pragma once

#include <QString>
#include <optional>

// Everything the logic tells or asks the user goes through here; the main window, the command line and the
// tests each implement it, so no rule needs a widget to be exercised.
class Interaction
{
public:
    virtual ~Interaction() = default;

    virtual void info(const QString& text) = 0; // message box with the information icon
    virtual void plain(const QString& text) = 0; // message box without an icon
    virtual bool ask(const QString& text) = 0; // Yes / No
    virtual std::optional<QString> prompt(const QString& text, const QString& title, bool masked = false) = 0;
    virtual std::optional<QString> chooseFile(const QString& startDir, const QString& filter) = 0;
    virtual void status(const QString& text) = 0; // first status-bar panel
    virtual void progress(int done, int total) = 0; // total 0 hides the bar
    virtual void busy(bool on) = 0;
    virtual void beep() = 0;
    virtual void pumpEvents() = 0; // let pending window events run
    enum class Answer { Yes, No, Cancel };
    // Yes / No / Cancel; where no third button can be offered, the Yes / No question stands in for it.
    virtual Answer askYesNoCancel(const QString& text) { return ask(text) ? Answer::Yes : Answer::No; }
    // A prompt whose box starts with `typed` (what the user typed before, after a refusal); by default the box
    // starts empty.
    virtual std::optional<QString> promptWithText(const QString& text, const QString& title, const QString& typed)
    {
        (void)typed;
        return prompt(text, title);
    }
    // A folder chooser starting in startDir; by default nothing can be chosen.
    virtual std::optional<QString> chooseFolder(const QString& startDir)
    {
        (void)startDir;
        return std::nullopt;
    }
    // Hands a page's address to the desktop's browser, where there is one; by default nothing is opened.
    virtual void openInBrowser(const QString& address) { (void)address; }
    // A long text in its own window under a heading, with a button named goAhead (pressable only when allowed) and
    // Cancel; true when the user went ahead. By default nothing goes ahead.
    virtual bool confirmReport(
        const QString& title, const QString& heading, const QString& text, const QString& goAhead, bool allowed)
    {
        (void)title, (void)heading, (void)text, (void)goAhead, (void)allowed;
        return false;
    }
};
