#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.hpp"

namespace eng {

// Paints anti-aliased shapes into an RGBA sprite (straight alpha), for sprites and icons drawn
// from code. A shape is a signed distance function: negative inside, in sprite units where the
// sprite is 1 wide (y down, so (0.5, 0.5) is the middle of a square sprite).
class SdfPainter {
public:
    using Shape = std::function<float(Vec2)>;

    SdfPainter(std::uint8_t* rgba, int stride, int w, int h);

    void fill(const Shape& shape, Color color);
    // A vertical gradient from `top` to `bottom` across the shape's box [y0, y1].
    void fillGradient(const Shape& shape, Color top, Color bottom, float y0, float y1);
    void stroke(const Shape& shape, float width, Color color);
    // Cuts the shape out of what is already painted.
    void erase(const Shape& shape);
    float height() const { return static_cast<float>(h_) / static_cast<float>(w_); }

    // Shapes.
    static Shape circle(Vec2 centre, float radius);
    static Shape ellipse(Vec2 centre, Vec2 radii);
    static Shape box(Vec2 centre, Vec2 halfSize, float cornerRadius = 0);
    static Shape capsule(Vec2 a, Vec2 b, float radius);
    static Shape polygon(std::vector<Vec2> points);
    static Shape ring(Vec2 centre, float radius, float thickness);
    // The heart's tip is at `tip`; it is about 1.2 * size wide and 1.05 * size tall.
    static Shape heart(Vec2 tip, float size);
    static Shape star(Vec2 centre, float outer, float inner, int points = 5, float roundness = 0);
    // The side of the line through `point` away from `outward` (which points out of the shape).
    static Shape halfPlane(Vec2 point, Vec2 outward);

    // Combinations.
    static Shape unite(Shape a, Shape b);
    static Shape smoothUnite(Shape a, Shape b, float k);
    static Shape subtract(Shape from, Shape cut);
    static Shape intersect(Shape a, Shape b);
    static Shape grow(Shape s, float by); // rounder and bigger (negative: thinner)
    static Shape rotate(Shape s, Vec2 about, float degreesClockwise);
    static Shape move(Shape s, Vec2 by);

private:
    template <class ColorAt>
    void paint(const Shape& shape, ColorAt&& colorAt);

    std::uint8_t* rgba_;
    int stride_;
    int w_, h_;
};

} // namespace eng
