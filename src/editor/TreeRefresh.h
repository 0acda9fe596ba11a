#pragma once

#include "session/SessionContext.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>

class CatalogTree;
struct TreeFilter;

// One field option of the "Tree Refresh" dialog and the `Items` field it tests.
struct TreeRefreshField
{
    const char* option;
    const char* fieldName; // null for "No Image File", which tests the picture instead
};

inline constexpr std::array<TreeRefreshField, 17> treeRefreshFields {{
    {"Description", "item description"},
    {"Weight", "weight"},
    {"Size", "size"},
    {"Ship Class", "ship class"},
    {"Supplier", "supplier"},
    {"Item Cost", "cost"},
    {"Markup", "markup"},
    {"Sale Price", "sale price"},
    {"Retail Price", "retail"},
    {"Sound File", "sound file"},
    {"Image Name", "image name"},
    {"User 1", "UDF1"},
    {"User 2", "UDF2"},
    {"User 3", "UDF3"},
    {"User 4", "UDF4"},
    {"User 5", "UDF5"},
    {"No Image File", nullptr},
}};
inline constexpr int noImageFieldOption = 16;

// The operators in the order the dialog offers them.
inline const std::array<QString, 5> treeRefreshOperators {QStringLiteral("EQUALS"), QStringLiteral("NOT EQUAL"),
    QStringLiteral(">"), QStringLiteral("<"), QStringLiteral("CONTAINS")};

// The "Tree Refresh" dialog's choices and its REFRESH and CANCEL. The choices outlive every opening; the dialog
// is the only writer of the tree filter.
class TreeRefresh
{
public:
    TreeRefresh(SessionContext context, CatalogTree& tree, TreeFilter& filter);

    int fieldOption() const { return m_field; }
    void setFieldOption(int option);
    // "No Image File" hides the criterion and the operators.
    bool criterionShown() const { return m_field != noImageFieldOption; }
    // An index into treeRefreshOperators, or none before the user picks one.
    std::optional<int> op() const { return m_op; }
    void setOperator(int index);
    const QString& criterion() const { return m_criterion; }
    void setCriterion(const QString& text) { m_criterion = text; }

    void refresh();
    void cancel();

private:
    SessionContext m_context;
    CatalogTree& m_tree;
    TreeFilter& m_filter;
    int m_field = 0;
    std::optional<int> m_op;
    QString m_criterion;
};
