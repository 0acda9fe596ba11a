#pragma once

#include <QString>
#include <array>
#include <functional>

class Interaction;

// The pages that keep the user's typing until their UPDATE button: before those edits would be lost (another
// page, another catalogue, exit) the user chooses to save them, drop them or stay.
class UnsavedEdits
{
public:
    static constexpr int pageCount = 9;

    struct Page
    {
        QString caption;
        std::function<bool()> changed;
        std::function<void(Interaction&)> save; // as UPDATE does, with its messages
        std::function<void(Interaction&)> drop; // back to the stored values
    };

    void setPage(int page, Page edits);

    // Asks "Save the changes to <page>?" when page holds edits. Returns whether the user may leave it: Yes saves
    // (and keeps the user there when the edits could not be stored), No drops them, Cancel stays.
    bool settle(int page, Interaction& ui);
    // The same question for any window that keeps typing until it is saved (the editor dialogs).
    static bool settle(const Page& edits, Interaction& ui);

private:
    std::array<Page, pageCount> m_pages {};
};
