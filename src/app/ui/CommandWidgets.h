#pragma once

#include <QString>
#include <functional>

class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

// Builds the menu bar from the command table; every entry calls run with its command id. Returns the
// "Catalog Actions" menu, whose opening the window watches.
QMenu* fillMenuBar(QMenuBar* bar, const std::function<void(const QString& commandId)>& run);

// Builds the toolbar from the command table; every button calls click with its key.
QToolBar* makeCommandToolBar(QWidget* parent, const std::function<void(const QString& key)>& click);
