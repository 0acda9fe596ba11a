#pragma once

#include <QPoint>
#include <QSize>
#include <optional>

// The main window's layout is kept in twips (1/1440 inch), the unit its proportions were designed in.
namespace Twips {
inline constexpr int perPixel = 15; // at 96 dots per inch
inline constexpr int minWindowWidth = 9612;
inline constexpr int minWindowHeight = 6540;

constexpr int fromPixels(int pixels)
{
    return pixels * perPixel;
}
// Nearest pixel, for placing controls.
constexpr int toPixels(int twips)
{
    return twips >= 0 ? (twips + perPixel / 2) / perPixel : -((-twips + perPixel / 2) / perPixel);
}
// The next whole pixel up, so that a size given in pixels never falls below its twips minimum.
constexpr int toPixelsAtLeast(int twips)
{
    return (twips + perPixel - 1) / perPixel;
}
} // namespace Twips

struct ResizeInput
{
    QSize window; // twips
    double tabWidthRatio = 1.0;
    int shownPage = 0;
};

struct ResizeLayout
{
    QSize window; // after snapping to the minimum
    bool windowSnapped = false;
    QSize tabArea;
    std::optional<QSize> tree; // "Items/Cats" only
    std::optional<QPoint> stopButton; // "Items/Cats" only
};

// The other pages are laid out by their own scrolling layouts, top-left, at any size of the tab area.

ResizeLayout resizeLayout(const ResizeInput& in);
