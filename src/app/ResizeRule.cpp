#include "app/ResizeRule.h"

#include "session/SettingsPage.h"

#include <QtGlobal>

ResizeLayout resizeLayout(const ResizeInput& in)
{
    ResizeLayout out;
    out.window = in.window;
    if (out.window.height() < Twips::minWindowHeight)
        out.window.setHeight(Twips::minWindowHeight);
    if (out.window.width() < Twips::minWindowWidth)
        out.window.setWidth(Twips::minWindowWidth);
    out.windowSnapped = out.window != in.window;

    // The tabs sit below the menu bar and toolbar and above the status bar, together 1550 twips high.
    const int tabHeight = out.window.height() - 1550;
    const int tabWidth = qRound(out.window.width() * in.tabWidthRatio);
    out.tabArea = QSize(tabWidth, tabHeight);

    if (in.shownPage == ItemsCatsPage) {
        const QSize tree(tabWidth - 200, tabHeight - 660);
        out.tree = tree;
        out.stopButton = QPoint(tree.width() / 2 - 300, tree.height() / 2);
    }
    return out;
}
