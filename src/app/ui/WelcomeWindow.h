#pragma once

#include <QWidget>

// The window that stays up while the first run sets up the demo catalogue.
class WelcomeWindow : public QWidget
{
    Q_OBJECT
public:
    explicit WelcomeWindow(QWidget* parent = nullptr);
};
