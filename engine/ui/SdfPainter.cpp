/*
 * Rasterises signed distance functions into an RGBA buffer that the caller owns. Fills, gradients
 * and strokes go through paint, which blends a colour over what is already there, while erase only
 * lowers alpha; both get their pixels and coverage from forCovered. The shape factories return
 * closures that nest, so a combined shape is evaluated by calling its parts at each sample. Both
 * axes are divided by the width, so circles stay round in a sprite that is not square. Later calls
 * paint over earlier ones, so call order is layer order.
 */
#include "engine/ui/SdfPainter.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

// Keeps the pointer without owning it, so the buffer must stay in place while the painter is used.
// The stride is in bytes and may exceed w * 4, which lets a sprite be painted inside a wider
// image.
SdfPainter::SdfPainter(std::uint8_t* rgba, int stride, int w, int h) : rgba_(rgba), stride_(stride), w_(w), h_(h) {}

namespace {
// Shapes are painted a block of pixels at a time: a block whose centre lies further from the
// shape than the block reaches (every shape here is a distance or an underestimate of one) holds
// no pixel the shape touches, and one whose centre lies that deep inside is covered whole.
constexpr int kBlock = 8;

// Calls fn(x, y, coverage) for every pixel the shape covers at all, in rows.
template <class Fn>
void forCovered(const SdfPainter::Shape& shape, int w, int h, Fn&& fn) {
    const float unit = 1.0f / static_cast<float>(w);
    // For w = 64 this is about 6.66 pixels, or 0.104 units. The test relies on a shape never
    // changing faster than the distance moved; a steeper function would lose whole blocks at its
    // edge.
    const float reach = (static_cast<float>(kBlock) * 0.7072f + 1.0f) * unit; // half a diagonal and a pixel
    for (int by = 0; by < h; by += kBlock)
        for (int bx = 0; bx < w; bx += kBlock) {
            // Blocks at the right and bottom are cut to the sprite, and the centre is taken from
            // the cut block, so reach still bounds it.
            const int ex = std::min(w, bx + kBlock), ey = std::min(h, by + kBlock);
            const Vec2 centre{static_cast<float>(bx + ex) * 0.5f * unit, static_cast<float>(by + ey) * 0.5f * unit};
            const float d = shape(centre);
            if (d > reach) continue;
            const bool inside = d < -reach;
            for (int y = by; y < ey; ++y)
                for (int x = bx; x < ex; ++x) {
                    float coverage = 1;
                    if (!inside) {
                        // Samples the pixel's centre. An edge through it gives coverage 0.5, a
                        // centre a quarter of a pixel inside gives 0.75, and half a pixel outside
                        // gives 0.
                        const Vec2 p{(static_cast<float>(x) + 0.5f) * unit, (static_cast<float>(y) + 0.5f) * unit};
                        // Coverage of a one-pixel box by the shape's edge.
                        coverage = std::clamp(0.5f - shape(p) / unit, 0.0f, 1.0f);
                        if (coverage <= 0) continue;
                    }
                    fn(x, y, coverage);
                }
        }
}
} // namespace

template <class ColorAt>
void SdfPainter::paint(const Shape& shape, ColorAt&& colorAt) {
    const float unit = 1.0f / static_cast<float>(w_);
    forCovered(shape, w_, h_, [&](int x, int y, float coverage) {
        const Vec2 p{(static_cast<float>(x) + 0.5f) * unit, (static_cast<float>(y) + 0.5f) * unit};
        const Color c = colorAt(p);
        const float srcA = c.a * coverage;
        std::uint8_t* px = rgba_ + y * stride_ + x * 4;
        const float dstA = px[3] / 255.0f;
        // Source-over for straight alpha: colours are weighted by alpha, then divided by the
        // result. Red at 0.5 over black at 0.5 gives alpha 0.75 and red 0.5 / 0.75, stored as 170.
        const float outA = srcA + dstA * (1 - srcA);
        // Nothing visible here or before, and the division below needs a positive alpha.
        if (outA <= 0) return;
        const float src[3] = {c.r, c.g, c.b};
        for (int i = 0; i < 3; ++i) {
            const float dst = px[i] / 255.0f;
            const float v = (src[i] * srcA + dst * dstA * (1 - srcA)) / outA;
            px[i] = static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
        }
        px[3] = static_cast<std::uint8_t>(std::lround(outA * 255));
    });
}

