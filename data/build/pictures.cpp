/*
 * Draws every picture the build needs with QPainter, so no image files have to ship. product()
 * hashes the title into a fixed seed, picks a palette and a Dice sequence from it, paints the
 * backdrop and shelf, then chooses one object painter by the kind and by keywords in the title.
 * Last it lays a caption band or an index panel over the result. The object painters all take a
 * foot point on the shelf and a scale s, where 1.0 means a 600 px tall picture. creditLogo,
 * noGifs, rule, button and linen draw fixed decorations, and linen writes its pixels directly.
 */
#include "pictures.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <array>
#include <cmath>
#include <cstdint>

namespace pictures {
namespace {

// FNV-1a: qHash is seeded per process, this is the same on every run.
std::uint32_t stableHash(const QString& text)
{
    // These are the 32-bit FNV offset basis and prime. Each UTF-16 code unit is XORed into the low
    // bits, then multiplied, and unsigned overflow wraps modulo 2^32, so the result depends only
    // on the text.
    std::uint32_t h = 2166136261u;
    for (const QChar c : text) {
        h ^= c.unicode();
        h *= 16777619u;
    }
    return h;
}

// A small linear congruential generator for the placement of decorations.
class Dice
{
public:
    // A zero seed starts the sequence from 1 instead, so every seed, 0 included, gives a defined
    // sequence.
    explicit Dice(std::uint32_t seed)
        : m_state(seed ? seed : 1u)
    { }
    double next() // [0, 1)
    {
        // The multiply and add wrap modulo 2^32 through unsigned overflow, so the state stays in
        // 32 bits.
        m_state = m_state * 1664525u + 1013904223u;
        // Keeps the top 24 bits and divides by 2^24. The largest state gives 16777215 / 16777216 ≈
        // 0.99999994, so the result never reaches 1.
        return (m_state >> 8) / double(1u << 24);
    }
    // The result lies in [low, high). Callers pull values in a fixed order, so the same seed
    // always gives the same placements.
    double between(double low, double high) { return low + (high - low) * next(); }

private:
    std::uint32_t m_state;
};

// top and bottom are the two ends of the backdrop gradient, accent and accent2 colour the objects,
// and ink paints dark details and text.
struct Palette
{
    QColor top, bottom, accent, accent2, ink;
};

// product picks an entry as hash % 6, so a given title always gets the same palette whatever its
// size or kind.
const std::array<Palette, 6> palettes = {{
    {QColor(0xF6, 0xEF, 0xE4), QColor(0xE6, 0xD3, 0xBC), QColor(0xC0, 0x6A, 0x45), QColor(0x7C, 0x8F, 0x6B),
        QColor(0x3B, 0x2F, 0x2A)},
    {QColor(0xEE, 0xF2, 0xEC), QColor(0xC9, 0xD6, 0xC3), QColor(0x5E, 0x7F, 0x5C), QColor(0xD9, 0xA4, 0x41),
        QColor(0x2F, 0x3E, 0x2E)},
    {QColor(0xF4, 0xEE, 0xF2), QColor(0xD9, 0xCB, 0xD8), QColor(0x8E, 0x5A, 0x7D), QColor(0xC9, 0x8F, 0x5C),
        QColor(0x3A, 0x2A, 0x38)},
    {QColor(0xEC, 0xF1, 0xF5), QColor(0xC5, 0xD3, 0xDE), QColor(0x3F, 0x6E, 0x8C), QColor(0xE0, 0x9F, 0x3E),
        QColor(0x1F, 0x2A, 0x3C)},
    {QColor(0xFA, 0xF3, 0xE3), QColor(0xEB, 0xD9, 0xB0), QColor(0xB5, 0x83, 0x2E), QColor(0x9A, 0x4A, 0x2C),
        QColor(0x40, 0x30, 0x1C)},
    {QColor(0xF3, 0xEC, 0xE7), QColor(0xDE, 0xC8, 0xBD), QColor(0xA1, 0x4E, 0x2E), QColor(0x44, 0x6A, 0x73),
        QColor(0x2E, 0x2A, 0x27)},
}};

// Takes the colour by value, so the caller's colour keeps its alpha. alpha runs from 0 (clear) to
// 255 (opaque).
QColor withAlpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

// Pulls three values per light from dice, 21 in all, in a fixed order, so one seed always gives
// one layout at any image size.
void drawBackdrop(QPainter& p, const QRectF& r, const Palette& pal, Dice& dice)
{
    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    sky.setColorAt(0, pal.top);
    sky.setColorAt(1, pal.bottom);
    p.fillRect(r, sky);

    // Soft out-of-focus lights.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 7; ++i) {
        // Light centres stay in the top 60% of the height, above the shelf that starts at 70%.
        const QPointF c(dice.between(r.left(), r.right()), dice.between(r.top(), r.top() + r.height() * 0.6));
        // At 600 px height the radius lies between 48 and 132 px.
        const double radius = dice.between(r.height() * 0.08, r.height() * 0.22);
        QRadialGradient glow(c, radius);
        // Even lights take accent2 and odd ones take accent, so the seven lights mix both colours.
        const QColor base = (i % 2) ? pal.accent : pal.accent2;
        glow.setColorAt(0, withAlpha(base, 70));
        glow.setColorAt(1, withAlpha(base, 0));
        p.setBrush(glow);
        p.drawEllipse(c, radius, radius);
    }

