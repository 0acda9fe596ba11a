#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;

// The small "Select Scheme" window of LIST SCHEMES: the scheme names under "Search Box"; a click picks one.
class SelectSchemeWindow : public QDialog
{
    Q_OBJECT
public:
    explicit SelectSchemeWindow(QWidget* parent = nullptr);

    // Shows names modally; answers the name clicked, or the empty text after "Exit".
    QString pick(const QStringList& names);

    QListWidget* list() const { return m_list; }

private:
    QListWidget* m_list = nullptr;
    QString m_selected;
};