void SdfPainter::fill(const Shape& shape, Color color) {
    paint(shape, [&](Vec2) { return color; });
}

void SdfPainter::fillGradient(const Shape& shape, Color top, Color bottom, float y0, float y1) {
    // The floor keeps y0 == y1 from dividing by zero; the gradient then becomes a near-hard step
    // at y0.
    const float span = std::max(1e-4f, y1 - y0);
    paint(shape, [&](Vec2 p) { return lerp(top, bottom, std::clamp((p.y - y0) / span, 0.0f, 1.0f)); });
}

void SdfPainter::stroke(const Shape& shape, float width, Color color) {
    const float half = width * 0.5f;
    // The absolute distance is zero on the outline, so the line is centred on it: a width of 0.1
    // reaches 0.05 to each side.
    fill([&](Vec2 p) { return std::abs(shape(p)) - half; }, color);
}

void SdfPainter::erase(const Shape& shape) {
    forCovered(shape, w_, h_, [&](int x, int y, float coverage) {
        std::uint8_t* px = rgba_ + y * stride_ + x * 4;
        // Scales alpha only and leaves the colour bytes: alpha 200 at coverage 0.25 becomes 150.
        px[3] = static_cast<std::uint8_t>(std::lround(px[3] * (1 - coverage)));
    });
}

SdfPainter::Shape SdfPainter::circle(Vec2 c, float r) {
    return [=](Vec2 p) { return glm::length(p - c) - r; };
}

SdfPainter::Shape SdfPainter::ellipse(Vec2 c, Vec2 radii) {
    // Scaled circle: exact enough for anti-aliasing while the radii are close.
    const float k = std::min(radii.x, radii.y);
    // Scaling by the smaller radius keeps this an underestimate, as the block test needs. With
    // radii (0.4, 0.2), a point 0.1 beyond the long end reads 0.05, and 0.1 beyond the short end
    // reads 0.1.
    return [=](Vec2 p) { return (glm::length((p - c) / radii) - 1) * k; };
}

