/*
 * Turns any image into an 8-bit indexed image. It first collects the sorted distinct opaque
 * colours with a pixel count for each. When there are at most 256 colours they become the palette
 * as they are. Otherwise MedianCut repeatedly splits runs of colours along their widest channel
 * and averages each run into one palette entry, giving an index for each distinct colour. Finally,
 * each pixel finds its colour by binary search in the sorted list and takes that colour's index.
 */
#include "images/ColorReduction.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr int maxColors = 256;

// Red, green, blue for c = 0, 1, 2.
int channel(QRgb color, int c)
{
    // The shift is 16, 8 or 0, so for 0xFF112233, c = 1 gives 0x22.
    return int((color >> (16 - 8 * c)) & 0xFF);
}

// A run of distinct colours (positions in `order`) that will share one palette entry.
struct Box
{
    // begin and end are a half-open range of positions in m_order, not colour indices.
    std::size_t begin = 0;
    std::size_t end = 0;
    qint64 pixels = 0;
    int widest = 0; // the channel with the largest spread
    int spread = 0;
};

// Holds references to the caller's colour and count vectors, which must outlive it; only m_order
// is permuted by split.
class MedianCut
{
public:
    MedianCut(const std::vector<QRgb>& colors, const std::vector<qint64>& counts)
        : m_colors(colors)
        , m_counts(counts)
        , m_order(colors.size())
    {
        // Starts as the identity order; split rearranges it so each box's colours are contiguous.
        for (std::size_t i = 0; i < m_order.size(); ++i)
            m_order[i] = i;
    }

    // Splits until there are maxColors boxes or none can be split; returns the palette and, per distinct colour,
    // its palette index.
    QList<QRgb> run(std::vector<uchar>& indexOf)
    {
        std::vector<Box> boxes {measure(0, m_order.size())};
        while (int(boxes.size()) < maxColors) {
            std::size_t pick = boxes.size();
            double best = 0;
            for (std::size_t b = 0; b < boxes.size(); ++b) {
                // The score is spread squared times pixels. A box of spread 10 with 50 pixels
                // scores 5000; one of spread 5 with 300 pixels scores 7500 and is split first. A
                // box of a single colour never qualifies. On equal scores the earlier box wins, so
                // the result is deterministic.
                const double score = double(boxes[b].spread) * boxes[b].spread * double(boxes[b].pixels);
                if (boxes[b].end - boxes[b].begin > 1 && score > best) {
                    best = score;
                    pick = b;
                }
            }
            // No box holds two or more colours, so splitting further cannot add palette entries.
            if (pick == boxes.size())
                break;
            const Box box = boxes[pick];
            const std::size_t middle = split(box);
            // The lower half takes the box's place and the upper half is appended, so the boxes
            // still cover m_order exactly once.
            boxes[pick] = measure(box.begin, middle);
            boxes.push_back(measure(middle, box.end));
        }

        QList<QRgb> palette;
        indexOf.assign(m_colors.size(), 0);
        for (const Box& box : boxes) {
            std::array<qint64, 3> sum {};
            for (std::size_t k = box.begin; k < box.end; ++k) {
                const std::size_t i = m_order[k];
                for (int c = 0; c < 3; ++c)
                    sum[c] += qint64(channel(m_colors[i], c)) * m_counts[i];
                // There are at most 256 boxes, so the index fits in a uchar.
                indexOf[i] = uchar(palette.size());
            }
            // A pixel-weighted mean, rounded to nearest: a channel sum of 5 over 2 pixels gives (5
            // + 1) / 2 = 3. Every box has at least one pixel, so the division is safe.
            const auto mean = [&](int c) { return int((sum[c] + box.pixels / 2) / box.pixels); };
            palette << qRgb(mean(0), mean(1), mean(2));
        }
        return palette;
    }

private:
    // Sums the pixel counts over the range and records the channel with the largest max minus min.
    // On equal spreads the lower channel index is kept.
    Box measure(std::size_t begin, std::size_t end) const
    {
        Box box {begin, end, 0, 0, 0};
        std::array<int, 3> low {255, 255, 255};
        std::array<int, 3> high {0, 0, 0};
        for (std::size_t k = begin; k < end; ++k) {
            const std::size_t i = m_order[k];
            box.pixels += m_counts[i];
            for (int c = 0; c < 3; ++c) {
                low[c] = std::min(low[c], channel(m_colors[i], c));
                high[c] = std::max(high[c], channel(m_colors[i], c));
            }
        }
        for (int c = 0; c < 3; ++c) {
            if (high[c] - low[c] > box.spread) {
                box.spread = high[c] - low[c];
                box.widest = c;
            }
        }
        return box;
    }

