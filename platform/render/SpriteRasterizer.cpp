/*
 * Paints a sprite style into an RGBA picture on the CPU by way of signed distances.
 * RasterizeSprite makes a transparent ground and hands the layers, first to last, to PaintLayer,
 * which asks DistanceTo how far each pixel's centre lies from the shape and turns the answer into
 * coverage. The shape functions work in pixels around the shape's own centre, with y up. Triangles
 * and arrows are defined pointing along positive x only; FrameOf turns the point to match.
 */
#include "platform/render/SpriteRasterizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>

namespace render {
namespace {

struct Point {
    float x;
    float y;
};

// A point in a shape's own frame: forward is where it points, extents are half its size.
struct Frame {
    Point at;
    float halfForward;
    float halfSide;
};

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// Signed distances in pixels: negative inside.
float RoundedBox(Point p, float halfWidth, float halfHeight, float radius) {
    // A radius beyond the half size would turn the inner box inside out, so it is cut: a box of
    // 100 by 40 asked for radius 30 gets 20.
    radius = std::min({radius, halfWidth, halfHeight});
    const float qx = std::abs(p.x) - (halfWidth - radius);
    const float qy = std::abs(p.y) - (halfHeight - radius);
    // The first term is the distance outside the inner box, the second the negative depth inside
    // it, and at most one of them is not zero. Taking off the radius grows the box back with round
    // corners. With half sizes 50 and 20 and radius 10, the point (55, 0) has qx 15 and qy -10, so
    // it lies 15 + 0 - 10 = 5 pixels outside.
    return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// A convex polygon, corners counter-clockwise.
float ConvexPolygon(Point p, std::initializer_list<Point> corners) {
    // The largest of the edge distances wins, because a point is inside only when it is behind
    // every edge. Past a corner this is less than the true distance, which keeps the corners
    // sharp.
    float distance = -INFINITY;
    const Point* previous = corners.end() - 1;
    for (const Point& corner : corners) {
        const float ex = corner.x - previous->x;
        const float ey = corner.y - previous->y;
        const float length = Length(ex, ey);
        if (length > 0.0f) {
            // Outward normal of a counter-clockwise edge: (ey, -ex).
            distance = std::max(distance, ((p.x - previous->x) * ey - (p.y - previous->y) * ex) / length);
        }
        previous = &corner;
    }
    return distance;
}

float Triangle(const Frame& f) {
    return ConvexPolygon(
        f.at, {{-f.halfForward, -f.halfSide}, {f.halfForward, 0.0f}, {-f.halfForward, f.halfSide}});
}

float Arrow(const Frame& f) {
    const float head = ConvexPolygon(f.at, {{0.0f, -f.halfSide}, {f.halfForward, 0.0f}, {0.0f, f.halfSide}});
    // A head 40 pixels wide gets a shaft 14 pixels thick.
    const float shaftHalfSide = f.halfSide * 0.35f;
    const float shaft = ConvexPolygon(f.at, {{-f.halfForward, -shaftHalfSide},
                                             {0.0f, -shaftHalfSide},
                                             {0.0f, shaftHalfSide},
                                             {-f.halfForward, shaftHalfSide}});
    // The smaller of two signed distances is the union of the two shapes.
    return std::min(head, shaft);
}

float Cross(Point p, float halfWidth, float halfHeight) {
    const float half = std::min(halfWidth, halfHeight);
    const float barHalfWidth = half * 0.18f;
    // The bars' round ends would stick out of the square if the bars ran its full diagonal, so
    // they are shortened by half their thickness. For a half size of 50 that is 70.7 - 9 = 61.7.
    const float diagonal = std::sqrt(2.0f) * half - barHalfWidth;
    const float s = std::sqrt(0.5f);
    // Turning the point by 45 degrees makes the diagonal bars lie along the axes. Swapping its
    // coordinates then measures the second bar with the same box.
    const Point turned{s * (p.x + p.y), s * (p.y - p.x)};
    return std::min(RoundedBox(turned, diagonal, barHalfWidth, barHalfWidth),
                    RoundedBox({turned.y, turned.x}, diagonal, barHalfWidth, barHalfWidth));
}

// Turns the point rather than the shape. For Up, the point (0, 10) becomes (10, 0), straight
// ahead, and the half height becomes the forward extent.
Frame FrameOf(Point p, float halfWidth, float halfHeight, SpriteLayer::Direction direction) {
    switch (direction) {
        case SpriteLayer::Direction::Left:
            // A mirror image serves as a half turn here, because both shapes are symmetrical about
            // their forward axis.
            return {{-p.x, p.y}, halfWidth, halfHeight};
        case SpriteLayer::Direction::Up:
            return {{p.y, -p.x}, halfHeight, halfWidth};
        case SpriteLayer::Direction::Down:
            return {{-p.y, p.x}, halfHeight, halfWidth};
        case SpriteLayer::Direction::Right:
            break;
    }
    return {p, halfWidth, halfHeight};
}

float Outlined(float distance, float thickness) {
    // Folds the filled distance around the middle of a band just inside the edge, so an outline
    // never grows beyond the shape. With thickness 4, distances 0 and -4 both give 0, -2 gives -2
    // and -10 gives 6, which is outside again.
    return thickness > 0.0f ? std::abs(distance + thickness / 2.0f) - thickness / 2.0f : distance;
}

// The signed distance of a point (relative to the shape's centre) to the layer's shape.
float DistanceTo(const SpriteLayer& layer, Point p, float halfWidth, float halfHeight) {
    switch (layer.shape) {
        case SpriteLayer::Shape::Rect:
            return Outlined(RoundedBox(p, halfWidth, halfHeight, layer.cornerRadius), layer.thickness);
        case SpriteLayer::Shape::Circle:
            return Outlined(Length(p.x, p.y) - std::min(halfWidth, halfHeight), layer.thickness);
        case SpriteLayer::Shape::Triangle:
            return Triangle(FrameOf(p, halfWidth, halfHeight, layer.direction));
        case SpriteLayer::Shape::Arrow:
            return Arrow(FrameOf(p, halfWidth, halfHeight, layer.direction));
        case SpriteLayer::Shape::Cross:
            return Cross(p, halfWidth, halfHeight);
    }
    // Infinity comes out as no coverage, so a value outside the enum paints nothing.
    return INFINITY;
}

std::uint8_t ToByte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

void PaintLayer(const SpriteLayer& layer, RgbaImage& image) {
    const float width = static_cast<float>(image.width);
    const float height = static_cast<float>(image.height);
    const float halfWidth = layer.box.width * width / 2.0f;
    const float halfHeight = layer.box.height * height / 2.0f;
    const Point centre{(layer.box.x + layer.box.width / 2.0f) * width,
                       (layer.box.y + layer.box.height / 2.0f) * height};
    for (int row = 0; row < image.height; ++row) {
        // Pixels are sampled at their centres, hence the half: in a picture 128 high, row 0 lies
        // at y 127.5.
        const float y = height - static_cast<float>(row) - 0.5f;  // rows run top down, y up
        // The row's place in the box, 0 at its bottom and 1 at its top, held at those values
        // beyond it. A box without height takes 0 instead of dividing by zero.
        const float rise = halfHeight > 0.0f
                               ? std::clamp((y - centre.y + halfHeight) / (2.0f * halfHeight), 0.0f, 1.0f)
                               : 0.0f;
        math::Color color = layer.color;
        if (layer.topColor) {
            const math::Color& top = *layer.topColor;
            color = {color.r + (top.r - color.r) * rise, color.g + (top.g - color.g) * rise,
                     color.b + (top.b - color.b) * rise, color.a + (top.a - color.a) * rise};
        }
        for (int column = 0; column < image.width; ++column) {
            const Point p{static_cast<float>(column) + 0.5f - centre.x, y - centre.y};
            // The edge is smoothed over one pixel: a centre on the edge is covered by 0.5, one
            // half a pixel inside by 1, one half a pixel outside by 0.
            const float coverage = std::clamp(0.5f - DistanceTo(layer, p, halfWidth, halfHeight), 0.0f, 1.0f);
            const float alpha = color.a * coverage;
            // Going on only with a positive alpha also keeps the division by out in blend away
            // from zero.
            if (alpha <= 0.0f) {
                continue;
            }
            std::uint8_t* pixel =
                &image.pixels[(static_cast<std::size_t>(row) * static_cast<std::size_t>(image.width) +
                               static_cast<std::size_t>(column)) *
                              4];
            // Straight alpha, this layer over what is painted.
            const float below = static_cast<float>(pixel[3]) / 255.0f * (1.0f - alpha);
            // Alpha 0.5 over an opaque pixel leaves 0.5 of it below and gives out 1. Over an
            // untouched pixel below is 0 and out 0.5, and dividing by out restores the layer's
            // colour undimmed.
            const float out = alpha + below;
            const auto blend = [&](std::uint8_t channel, float value) {
                return ToByte((value * alpha + static_cast<float>(channel) / 255.0f * below) / out);
            };
            pixel[0] = blend(pixel[0], color.r);
            pixel[1] = blend(pixel[1], color.g);
            pixel[2] = blend(pixel[2], color.b);
            pixel[3] = ToByte(out);
        }
    }
}

}  // namespace

RgbaImage RasterizeSprite(const SpriteStyle& style) {
    // Untouched pixels take the first shape's colour at no alpha, so that filtering at the
    // shapes' edges blends towards their colour rather than towards black.
    const math::Color ground = style.layers.empty() ? math::Color::white() : style.layers.front().color;
    RgbaImage image = RgbaImage::Filled(style.width, style.height,
                                        {ToByte(ground.r), ToByte(ground.g), ToByte(ground.b), 0});
    for (const SpriteLayer& layer : style.layers) {
        PaintLayer(layer, image);
    }
    return image;
}

}  // namespace render
