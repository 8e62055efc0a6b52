/*
 * Plain value types with public fields and defaulted equality, which compares exactly, so values
 * that differ only by rounding are unequal. Rectangles are anchored at the lower left in a y-up
 * space and treat a size that is not positive as empty. Affine maps points, vectors and
 * rectangles; chains are multiplied parent first, since the right-hand operand is applied first,
 * and the inverse is optional because a collapsed transform cannot be undone. Default colours are
 * white and a default Affine is the identity.
 */
#pragma once
// Geometry and colour value types shared by every module.
#include <cmath>
#include <cstdint>
#include <optional>

namespace eng {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
    static constexpr Vec2 zero() { return {0, 0}; }
};

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr bool operator==(const Size&) const = default;
};

// (left, bottom, width, height). Edges count as inside; a rectangle without area holds nothing.
struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    float getMinX() const { return origin.x; }
    float getMaxX() const { return origin.x + size.width; }
    float getMidX() const { return origin.x + size.width / 2; }
    float getMinY() const { return origin.y; }
    float getMaxY() const { return origin.y + size.height; }
    float getMidY() const { return origin.y + size.height / 2; }
    // Written as negated greater-than tests so that a NaN size counts as empty, as zero and
    // negative sizes do; a "<= 0" test would let NaN through.
    bool isEmpty() const { return !(size.width > 0) || !(size.height > 0); }
    // With both edges inside, a point on a shared border belongs to both neighbours: x = 10 lies
    // in (0, 0, 10, 10) and in (10, 0, 10, 10).
    bool containsPoint(Vec2 p) const {
        return !isEmpty() && p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Rejects a pair when one lies wholly past the other on an axis. The comparisons are strict,
    // so rectangles that only touch, such as x ranges 0..10 and 10..20, do intersect. The empty
    // tests are needed because a zero-size rectangle inside a larger one would otherwise pass.
    bool intersectsRect(const Rect& r) const {
        return !isEmpty() && !r.isEmpty() && !(r.getMinX() > getMaxX() || r.getMaxX() < getMinX() ||
                                               r.getMinY() > getMaxY() || r.getMaxY() < getMinY());
    }
    constexpr bool operator==(const Rect&) const = default;
};

struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color4F&) const = default;
};

// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Affine identity() { return {}; }
    static Affine translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Clockwise for positive degrees, as the engine counts angles.
    static Affine rotationClockwise(float degrees) {
        // Negated because the matrix below turns counter-clockwise with y up. For 90 degrees cs is
        // about 0 and sn is -1, so apply sends (1, 0) to (0, -1). The work is done in double and
        // rounded to float once.
        const double r = -static_cast<double>(degrees) * 3.14159265358979323846 / 180.0;
        const float cs = static_cast<float>(std::cos(r)), sn = static_cast<float>(std::sin(r));
        return {cs, sn, -sn, cs, 0, 0};
    }

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out tx and ty: an offset or direction must not be shifted by a translation.
    Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // this * o: o applied first, then this.
    Affine operator*(const Affine& o) const {
        // The order matters: translation(10, 0) * scaling(2, 2) sends (1, 1) to (12, 2), while
        // scaling * translation sends it to (22, 2).
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    std::optional<Affine> inverse() const {
        const double det = static_cast<double>(a) * d - static_cast<double>(b) * c;
        // An exact test: a tiny determinant still inverts, into large entries. Callers must handle
        // the empty result, which for example a zero scale gives.
        if (det == 0 || !std::isfinite(det)) return std::nullopt;
        // The linear part is inverted first; the translation is then the old one carried through
        // that inverse and negated. With scale 2 and tx = 10, ia is 0.5 and the new tx is -5, so
        // 12 maps back to 1.
        const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return Affine{static_cast<float>(ia), static_cast<float>(ib), static_cast<float>(ic),
                      static_cast<float>(id), static_cast<float>(-(ia * tx + ic * ty)),
                      static_cast<float>(-(ib * tx + id * ty))};
    }
    // Axis-aligned bounds of a rectangle after this transform.
    Rect applyRect(const Rect& r) const;
    constexpr bool operator==(const Affine&) const = default;
};

// Maps all four corners, since after a rotation or a mirroring any of them may be the extreme one.
// The size stays non-negative: scaling(-1, 1) turns (0, 0, 4, 2) into (-4, 0, 4, 2).
inline Rect Affine::applyRect(const Rect& r) const {
    const Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                       apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::fmin(minX, q.x); maxX = std::fmax(maxX, q.x);
        minY = std::fmin(minY, q.y); maxY = std::fmax(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace eng