SdfPainter::Shape SdfPainter::box(Vec2 c, Vec2 half, float radius) {
    return [=](Vec2 p) {
        // q is measured from the centre of the corner's arc. The length handles points outside,
        // the min term those inside. For half (0.3, 0.2), radius 0.05 and an offset of (0.4, 0), q
        // is (0.15, -0.15) and the result 0.1.
        const Vec2 q = glm::abs(p - c) - half + radius;
        return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}

SdfPainter::Shape SdfPainter::capsule(Vec2 a, Vec2 b, float r) {
    return [=](Vec2 p) {
        const Vec2 pa = p - a, ba = b - a;
        // h is the nearest position along the segment, 0 at a and 1 at b. The floor makes a == b a
        // plain circle.
        const float h = std::clamp(glm::dot(pa, ba) / std::max(1e-8f, glm::dot(ba, ba)), 0.0f, 1.0f);
        return glm::length(pa - ba * h) - r;
    };
}

SdfPainter::Shape SdfPainter::polygon(std::vector<Vec2> v) {
    return [v = std::move(v)](Vec2 p) {
        const std::size_t n = v.size();
        // Too few points enclose nothing, so the huge distance makes every block be skipped.
        if (n < 3) return 1e9f;
        float d = glm::dot(p - v[0], p - v[0]);
        float s = 1;
        // Goes round the edges, j trailing i, keeping the smallest squared distance so that one
        // square root at the end is enough. The sign flips at each edge crossed on one side of p,
        // so an odd count means inside, whichever way the points wind.
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const Vec2 e = v[j] - v[i], w = p - v[i];
            const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
            d = std::min(d, glm::dot(b, b));
            // One comparison includes equality and the other does not, so a vertex level with p is
            // not counted for both of its edges.
            const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}

SdfPainter::Shape SdfPainter::ring(Vec2 c, float r, float thickness) {
    return [=](Vec2 p) { return std::abs(glm::length(p - c) - r) - thickness * 0.5f; };
}

SdfPainter::Shape SdfPainter::heart(Vec2 tip, float size) {
    return [=](Vec2 p) {
        // A classic heart distance in a frame with y up and the tip at the origin.
        Vec2 q{std::abs(p.x - tip.x) / size, (tip.y - p.y) / size};
        auto dot2 = [](Vec2 v) { return glm::dot(v, v); };
        float d;
        // The outline has two parts, mirrored by the abs above. Beyond x + y = 1 the nearest part
        // is the round lobe; otherwise it is the notch at (0, 1) or the diagonal x = y, whose
        // upper side is inside. At (0, 0.5) this gives about -0.354.
        if (q.y + q.x > 1.0f) {
            d = std::sqrt(dot2(q - Vec2(0.25f, 0.75f))) - std::sqrt(2.0f) / 4.0f;
        } else {
            const float m = 0.5f * std::max(q.x + q.y, 0.0f);
            d = std::sqrt(std::min(dot2(q - Vec2(0.0f, 1.0f)), dot2(q - Vec2(m)))) * (q.x - q.y < 0 ? -1.0f : 1.0f);
        }
        return d * size;
    };
}

SdfPainter::Shape SdfPainter::star(Vec2 c, float outer, float inner, int points, float roundness) {
    std::vector<Vec2> v;
    const float step = 3.14159265f / static_cast<float>(points);
    for (int i = 0; i < points * 2; ++i) {
        // Vertices alternate between the radii from the top, 36 degrees apart for five points.
        // Taking roundness off here and growing by it below rounds the tips while they still reach
        // outer.
        const float r = (i % 2 == 0 ? outer : inner) - roundness;
        const float a = -3.14159265f / 2 + step * static_cast<float>(i);
        v.push_back(c + Vec2(std::cos(a), std::sin(a)) * r);
    }
    return grow(polygon(std::move(v)), roundness);
}

SdfPainter::Shape SdfPainter::halfPlane(Vec2 point, Vec2 outward) {
    // Unit length makes the dot product a distance in sprite units; outward must not be zero.
    const Vec2 n = glm::normalize(outward);
    return [=](Vec2 p) { return glm::dot(p - point, n); };
}

SdfPainter::Shape SdfPainter::unite(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](Vec2 p) { return std::min(a(p), b(p)); };
}

SdfPainter::Shape SdfPainter::smoothUnite(Shape a, Shape b, float k) {
    return [a = std::move(a), b = std::move(b), k](Vec2 p) {
        const float da = a(p), db = b(p);
        // h is the weight of a. Equal distances give 0.5 and lower the result by k / 4, which
        // fills the seam; once they differ by k or more this is a plain minimum. k is a divisor,
        // so it must be positive.
        const float h = std::clamp(0.5f + 0.5f * (db - da) / k, 0.0f, 1.0f);
        return db + (da - db) * h - k * h * (1 - h);
    };
}

SdfPainter::Shape SdfPainter::subtract(Shape from, Shape cut) {
    // Negating the cut swaps its inside and outside, so what remains is inside one and outside the
    // other.
    return [a = std::move(from), b = std::move(cut)](Vec2 p) { return std::max(a(p), -b(p)); };
}

SdfPainter::Shape SdfPainter::intersect(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](Vec2 p) { return std::max(a(p), b(p)); };
}

SdfPainter::Shape SdfPainter::grow(Shape s, float by) {
    return [s = std::move(s), by](Vec2 p) { return s(p) - by; };
}

SdfPainter::Shape SdfPainter::rotate(Shape s, Vec2 about, float degrees) {
    const float r = glm::radians(degrees);
    // Computed once here, because the closure runs for every sample.
    const float c = std::cos(r), sn = std::sin(r);
    return [s = std::move(s), about, c, sn](Vec2 p) {
        // Sample the unrotated shape at the point turned back (y down: positive turns clockwise).
        const Vec2 d = p - about;
        return s(about + Vec2(c * d.x + sn * d.y, -sn * d.x + c * d.y));
    };
}

SdfPainter::Shape SdfPainter::move(Shape s, Vec2 by) {
    return [s = std::move(s), by](Vec2 p) { return s(p - by); };
}

} // namespace eng