    // The shelf the object stands on.
    const QRectF shelf(r.left(), r.top() + r.height() * 0.70, r.width(), r.height() * 0.30);
    // The shelf gets darker towards the bottom, starting from the palette's lower sky colour.
    QLinearGradient wood(shelf.topLeft(), shelf.bottomLeft());
    wood.setColorAt(0, pal.bottom.darker(112));
    wood.setColorAt(1, pal.bottom.darker(135));
    p.fillRect(shelf, wood);
    // A 3 px highlight on the shelf edge. It is not scaled by height.
    p.fillRect(QRectF(shelf.left(), shelf.top(), shelf.width(), 3), withAlpha(Qt::white, 90));
}

// Draws a soft oval shadow of the given width centred on the foot point, fading to clear at its
// edge.
void drawShadow(QPainter& p, QPointF centre, double width)
{
    QRadialGradient shadow(centre, width / 2);
    shadow.setColorAt(0, QColor(0, 0, 0, 70));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    // save/restore undoes only the transform. The pen and brush were set before save, so the
    // caller keeps NoPen and the shadow brush after the call.
    p.save();
    p.translate(centre);
    // Squashes the circle vertically. For a width of 240 the shadow is 240 wide and 43.2 tall.
    p.scale(1.0, 0.18);
    p.drawEllipse(QPointF(0, 0), width / 2, width / 2);
    p.restore();
}

// Base is the bottom of the flame. The glow is centred 0.6*size above it with radius 2.6*size, and
// it is painted first so the flame sits on top.
void drawFlame(QPainter& p, QPointF base, double size)
{
    QRadialGradient halo(base - QPointF(0, size * 0.6), size * 2.6);
    halo.setColorAt(0, QColor(255, 214, 120, 120));
    halo.setColorAt(1, QColor(255, 214, 120, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(base - QPointF(0, size * 0.6), size * 2.6, size * 2.6);

    QPainterPath flame;
    // Two mirrored cubic curves run from the base to a tip 1.6*size above it, bulging up to
    // 0.55*size to either side.
    flame.moveTo(base);
    flame.cubicTo(base + QPointF(size * 0.55, -size * 0.2), base + QPointF(size * 0.25, -size * 0.9),
        base + QPointF(0, -size * 1.6));
    flame.cubicTo(base + QPointF(-size * 0.25, -size * 0.9), base + QPointF(-size * 0.55, -size * 0.2), base);
    // The gradient is centred 0.35*size above the base. It runs from a pale core through yellow to
    // orange at radius size.
    QRadialGradient fire(base - QPointF(0, size * 0.35), size);
    fire.setColorAt(0, QColor(255, 250, 220));
    fire.setColorAt(0.5, QColor(255, 196, 70));
    fire.setColorAt(1, QColor(232, 110, 40));
    p.setBrush(fire);
    p.drawPath(flame);
}

// The horizontal gradient is light at 35% of the width and darker at both sides, which reads as a
// round body. It leaves the pen at NoPen for the caller.
void drawCylinder(QPainter& p, const QRectF& body, const QColor& colour, double radius = 10)
{
    QLinearGradient round(body.topLeft(), body.topRight());
    round.setColorAt(0, colour.darker(125));
    round.setColorAt(0.35, colour.lighter(112));
    round.setColorAt(1, colour.darker(140));
    p.setPen(Qt::NoPen);
    p.setBrush(round);
    p.drawRoundedRect(body, radius, radius);
}

void drawCandle(QPainter& p, QPointF foot, double s, const Palette& pal, bool tall)
{
    // At s = 1 a candle is 150 wide and 260 (pillar) or 200 tall.
    const double w = 150 * s, h = (tall ? 260 : 200) * s;
    drawShadow(p, foot, w * 1.6);
    const QRectF body(foot.x() - w / 2, foot.y() - h, w, h);
    // lighter(104).darker(104) gives a colour close to pal.top, so the candle shows as a pale wax
    // body against the backdrop.
    drawCylinder(p, body, pal.top.lighter(104).darker(104), 14 * s);
    // Label band.
    p.setBrush(withAlpha(pal.accent, 210));
    // The label band covers 45% to 67% of the body height, with a 2*s light line along its top.
    p.drawRect(QRectF(body.left(), body.top() + h * 0.45, w, h * 0.22));
    p.setBrush(withAlpha(Qt::white, 120));
    p.drawRect(QRectF(body.left(), body.top() + h * 0.45, w, 2 * s));
    // Top and wick.
    p.setBrush(pal.top.darker(110));
    // The top face is an ellipse 6*s below the body top, inset 4*s from each side.
    p.drawEllipse(QPointF(foot.x(), body.top() + 6 * s), w / 2 - 4 * s, 10 * s);
    p.setPen(QPen(QColor(40, 30, 25), 3 * s));
    // The wick runs from 4*s inside the top to 12*s above it. The flame base sits 10*s above the
    // top, so the wick's tip stays inside the flame.
    p.drawLine(QPointF(foot.x(), body.top() + 4 * s), QPointF(foot.x(), body.top() - 12 * s));
    drawFlame(p, QPointF(foot.x(), body.top() - 10 * s), 26 * s);
}

void drawVotive(QPainter& p, QPointF foot, double s, const Palette& pal)
{
    // Draws three glasses at x offsets of -150*s, 0 and +150*s. The middle one stands 10*s lower
    // and takes accent2, and the outer two take accent.
    for (int i = -1; i <= 1; ++i) {
        const QPointF f(foot.x() + i * 150 * s, foot.y() + (i == 0 ? 10 * s : 0));
        const double w = 110 * s, h = 120 * s;
        drawShadow(p, f, w * 1.5);
        QPainterPath glass;
        // A trapezoid that is w wide at the rim and 0.84*w at the base.
        glass.moveTo(f.x() - w / 2, f.y() - h);
        glass.lineTo(f.x() + w / 2, f.y() - h);
        glass.lineTo(f.x() + w * 0.42, f.y());
        glass.lineTo(f.x() - w * 0.42, f.y());
        glass.closeSubpath();
        QLinearGradient tint(f - QPointF(w / 2, 0), f + QPointF(w / 2, 0));
        const QColor c = (i == 0) ? pal.accent2 : pal.accent;
        tint.setColorAt(0, withAlpha(c.darker(120), 200));
        tint.setColorAt(0.4, withAlpha(c.lighter(150), 150));
        tint.setColorAt(1, withAlpha(c.darker(130), 210));
        p.setPen(QPen(withAlpha(Qt::white, 140), 2 * s));
        p.setBrush(tint);
        p.drawPath(glass);
        // Each flame sits at 55% of the glass height, so it shows through the tinted glass.
        drawFlame(p, QPointF(f.x(), f.y() - h * 0.55), 18 * s);
    }
}

void drawMug(QPainter& p, QPointF foot, double s, const Palette& pal, bool teapot)
{
    // The teapot is a single iron body 280×200*s. It returns early, so none of the mug code below
    // runs for it.
    if (teapot) {
        const double w = 280 * s, h = 200 * s;
        drawShadow(p, foot, w * 1.4);
        const QRectF body(foot.x() - w / 2, foot.y() - h, w, h);
        p.setPen(QPen(pal.ink, 16 * s, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Angles are in 1/16 degree, so this arc runs from -70° through 90° as the handle on the
        // right. Handle and spout are painted before the body, which then covers their inner ends.
        p.drawArc(QRectF(body.right() - 60 * s, body.top() + 30 * s, 110 * s, 120 * s), -70 * 16, 160 * 16);
        QPainterPath spout;
        spout.moveTo(body.left() + 30 * s, body.top() + h * 0.55);
        // The spout curves from inside the body's left side out to 70*s beyond it, ending near the
        // top.
        spout.quadTo(body.left() - 40 * s, body.top() + h * 0.45, body.left() - 70 * s, body.top() + h * 0.05);
        p.drawPath(spout);
        QRadialGradient iron(body.center() - QPointF(w * 0.2, h * 0.25), w * 0.8);
        iron.setColorAt(0, pal.ink.lighter(220));
        iron.setColorAt(1, pal.ink);
        p.setPen(Qt::NoPen);
        p.setBrush(iron);
        p.drawEllipse(body);
        p.setBrush(pal.ink.lighter(150));
        // A lid ellipse sits on the body top, with a knob 12*s above it.
        p.drawEllipse(QPointF(foot.x(), body.top() + 6 * s), 60 * s, 18 * s);
        p.drawEllipse(QPointF(foot.x(), body.top() - 12 * s), 16 * s, 12 * s);
        return;
    }
    // Two mugs, 95*s left and right of the foot. The right one stands 14*s lower and uses accent2.
    for (int i = 0; i < 2; ++i) {
        const double w = 150 * s, h = 170 * s;
        const QPointF f(foot.x() + (i ? 95 : -95) * s, foot.y() + (i ? 14 : 0) * s);
        drawShadow(p, f, w * 1.6);
        const QRectF body(f.x() - w / 2, f.y() - h, w, h);
        const QColor glaze = i ? pal.accent2 : pal.accent;
        p.setPen(QPen(glaze.darker(115), 18 * s, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // The arc spans -90° to +90°, the right half of an ellipse that straddles the body's right
        // edge, and the body drawn next covers its inner half.
        p.drawArc(QRectF(body.right() - 40 * s, body.top() + 35 * s, 80 * s, 90 * s), -90 * 16, 180 * 16);
        drawCylinder(p, body, glaze, 22 * s);
        // Speckles of the glaze.
        Dice dots(stableHash(QStringLiteral("speckle")) + i);
        p.setBrush(withAlpha(Qt::white, 90));
        for (int k = 0; k < 40; ++k)
            p.drawEllipse(QPointF(dots.between(body.left() + 8 * s, body.right() - 8 * s),
                              dots.between(body.top() + 20 * s, body.bottom() - 10 * s)),
                1.6 * s, 1.6 * s);
        p.setBrush(glaze.darker(160));
        // A darker ellipse inset 6*s draws the open top as the coffee surface.
        p.drawEllipse(QPointF(f.x(), body.top() + 8 * s), w / 2 - 6 * s, 12 * s);
        // Steam.
        p.setPen(QPen(withAlpha(Qt::white, 170), 5 * s, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // k takes only -1 and +1, so two steam curls rise 85*s from 22*s either side of the
        // centre.
        for (int k = -1; k <= 1; k += 2) {
            QPainterPath steam;
            const QPointF a(f.x() + k * 22 * s, body.top() - 12 * s);
            steam.moveTo(a);
            steam.cubicTo(a + QPointF(-20 * s, -30 * s), a + QPointF(20 * s, -50 * s), a + QPointF(0, -85 * s));
            p.drawPath(steam);
        }
    }
}

void drawBottle(QPainter& p, QPointF foot, double s, const Palette& pal, bool reeds)
{
    // A diffuser is one wide bottle. Oil is a row of three narrower bottles.
    const int count = reeds ? 1 : 3;
    for (int i = 0; i < count; ++i) {
        // Three bottles sit at -130*s, 0 and +130*s. The middle one stands 8*s lower and uses
        // accent2. A single bottle has i = 0 and so takes accent.
        const double offset = count == 1 ? 0 : (i - 1) * 130 * s;
        const QPointF f(foot.x() + offset, foot.y() + (i == 1 ? 8 * s : 0));
        const double w = (reeds ? 160 : 100) * s, h = (reeds ? 190 : 170) * s;
        drawShadow(p, f, w * 1.5);
        if (reeds) {
            p.setPen(QPen(pal.ink.lighter(160), 4 * s, Qt::SolidLine, Qt::RoundCap));
            for (int k = 0; k < 7; ++k) {
                // Seven reeds fan out at -120°, -110° … -60°. Qt's y axis points down, so negative
                // angles point upward, and -90° is straight up. The reeds are 260*s long and drawn
                // before the bottle, which hides their lower ends.
                const double angle = qDegreesToRadians(-120.0 + k * 10.0);
                p.drawLine(QPointF(f.x(), f.y() - h - 10 * s),
                    QPointF(f.x() + std::cos(angle) * 260 * s, f.y() - h - 10 * s + std::sin(angle) * 260 * s));
            }
        }
        const QRectF body(f.x() - w / 2, f.y() - h, w, h);
        QLinearGradient amber(body.topLeft(), body.topRight());
        const QColor glass = (i == 1) ? pal.accent2 : pal.accent;
        amber.setColorAt(0, withAlpha(glass.darker(140), 235));
        amber.setColorAt(0.3, withAlpha(glass.lighter(130), 220));
        amber.setColorAt(1, withAlpha(glass.darker(160), 240));
        p.setPen(Qt::NoPen);
        p.setBrush(amber);
        p.drawRoundedRect(body, 26 * s, 26 * s);
        p.setBrush(pal.ink);
        // The cap is 36% of the bottle width and overlaps the body by 4*s.
        p.drawRoundedRect(QRectF(f.x() - w * 0.18, body.top() - 34 * s, w * 0.36, 38 * s), 5 * s, 5 * s);
        p.setBrush(QColor(250, 246, 236));
        // The label is a cream panel over the middle 64% of the width, from 38% to 70% of the
        // height.
        p.drawRoundedRect(QRectF(body.left() + w * 0.18, body.top() + h * 0.38, w * 0.64, h * 0.32), 4 * s, 4 * s);
        p.setBrush(withAlpha(Qt::white, 80));
        // A narrow light strip near the left edge gives the glass its gloss.
        p.drawRoundedRect(QRectF(body.left() + 10 * s, body.top() + 14 * s, 10 * s, h * 0.6), 5 * s, 5 * s);
    }
}

void drawTextile(QPainter& p, QPointF foot, double s, const Palette& pal)
{
    // Four folded layers of height fold (52*s) stack upward from the foot.
    const double w = 380 * s, fold = 52 * s;
    drawShadow(p, foot, w * 1.3);
    const std::array<QColor, 4> colours = {pal.accent, pal.top.darker(112), pal.accent2, pal.accent.lighter(130)};
    for (int i = 0; i < 4; ++i) {
        // Layer i has its top at foot.y - (i+1)*fold, with a 4*s gap below it. Odd layers shift
        // 12*s right, so at s = 1 layer 0 spans 52 px above the foot and layer 3 spans 208 to 160
        // px above it.
        const QRectF layer(foot.x() - w / 2 + (i % 2) * 12 * s, foot.y() - (i + 1) * fold, w, fold - 4 * s);
        QLinearGradient cloth(layer.topLeft(), layer.bottomLeft());
        cloth.setColorAt(0, colours[i].lighter(112));
        cloth.setColorAt(1, colours[i].darker(118));
        p.setPen(Qt::NoPen);
        p.setBrush(cloth);
        p.drawRoundedRect(layer, 18 * s, 18 * s);
        // Woven stripes.
        p.setPen(QPen(withAlpha(Qt::white, 70), 3 * s));
        // Vertical stripes every 28*s, starting 24*s in and stopping 10*s before the right edge.
        for (double x = layer.left() + 24 * s; x < layer.right() - 10 * s; x += 28 * s)
            p.drawLine(QPointF(x, layer.top() + 6 * s), QPointF(x, layer.bottom() - 6 * s));
    }
    // A fringe on the top layer.
    p.setPen(QPen(colours[3].darker(120), 3 * s));
    // top is the top of layer 3, which is shifted right by 12*s. So the fringe starts at that
    // layer's right edge and sticks out 18*s.
    const double top = foot.y() - 4 * fold;
    for (double y = top + 8 * s; y < top + fold - 10 * s; y += 7 * s)
        p.drawLine(QPointF(foot.x() + w / 2 + 12 * s, y), QPointF(foot.x() + w / 2 + 30 * s, y));
}

void drawCushion(QPainter& p, QPointF foot, double s, const Palette& pal)
{
    // The box is w wide and 0.9*w tall, and its bottom sits 0.05*w above the foot.
    const double w = 300 * s;
    drawShadow(p, foot, w * 1.3);
    const QRectF box(foot.x() - w / 2, foot.y() - w * 0.95, w, w * 0.9);
    QPainterPath pillow;
    const double in = 18 * s;
    pillow.moveTo(box.topLeft());
    // Each side is a quadratic curve whose control point lies in (18*s) inside the edge. The sides
    // bow inward by half that, which gives the pinched pillow outline.
    pillow.quadTo(QPointF(box.center().x(), box.top() + in), box.topRight());
    pillow.quadTo(QPointF(box.right() - in, box.center().y()), box.bottomRight());
    pillow.quadTo(QPointF(box.center().x(), box.bottom() - in), box.bottomLeft());
    pillow.quadTo(QPointF(box.left() + in, box.center().y()), box.topLeft());
    QRadialGradient plump(box.center() - QPointF(w * 0.15, w * 0.15), w * 0.8);
    plump.setColorAt(0, pal.accent.lighter(130));
    plump.setColorAt(1, pal.accent.darker(125));
    p.setPen(QPen(pal.accent.darker(150), 3 * s));
    p.setBrush(plump);
    p.drawPath(pillow);
    // Embroidered motif: a little sprig.
    p.setPen(QPen(pal.top, 4 * s, Qt::SolidLine, Qt::RoundCap));
    const QPointF c = box.center();
    // The sprig is a 140*s stem with five pairs of twigs at 25*s steps, each rising 30*s as it
    // goes 40*s outward.
    p.drawLine(c + QPointF(0, 70 * s), c + QPointF(0, -70 * s));
    for (int k = -2; k <= 2; ++k) {
        p.drawLine(c + QPointF(0, k * 25 * s), c + QPointF(-40 * s, k * 25 * s - 30 * s));
        p.drawLine(c + QPointF(0, k * 25 * s), c + QPointF(40 * s, k * 25 * s - 30 * s));
    }
}

void drawGiftBox(QPainter& p, QPointF foot, double s, const Palette& pal)
{
    // The box is 300×200*s. The lid overhangs 14*s on each side and starts 50*s above the box,
    // overlapping it by 6*s.
    const double w = 300 * s, h = 200 * s;
    drawShadow(p, foot, w * 1.4);
    const QRectF box(foot.x() - w / 2, foot.y() - h, w, h);
    const QRectF lid(box.left() - 14 * s, box.top() - 50 * s, w + 28 * s, 56 * s);
    QLinearGradient kraft(box.topLeft(), box.topRight());
    kraft.setColorAt(0, pal.accent2.darker(110));
    kraft.setColorAt(0.5, pal.accent2.lighter(115));
    kraft.setColorAt(1, pal.accent2.darker(125));
    p.setPen(Qt::NoPen);
    p.setBrush(kraft);
    p.drawRect(box);
    p.setBrush(pal.accent2.darker(105));
    p.drawRoundedRect(lid, 6 * s, 6 * s);
    p.setBrush(pal.accent);
    // The vertical ribbon runs from the lid top down to the foot, and the horizontal band crosses
    // only the lid.
    p.drawRect(QRectF(foot.x() - 18 * s, lid.top(), 36 * s, foot.y() - lid.top()));
    p.drawRect(QRectF(lid.left(), lid.top() + 16 * s, lid.width(), 24 * s));
    // Bow.
    p.setPen(QPen(pal.accent.darker(130), 3 * s));
    p.setBrush(pal.accent.lighter(115));
    const QPointF knot(foot.x(), lid.top());
    QPainterPath loops;
    loops.moveTo(knot);
    // Each loop is a cubic curve that starts and ends at the knot, one to the left and one to the
    // right. The oval knot is painted over their meeting point.
    loops.cubicTo(knot + QPointF(-120 * s, -90 * s), knot + QPointF(-130 * s, 10 * s), knot);
    loops.cubicTo(knot + QPointF(130 * s, 10 * s), knot + QPointF(120 * s, -90 * s), knot);
    p.drawPath(loops);
    p.drawEllipse(knot, 18 * s, 14 * s);
}

void drawStorefront(QPainter& p, QPointF foot, double s, const Palette& pal)
{
    // The wall is 460×300*s. Its shadow is drawn after the wall's rectangle is computed but before
    // the wall, so the wall covers its upper half.
    const double w = 460 * s, h = 300 * s;
    const QRectF wall(foot.x() - w / 2, foot.y() - h, w, h);
    drawShadow(p, foot, w * 1.2);
    p.setPen(Qt::NoPen);
    p.setBrush(pal.top.darker(106));
    p.drawRect(wall);
    // Awning stripes.
    const int stripes = 9;
    // Nine stripes span the wall plus 20*s overhang on each side. At s = 1 each stripe is 500/9 ≈
    // 55.6 px wide.
    const double sw = (w + 40 * s) / stripes;
    for (int i = 0; i < stripes; ++i) {
        QPainterPath scallop;
        const double x = wall.left() - 20 * s + i * sw;
        scallop.moveTo(x, wall.top());
        scallop.lineTo(x + sw, wall.top());
        scallop.lineTo(x + sw, wall.top() + 60 * s);
        // Each stripe hangs 60*s, and its bottom edge curves down to the control point 30*s lower,
        // which gives the scalloped edge.
        scallop.quadTo(x + sw / 2, wall.top() + 90 * s, x, wall.top() + 60 * s);
        scallop.closeSubpath();
        p.setBrush(i % 2 ? QColor(250, 246, 236) : pal.accent);
        p.drawPath(scallop);
    }
    // Window with goods and the door.
    const QRectF window(wall.left() + 30 * s, wall.top() + 110 * s, w * 0.55, h - 140 * s);
    // The window starts 110*s below the wall top, is 0.55*w wide and ends 30*s above the wall
    // bottom. Its warm gradient reads as a lit interior.
    QLinearGradient glass(window.topLeft(), window.bottomRight());
    glass.setColorAt(0, QColor(255, 244, 214));
    glass.setColorAt(1, QColor(238, 206, 150));
    p.setBrush(glass);
    p.drawRect(window);
    p.setBrush(pal.accent2);
    // Four goods, 55*s apart, alternate between 50*s and 75*s tall and stand on the window sill.
    for (int i = 0; i < 4; ++i)
        p.drawRoundedRect(QRectF(window.left() + 18 * s + i * 55 * s, window.bottom() - (50 + (i % 2) * 25) * s, 36 * s,
                              (50 + (i % 2) * 25) * s),
            6 * s, 6 * s);
    p.setBrush(pal.ink.lighter(130));
    // The door is 110*s wide, sits 30*s inside the wall's right edge, and reaches the wall bottom.
    const QRectF door(wall.right() - 30 * s - 110 * s, wall.top() + 110 * s, 110 * s, h - 110 * s);
    p.drawRect(door);
    p.setBrush(QColor(230, 190, 90));
    p.drawEllipse(QPointF(door.right() - 18 * s, door.center().y()), 6 * s, 6 * s);
}

// Draws a round badge of radius 170*s with a sprig, berries and the title's initials.
void drawEmblem(QPainter& p, QPointF centre, double s, const Palette& pal, const QString& title)
{
    p.setPen(QPen(pal.accent2, 8 * s));
    p.setBrush(QColor(250, 246, 236));
    p.drawEllipse(centre, 170 * s, 170 * s);
    // A juniper sprig below the initials: a stem, needles and berries.
    p.setPen(QPen(pal.accent2.darker(130), 5 * s, Qt::SolidLine, Qt::RoundCap));
    const QPointF a = centre + QPointF(-115 * s, 95 * s), b = centre + QPointF(115 * s, 5 * s);
    p.drawLine(a, b);
    // Needles in a herringbone, pointing back along the stem.
    const QPointF back = (a - b) / std::hypot(a.x() - b.x(), a.y() - b.y());
    // Rotates back by the given angle with the usual 2D rotation matrix.
    auto turned = [&](double degrees) {
        const double r = qDegreesToRadians(degrees);
        return QPointF(
            back.x() * std::cos(r) - back.y() * std::sin(r), back.x() * std::sin(r) + back.y() * std::cos(r));
    };
    // Nine needle pairs at tenths of the stem. Each pair points ±50° off the direction back toward
    // a and is 36*s long.
    for (int i = 1; i < 10; ++i) {
        const QPointF m = a + (b - a) * (i / 10.0);
        p.drawLine(m, m + turned(50) * 36 * s);
        p.drawLine(m, m + turned(-50) * 36 * s);
    }
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i) {
        // Five berries step 26*s right and 10*s up, each with a light spot offset up and left.
        const QPointF berry = centre + QPointF((-50 + i * 26) * s, (112 - i * 10) * s);
        QRadialGradient shine(berry - QPointF(4 * s, 4 * s), 16 * s);
        shine.setColorAt(0, QColor(150, 170, 220));
        shine.setColorAt(1, QColor(50, 60, 120));
        p.setBrush(shine);
        p.drawEllipse(berry, 13 * s, 13 * s);
    }
    // Initials.
    QString initials;
    // Takes the first letter of words that begin with a capital, at most two. "Oak and Linen
    // Throw" gives "OL", and a title with no capitalised word draws nothing. SkipEmptyParts makes
    // word.at(0) valid.
    for (const QString& word : title.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (initials.size() < 2 && word.at(0).isUpper())
            initials += word.at(0);
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setBold(true);
    // product passes s*1.5, so at 600 px height the letters are 105 px.
    f.setPixelSize(int(70 * s));
    p.setFont(f);
    p.setPen(pal.ink);
    p.drawText(QRectF(centre.x() - 170 * s, centre.y() - 135 * s, 340 * s, 110 * s), Qt::AlignCenter, initials);
}

// The title on a light band at the foot of the picture, the font made small enough to fit.
void drawCaption(QPainter& p, const QRectF& r, const QString& title, const QString& subtitle, const Palette& pal)
{
    // s scales the design, laid out for a 600 px tall image, to the real height.
    const double s = r.height() / 600.0;
    // The band is 100*s tall and ends 30*s above the bottom, with 30*s side margins.
    const QRectF band(r.left() + 30 * s, r.bottom() - 130 * s, r.width() - 60 * s, 100 * s);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawRoundedRect(band, 16 * s, 16 * s);

    QFont font(QStringLiteral("DejaVu Serif"));
    font.setBold(true);
    int size = int(44 * s);
    // Shrinks the size in steps of 2 from 44*s until the title fits with 20*s spare on each side.
    // If nothing fits, the loop ends at the first size at or below 12, and that size is used
    // without a further check.
    for (; size > 12; size -= 2) {
        font.setPixelSize(size);
        if (QFontMetricsF(font).horizontalAdvance(title) < band.width() - 40 * s)
            break;
    }
    font.setPixelSize(size);
    p.setFont(font);
    p.setPen(pal.ink);
    p.drawText(QRectF(band.left(), band.top() + 8 * s, band.width(), 56 * s), Qt::AlignCenter, title);

    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(int(20 * s));
    small.setLetterSpacing(QFont::PercentageSpacing, 115);
    p.setFont(small);
    p.setPen(pal.accent.darker(120));
    // The subtitle is upper-cased and spaced to 115%.
    p.drawText(QRectF(band.left(), band.top() + 62 * s, band.width(), 30 * s), Qt::AlignCenter, subtitle.toUpper());
}

// The name in large letters on a coloured panel at the left, where a narrow frame still shows it.
void drawIndexPanel(QPainter& p, const QRectF& r, const QString& title, const QString& subtitle, const Palette& pal)
{
    // The panel is 250*s wide and fills the full height. A 4*s light line marks its right edge.
    const double s = r.height() / 600.0;
    const QRectF panel(r.left(), r.top(), 250 * s, r.height());
    QLinearGradient shade(panel.topLeft(), panel.bottomLeft());
    shade.setColorAt(0, pal.accent);
    shade.setColorAt(1, pal.accent.darker(135));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawRect(panel);
    p.fillRect(QRectF(panel.right(), panel.top(), 4 * s, panel.height()), withAlpha(Qt::white, 150));

    QFont font(QStringLiteral("DejaVu Serif"));
    font.setBold(true);
    const QRectF text(panel.left() + 22 * s, panel.top() + 40 * s, panel.width() - 40 * s, 300 * s);
    int size = int(44 * s);
    for (; size > 12; size -= 2) {
        font.setPixelSize(size);
        // Word wrap breaks only between words, so each word on its own must fit the text width. A
        // long title can still wrap to several lines inside the 300*s box.
        bool fits = true;
        for (const QString& word : title.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            fits = fits && QFontMetricsF(font).horizontalAdvance(word) <= text.width();
        if (fits)
            break;
    }
    font.setPixelSize(size);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, title);

    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(int(18 * s));
    small.setLetterSpacing(QFont::PercentageSpacing, 115);
    p.setFont(small);
    p.setPen(withAlpha(Qt::white, 220));
    // The subtitle is upper-cased and followed by a space and a right arrow, and it sits 40 to
    // 80*s above the panel bottom.
    p.drawText(QRectF(text.left(), panel.bottom() - 80 * s, text.width(), 40 * s), Qt::AlignLeft | Qt::AlignVCenter,
        subtitle.toUpper() + QStringLiteral(" \u2192"));
}

// Case-insensitive substring test. "tea" also matches inside longer words such as "steam", so the
// order of the tests in product decides the picture.
bool has(const QString& text, const char* word)
{
    return text.contains(QLatin1String(word), Qt::CaseInsensitive);
}

} // namespace

QImage product(const QString& title, const QString& subtitle, const QString& kind, int width, int height)
{
    // RGB32 starts uninitialised, but drawBackdrop fills the whole rect first.
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // The seed depends only on the title, so subtitle and kind do not change the palette or the
    // light layout.
    const std::uint32_t seed = stableHash(title);
    const Palette& pal = palettes[seed % palettes.size()];
    Dice dice(seed);
    const QRectF r(0, 0, width, height);
    drawBackdrop(p, r, pal, dice);

    // The object painters are laid out for a 600 px tall image, and s scales them to the actual
    // height.
    const double s = height / 600.0;
    // An index picture stands for its category in a narrow list: its left part carries the name.
    const QPointF foot(width * (kind == QLatin1String("index") ? 0.66 : 0.5), height * 0.74);
    const QString t = title;
    // Tests run in order and the first match wins. "Tea Light Holder" hits the votive branch
    // before "tea", and "Diffuser Oil" hits diffuser before oil. A title that matches no keyword
    // falls through to the gift box.
    if (kind == QLatin1String("logo"))
        drawEmblem(p, QPointF(width / 2.0, height / 2.0), s * 1.5, pal, title); // big and bare: shown small
    else if (kind == QLatin1String("home"))
        drawStorefront(p, foot, s, pal);
    else if (has(t, "tea light") || has(t, "votive") || has(t, "burner"))
        drawVotive(p, foot, s, pal);
    else if (has(t, "candle") || has(t, "fragrance"))
        drawCandle(p, foot, s, pal, has(t, "pillar"));
    else if (has(t, "gift") || has(t, "box"))
        drawGiftBox(p, foot, s, pal);
    else if (has(t, "teapot"))
        drawMug(p, foot, s, pal, true);
    else if (has(t, "mug") || has(t, "cup") || has(t, "bowl") || has(t, "kitchen") || has(t, "tea"))
        drawMug(p, foot, s, pal, false);
    else if (has(t, "diffuser"))
        drawBottle(p, foot, s, pal, true);
    else if (has(t, "oil"))
        drawBottle(p, foot, s, pal, false);
    else if (has(t, "cushion"))
        drawCushion(p, foot, s, pal);
    else if (has(t, "napkin") || has(t, "runner") || has(t, "cloth") || has(t, "throw") || has(t, "blanket")
        || has(t, "linen") || has(t, "textile"))
        drawTextile(p, foot, s, pal);
    else
        drawGiftBox(p, foot, s, pal);

    // The panel or caption is painted after the object so it covers it. Logos get neither.
    if (kind == QLatin1String("index"))
        drawIndexPanel(p, r, title, subtitle, pal);
    else if (kind != QLatin1String("logo"))
        drawCaption(p, r, title, subtitle, pal);
    // Ends painting so the image is complete before it is returned.
    p.end();
    return image;
}

// Draws a fixed 176×64 credit badge: a diagonal gradient, a gold V stroke at the left, and two
// lines of text to its right.
QImage creditLogo()
{
    QImage image(176, 64, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 176, 64);
    g.setColorAt(0, QColor(0x1F, 0x2A, 0x3C));
    g.setColorAt(1, QColor(0x3F, 0x6E, 0x8C));
    p.fillRect(image.rect(), g);
    // A small "V" mark.
    QPainterPath v;
    // The V runs from (12,14) down to (26,50) and back up to (40,14). Round caps and joins soften
    // its ends and point.
    v.moveTo(12, 14);
    v.lineTo(26, 50);
    v.lineTo(40, 14);
    p.setPen(QPen(QColor(0xE9, 0xC4, 0x6A), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(v);
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(11);
    p.setFont(small);
    p.setPen(QColor(0xDD, 0xE6, 0xEE));
    p.drawText(QRectF(52, 8, 120, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("made with"));
    QFont big(QStringLiteral("DejaVu Sans"));
    big.setBold(true);
    big.setPixelSize(24);
    big.setLetterSpacing(QFont::PercentageSpacing, 110);
    p.setFont(big);
    p.setPen(Qt::white);
    p.drawText(QRectF(52, 24, 124, 32), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("VENDRA"));
    p.end();
    return image;
}

// Draws a 320×240 placeholder that says GIF pictures cannot be shown, inside a dashed border.
QImage noGifs()
{
    QImage image(320, 240, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(image.rect(), QColor(0xF4, 0xF1, 0xEA));
    p.setPen(QPen(QColor(0xB0, 0xA8, 0x9A), 2, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(10, 10, 300, 220), 12, 12);
    // A crossed-out picture frame.
    p.setPen(QPen(QColor(0x8A, 0x80, 0x72), 4));
    const QRectF frame(120, 34, 80, 60);
    p.drawRect(frame);
    // Three segments draw a zig-zag inside the frame as a mountain line. The red stroke then
    // crosses the frame from lower left to upper right.
    p.drawLine(QPointF(128, 86), QPointF(150, 62));
    p.drawLine(QPointF(150, 62), QPointF(166, 78));
    p.drawLine(QPointF(166, 78), QPointF(192, 54));
    p.setPen(QPen(QColor(0xC0, 0x39, 0x2B), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(110, 104), QPointF(210, 24));
    QFont big(QStringLiteral("DejaVu Sans"));
    big.setBold(true);
    big.setPixelSize(22);
    p.setFont(big);
    p.setPen(QColor(0x3B, 0x2F, 0x2A));
    p.drawText(QRectF(10, 112, 300, 34), Qt::AlignCenter, QStringLiteral("GIF image"));
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(14);
    p.setFont(small);
    p.drawText(QRectF(20, 146, 280, 70), Qt::AlignCenter | Qt::TextWordWrap,
        QStringLiteral("GIF pictures cannot be shown here.\nThe file is used on the pages as it is."));
    p.end();
    return image;
}

// Draws a 960×8 horizontal divider strip.
QImage rule()
{
    QImage image(960, 8, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 960, 0);
    // The five stops reuse colours from the first two palettes, so the divider matches the product
    // pictures.
    g.setColorAt(0.0, QColor(0xE6, 0xD3, 0xBC));
    g.setColorAt(0.25, QColor(0xC0, 0x6A, 0x45));
    g.setColorAt(0.5, QColor(0xD9, 0xA4, 0x41));
    g.setColorAt(0.75, QColor(0x7C, 0x8F, 0x6B));
    g.setColorAt(1.0, QColor(0xC9, 0xD6, 0xC3));
    p.fillRect(image.rect(), g);
    // A translucent white 1 px line along the top, blended over the gradient.
    p.fillRect(QRect(0, 0, 960, 1), QColor(255, 255, 255, 90));
    p.end();
    return image;
}

// Draws a 160×44 pill button in the given QColor HSV hue, going from light at the top to darker at
// the bottom, with the text centred in white.
QImage button(const QString& text, int hue)
{
    QImage image(160, 44, QImage::Format_RGB32);
    // The white fill shows in the corners outside the rounded shape, since RGB32 would otherwise
    // be uninitialised there.
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 44);
    g.setColorAt(0, QColor::fromHsv(hue, 120, 200));
    g.setColorAt(1, QColor::fromHsv(hue, 160, 150));
    p.setPen(QPen(QColor::fromHsv(hue, 170, 110), 1));
    p.setBrush(g);
    // The radius 21 is half the 42 px height, so both ends are full semicircles.
    p.drawRoundedRect(QRectF(1, 1, 158, 42), 21, 21);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(16);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, 160, 44), Qt::AlignCenter, text);
    p.end();
    return image;
}

// Builds a 192×192 linen tile from a seed based on a fixed string, so the texture is the same on
// every run.
QImage linen()
{
    const int size = 192;
    QImage image(size, size, QImage::Format_RGB32);
    Dice dice(stableHash(QStringLiteral("linen")));
    const QColor base(0xEE, 0xEA, 0xDD);
    // Threads across and down, with small variations that repeat exactly at the edges.
    std::array<int, size> rows {}, cols {};
    for (int i = 0; i < size; ++i) {
        // int() truncates toward zero, so the offsets run from -8 to 8, and 0 is about twice as
        // likely as any other value.
        rows[i] = int(dice.between(-9, 9));
        cols[i] = int(dice.between(-9, 9));
    }
    for (int y = 0; y < size; ++y) {
        // RGB32 stores one 32-bit value per pixel, so a scan line can be written as an array of
        // QRgb.
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size; ++x) {
            // Adds a ±3 checkerboard. Since 192 is even, the pattern continues unbroken when tiles
            // are placed side by side.
            const int weave = ((x + y) % 2) ? 3 : -3;
            const int d = rows[y] + cols[x] + weave;
            // Each pixel is the base colour plus its row offset, column offset and weave. Blue is
            // kept 2 lower for a warm tint, and each channel is clamped to 0..255.
            line[x] = qRgb(
                qBound(0, base.red() + d, 255), qBound(0, base.green() + d, 255), qBound(0, base.blue() + d - 2, 255));
        }
    }
    return image;
}

} // namespace pictures
