#pragma once

#include <array>
#include <functional>

struct AppState;
class Interaction;

// The rules every switch of the settings tabs follows, whether the user clicked a tab or the program chose the
// page: no catalogue keeps "Items/Cats", invalid paths lead to "Paths", and a page shown anew loads its values.
class PageSwitch
{
public:
    static constexpr int pageCount = 9;
    using Loader = std::function<void(Interaction&)>;

    // What showing page loads; pages without a loader show what they hold.
    void setLoader(int page, Loader loader);

    // The tabs now show page. Switches the program makes from here go through AppState::showSettingsPage,
    // which is expected to come back here.
    void pageChosen(AppState& state, Interaction& ui, int page);

    int currentPage() const { return m_current; }
    // The page the tabs show when the switch takes over.
    void setCurrentPage(int page) { m_current = page; }

private:
    std::array<Loader, pageCount> m_loaders {};
    int m_current = 0;
};
