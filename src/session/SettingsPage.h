#pragma once

// The main window's settings tabs, by the index the program switches them with.
enum SettingsPage : int {
    ItemsCatsPage = 0,
    CompanyInformationPage = 1,
    ShippingPage = 2,
    CreditCardsPage = 3,
    ReturnPolicyPage = 4,
    OrderFieldsPage = 5,
    PathsPage = 6,
    TaxesPage = 7,
    CartTypePage = 8,
};

inline constexpr const char* settingsPageCaptions[] = {
    "Items/Cats",
    "Company Information",
    "Shipping",
    "Credit Cards",
    "Return Policy",
    "Order Fields",
    "Paths",
    "Taxes",
    "Cart Type",
};
