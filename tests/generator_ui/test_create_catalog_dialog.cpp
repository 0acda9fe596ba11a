/*
 * Checks that the Create Catalog dialog opens with items and categories checked and thumbnails
 * unchecked, and that choose() returns the user's choices after GO. When the dialog is shown
 * again, the target goes back to local access while the check boxes keep their last state.
 * answerNextModal acts on the modal window while choose() is waiting.
 */
#include "generator/ui/CreateCatalogDialog.h"
#include "support/UiTestHelpers.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

TEST(CreateCatalogDialog, StartsOnLocalAccessAndKeepsTheCheckBoxes)
{
    CreateCatalogDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Create Catalog"));
    EXPECT_TRUE(dialog.itemsBox()->isChecked());
    EXPECT_TRUE(dialog.categoriesBox()->isChecked());
    EXPECT_FALSE(dialog.thumbsBox()->isChecked());

    answerNextModal([&](QWidget* modal) {
        EXPECT_TRUE(dialog.localButton()->isChecked());
        dialog.wwwButton()->setChecked(true);
        dialog.itemsBox()->setChecked(false);
        dialog.thumbsBox()->setChecked(true);
        buttonWithText(modal, QStringLiteral("GO"))->click();
    });
    // GO makes choose() return true. CANCEL, below, returns false, yet choices() can still be
    // read.
    ASSERT_TRUE(dialog.choose());
    GenerationChoices c = dialog.choices();
    EXPECT_EQ(c.target, GenerationTarget::Www);
    EXPECT_FALSE(c.createItems);
    EXPECT_TRUE(c.createThumbs);

    // Shown again: the target is local access once more, the check boxes are as the user left them.
    answerNextModal([&](QWidget* modal) { buttonWithText(modal, QStringLiteral("CANCEL"))->click(); });
    EXPECT_FALSE(dialog.choose());
    c = dialog.choices();
    EXPECT_EQ(c.target, GenerationTarget::Local);
    EXPECT_FALSE(c.createItems);
    EXPECT_TRUE(c.createCategories);
    EXPECT_TRUE(c.createThumbs);
}

} // namespace
