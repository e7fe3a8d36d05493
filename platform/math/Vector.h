/*
 * Supplies the value arithmetic that the transform and mesh code builds on, usable in constant
 * expressions except where a square root is taken. Rect, RectInt and BoundsInt store a minimum
 * corner and a size, while Bounds stores a centre and half-size; other corners are computed on
 * demand, so none can go stale. A Bounds grows by way of its corners: Encapsulate reads min() and
 * max(), and SetMinMax turns the new corners back into centre and extents. No type rejects a
 * value, so negative sizes and non-finite floats are kept as given.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

// The engine's value types: single-precision vectors, integer vectors, rectangles, boxes, colours
// and rotations. Plain aggregates; arithmetic is component-wise.
namespace math {

// From a to b by t, with t held to [0, 1].
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
    // Exact comparison: results that differ only by rounding are unequal, +0 equals -0, and a NaN
    // component makes a vector unequal even to itself.
    friend constexpr bool operator==(Vector2 a, Vector2 b) = default;
    constexpr Vector2& operator+=(Vector2 b) { return *this = *this + b; }
    constexpr Vector2& operator-=(Vector2 b) { return *this = *this - b; }

    // (3, 4) gives 5. The squares are floats, so a component beyond about 1.8e19 overflows to
    // infinity.
    float magnitude() const { return std::sqrt(x * x + y * y); }
    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
};

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
    // A zero s is not caught and gives infinite or NaN components, so callers test the divisor
    // first, as AffineMap::Unplacing does.
    friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    friend constexpr bool operator==(Vector3 a, Vector3 b) = default;
    constexpr Vector3& operator+=(Vector3 b) { return *this = *this + b; }
    constexpr Vector3& operator-=(Vector3 b) { return *this = *this - b; }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Works per component, so the result may be neither input: (1, 5, 0) and (2, 3, 4) give (1, 3,
    // 0).
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
    }
    // From a to b by t, with t held to [0, 1].
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        // The math:: is needed: inside the struct, plain Lerp finds this member, which takes
        // vectors, and hides the float function.
        return {math::Lerp(a.x, b.x, t), math::Lerp(a.y, b.y, t), math::Lerp(a.z, b.z, t)};
    }
    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    // Quaternion::Euler turns about up, right and forward, and AffineMap::Unplacing builds its
    // rows from them, so changing an axis changes both.
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
};

constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

struct Vector2Int {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend constexpr bool operator==(Vector2Int a, Vector2Int b) = default;
};

struct Vector3Int {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
    friend constexpr bool operator==(Vector3Int a, Vector3Int b) = default;
};

// RGBA colour of floats, each channel nominally 0 to 1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // Opaque by default, so Color{} equals black() and not clear().
    float a = 1.0f;
    friend constexpr bool operator==(Color x, Color y) = default;
    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
};

// Axis-aligned rectangle: position is the minimum corner.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    // May be negative, for instance after setMin with a corner beyond max(); max() then lies below
    // min().
    float width = 0.0f;
    float height = 0.0f;

    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    // Moving one corner keeps the other in place, as the engine's setters do.
    constexpr void setMin(Vector2 m) {
        // Saved first because max() is computed from x and y, which change next. With x = 2, width
        // = 5 and m.x = 4, the right edge stays at 7 and the width becomes 3.
        const Vector2 oldMax = max();
        x = m.x;
        y = m.y;
        width = oldMax.x - m.x;
        height = oldMax.y - m.y;
    }
    constexpr void setMax(Vector2 m) {
        // The minimum corner is stored directly, so changing the size alone keeps it in place.
        width = m.x - x;
        height = m.y - y;
    }
    static constexpr Rect MinMax(Vector2 mn, Vector2 mx) { return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y}; }
    friend constexpr bool operator==(const Rect& a, const Rect& b) = default;
};

// Sum of two 32-bit integers that wraps around instead of overflowing.
constexpr std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
    // Unsigned addition is modulo 2^32 and the conversion back keeps the bits, so 2147483647 + 1
    // gives -2147483648, where a signed sum would be undefined.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

struct RectInt {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    constexpr Vector2Int min() const { return {x, y}; }
    // A corner past the 32-bit range wraps, so even with a positive size max() can be below min().
    constexpr Vector2Int max() const { return {WrappingAdd(x, width), WrappingAdd(y, height)}; }
    friend constexpr bool operator==(const RectInt& a, const RectInt& b) = default;
};

// Axis-aligned box given by centre and extents (half the size).
struct Bounds {
    Vector3 center;
    Vector3 extents;

    // A size of (4, 2, 6) is stored as extents (2, 1, 3), so the box reaches 2 to either side of
    // c.x.
    static constexpr Bounds FromCenterSize(Vector3 c, Vector3 size) { return {c, size * 0.5f}; }
    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    constexpr void SetMinMax(Vector3 mn, Vector3 mx) {
        // Extents come first because the centre is derived from them: corners at 1 and 5 give
        // extents 2 and centre 3.
        extents = (mx - mn) * 0.5f;
        center = mn + extents;
    }
    // Grows, where needed, to enclose the point or the other box.
    constexpr void Encapsulate(Vector3 point) {
        // A default Bounds is a single point at the origin, not an empty box, so growing one keeps
        // the origin inside. To enclose only given points, start from the first of them, as
        // Enclose in Mesh.cpp does.
        SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
    }
    constexpr void Encapsulate(const Bounds& other) {
        // With extents that are not negative, these two corners are enough: the other six combine
        // their coordinates.
        Encapsulate(other.min());
        Encapsulate(other.max());
    }
    friend constexpr bool operator==(const Bounds& a, const Bounds& b) = default;
};

// Stores a corner and a full size, unlike Bounds, so the fields of one cannot be copied straight
// into the other.
struct BoundsInt {
    Vector3Int position;
    Vector3Int size;
    constexpr Vector3Int min() const { return position; }
    constexpr Vector3Int max() const {
        return {WrappingAdd(position.x, size.x), WrappingAdd(position.y, size.y), WrappingAdd(position.z, size.z)};
    }
    friend constexpr bool operator==(const BoundsInt& a, const BoundsInt& b) = default;
};

}  // namespace math
