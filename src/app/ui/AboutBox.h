#pragma once

#include <QDialog>

// The Help menu's "About" window.
class AboutBox : public QDialog
{
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);
};
