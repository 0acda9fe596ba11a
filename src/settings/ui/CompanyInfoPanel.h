#pragma once

#include "session/SessionContext.h"

#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>

class CompanyInfoSettings;
class ImageChooser;
class QComboBox;
class QLabel;
class QLineEdit;

// The "Company Information" page.
class CompanyInfoPanel : public QWidget
{
    Q_OBJECT
public:
    // schemeNames gives the entries of the "Catalog Scheme:" list as they are at each load; images the logo's
    // "SELECT IMAGE" dialog.
    CompanyInfoPanel(CompanyInfoSettings& logic, SessionContext context, std::function<QStringList()> schemeNames,
        std::function<ImageChooser&()> images, QWidget* parent = nullptr);

    void load();
    void showState();

private:
    CompanyInfoSettings& m_logic;
    SessionContext m_context;
    std::function<QStringList()> m_schemeNames;
    std::function<ImageChooser&()> m_images;
    std::array<QLineEdit*, 11> m_boxes {};
    QComboBox* m_schemes = nullptr;
    QLabel* m_logo = nullptr;
};
