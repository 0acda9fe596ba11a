#pragma once

#include <array>

struct AppState;
class Interaction;

// The "Cart Type" page: five options; the number that starts each caption is what `carttype` stores.
class CartTypeSettings
{
public:
    static constexpr std::array<const char*, 5> captions {
        "1. Credit Card purchases with choice of Secure and Unsecure transactions",
        "2. Print Order Form for Voice or Fax Purchasing",
        "3. Combination of options 1 and 2",
        "4. Credit Card purchase of Software for online download",
        "5. Software download upon request - no charges",
    };

    void load(AppState& state, Interaction& ui);
    // Whether the choice was stored.
    bool update(AppState& state, Interaction& ui);
    // The option differs from what was loaded or last stored.
    bool hasChanges() const { return m_selected != m_stored; }

    // 1 to 5.
    int selected() const { return m_selected; }
    void select(int value);

private:
    int m_selected = 1;
    int m_stored = 1;
};
