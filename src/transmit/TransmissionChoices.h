#pragma once

#include <QString>

// The "Catalog Transmissions" dialog's settings. They live as long as the program: the dialog is created once and
// every box keeps the user's last choice.
struct TransmissionChoices
{
    bool sendHomePage = false;
    bool sendCategories = false;
    bool sendItems = false;
    bool sendSupportFiles = false;
    bool sendItemImages = false;
    bool sendThumbs = false;
    bool sendSounds = false;
    bool getNewOrders = false;
    bool changedOnly = false; // "SEND CHANGED FILES ONLY"
    bool sendSpecifiedFiles = false; // shows the "FILE(S):" row; the files are sent whenever `files` is set
    QString files; // the "FILE(S):" text: a path whose last part may be a wildcard pattern
};
