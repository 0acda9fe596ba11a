#pragma once

struct AppState;
class Interaction;

// The rules every switch of the settings tabs follows, whether the user clicked a tab or the program chose the
// page: no catalogue keeps "Items/Cats", invalid paths lead to "Paths", and a page shown anew loads its values.
class PageSwitch
{
public:
    static constexpr int pageCount = 9;
    // The tabs now show page; a page shown anew is told to load through SessionEvents::settingsPageShown (a page
    // that cannot be read shows what it could). Switches the program makes from here go through
    // AppState::showSettingsPage, which is expected to come back here.
    void pageChosen(AppState& state, Interaction& ui, int page);

    int currentPage() const { return m_current; }
    // The page the tabs show when the switch takes over.
    void setCurrentPage(int page) { m_current = page; }

private:
    int m_current = 0;
};
