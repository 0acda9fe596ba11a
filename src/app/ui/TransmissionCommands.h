#pragma once

#include <functional>

class MainWindow;
class Transmission;
struct AppState;

// "Catalog Transmissions" (menu and toolbar): the catalogue guard, then the dialog. The dialog's logic lives as long
// as the window; the reply log is shown in a panel below the settings tabs from the first reply on. "Orders" shows
// the fetched orders of the program directory. readyToSend, when given, is asked after the guard: false leaves the
// dialog shut.
Transmission& installTransmissionCommands(MainWindow& window, AppState& state, std::function<bool()> readyToSend = {});