    // Cuts the box along its widest channel where half of its pixels lie on each side: a count of pixels per
    // channel value finds the median, one partition moves the colours (no sort needed).
    std::size_t split(const Box& box)
    {
        const int c = box.widest;
        std::array<qint64, 256> histogram {};
        for (std::size_t k = box.begin; k < box.end; ++k)
            histogram[std::size_t(channel(m_colors[m_order[k]], c))] += m_counts[m_order[k]];
        int median = 0;
        // Stops at the first value whose cumulative pixel count reaches half the box. With
        // widest-channel values 10 (3 px), 20 (1 px) and 30 (4 px), the count reaches 4 of 8 at
        // 20, so the median is 20. The cap at 255 keeps the median inside the histogram.
        for (qint64 seen = 0; median < 255; ++median) {
            seen += histogram[std::size_t(median)];
            if (2 * seen >= box.pixels)
                break;
        }
        const auto begin = m_order.begin() + qsizetype(box.begin);
        const auto end = m_order.begin() + qsizetype(box.end);
        // Colours at or below the median go first. For the values above, the halves are {10, 20}
        // and {30}.
        auto middle = std::partition(begin, end, [&](std::size_t i) { return channel(m_colors[i], c) <= median; });
        // With values 10 (1 px) and 30 (5 px) the median is 30 and nothing lies above it, so
        // splitting at below 30 gives {10} and {30}. Either way both halves hold at least one
        // colour, because the widest channel's spread is above zero.
        if (middle == end) // the median is the largest value: it goes to the upper half
            middle = std::partition(begin, end, [&](std::size_t i) { return channel(m_colors[i], c) < median; });
        return box.begin + std::size_t(middle - begin);
    }

    const std::vector<QRgb>& m_colors;
    const std::vector<qint64>& m_counts;
    std::vector<std::size_t> m_order;
};

} // namespace

QImage reduceTo256Colors(const QImage& image)
{
    // A null image gives a null image.
    if (image.isNull())
        return {};
    // RGB32 makes every scan line an array of QRgb words, whatever the source format.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const int width = rgb.width();
    const int height = rgb.height();

    // The distinct colours, sorted, with how many pixels have each.
    std::vector<QRgb> pixels;
    pixels.reserve(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < width; ++x)
            pixels.push_back(line[x] | 0xFF000000u);
    }
    // Sorting makes equal colours adjacent, so one pass counts them, and it leaves colors sorted
    // for lower_bound below.
    std::sort(pixels.begin(), pixels.end());
    std::vector<QRgb> colors;
    std::vector<qint64> counts;
    for (QRgb p : pixels) {
        if (colors.empty() || colors.back() != p) {
            colors.push_back(p);
            counts.push_back(0);
        }
        ++counts.back();
    }
    // The per-pixel copy is freed before the palette work.
    pixels = {};

    std::vector<uchar> indexOf;
    QList<QRgb> palette;
    if (colors.size() <= maxColors) {
        indexOf.resize(colors.size());
        for (std::size_t i = 0; i < colors.size(); ++i) {
            indexOf[i] = uchar(i);
            palette << colors[i];
        }
    } else {
        palette = MedianCut(colors, counts).run(indexOf);
    }

    QImage out(width, height, QImage::Format_Indexed8);
    out.setColorTable(palette);
    for (int y = 0; y < height; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* target = out.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const QRgb p = line[x] | 0xFF000000u;
            // Every pixel's colour is in colors, so lower_bound lands on its exact entry.
            target[x] = indexOf[std::size_t(std::lower_bound(colors.begin(), colors.end(), p) - colors.begin())];
        }
    }
    return out;
}
