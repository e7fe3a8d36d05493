/*
 * Builds and combines the transforms that carry points and normals between spaces. Points are
 * column vectors, so in a product the right-hand matrix acts first. The builders start from the
 * identity that a default Matrix4 holds and write just the elements they need, which makes any
 * element left alone a 0 or a diagonal 1.
 */
#include "platform/render/Matrix4.h"

#include <cmath>

namespace render {

Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
    Matrix4 product;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += a.at(row, k) * b.at(k, column);
            }
            product.at(row, column) = sum;
        }
    }
    return product;
}

// Takes p with w = 1, so translation applies, and skips the bottom row: there is no division by w,
// so the result of a perspective matrix is not in normalized coordinates.
math::Vector3 Matrix4::TransformPoint(math::Vector3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

Matrix4 Matrix4::TranslationRotationScale(math::Vector3 position, math::Quaternion rotation,
                                          math::Vector3 scale) {
    // Each column is where a scaled unit axis ends up after the rotation, which puts scale before
    // rotation.
    const math::Vector3 axes[3] = {rotation * math::Vector3{scale.x, 0.0f, 0.0f},
                                   rotation * math::Vector3{0.0f, scale.y, 0.0f},
                                   rotation * math::Vector3{0.0f, 0.0f, scale.z}};
    Matrix4 matrix;
    for (int column = 0; column < 3; ++column) {
        matrix.at(0, column) = axes[column].x;
        matrix.at(1, column) = axes[column].y;
        matrix.at(2, column) = axes[column].z;
    }
    matrix.at(0, 3) = position.x;
    matrix.at(1, 3) = position.y;
    matrix.at(2, 3) = position.z;
    return matrix;
}

Matrix4 Matrix4::Perspective(float fieldOfView, float aspect, float near, float far) {
    constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
    // At 90 degrees focal is 1: a point as far above the axis as it is deep lands on the top edge.
    const float focal = 1.0f / std::tan(fieldOfView * 0.5f * kDegreesToRadians);
    Matrix4 matrix;
    matrix.at(0, 0) = focal / aspect;
    matrix.at(1, 1) = focal;
    // After the division by w, the near plane lands at -1 and the far plane at 1. With near 1 and
    // far 3 the two elements are -2 and -3: z = -1 gives -1 / 1, and z = -3 gives 3 / 3.
    matrix.at(2, 2) = (far + near) / (near - far);
    matrix.at(2, 3) = 2.0f * far * near / (near - far);
    matrix.at(3, 2) = -1.0f;
    // Clears the identity's 1, which would otherwise be added to the depth that the -1 above puts
    // in w.
    matrix.at(3, 3) = 0.0f;
    return matrix;
}

Matrix4 Matrix4::Orthographic(float halfHeight, float aspect, float near, float far) {
    Matrix4 matrix;
    matrix.at(0, 0) = 1.0f / (halfHeight * aspect);
    matrix.at(1, 1) = 1.0f / halfHeight;
    // Here w stays 1, so depth maps linearly: near 1 and far 3 give -1 and -2, taking z = -1 to -1
    // and z = -3 to 1.
    matrix.at(2, 2) = -2.0f / (far - near);
    matrix.at(2, 3) = -(far + near) / (far - near);
    return matrix;
}

float Determinant3(const Matrix4& matrix) {
    const auto a = [&matrix](int row, int column) { return matrix.at(row, column); };
    return a(0, 0) * (a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1)) +
           a(0, 1) * (a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2)) +
           a(0, 2) * (a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0));
}

std::array<float, 9> NormalMatrix(const Matrix4& model) {
    const auto a = [&model](int row, int column) { return model.at(row, column); };
    const float determinant = Determinant3(model);
    // A scale of zero on an axis, for example, ends here instead of dividing by zero.
    if (determinant == 0.0f || !std::isfinite(determinant)) {
        return {};
    }
    // The inverse transpose is the cofactor matrix over the determinant.
    const float s = 1.0f / determinant;
    // The alternating signs are already folded into the order of the products. For a scale of (2,
    // 1, 1) the diagonal is 1, 2, 2 and the determinant 2, giving 0.5, 1, 1.
    const float cofactors[3][3] = {
        {a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1), a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2),
         a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0)},
        {a(0, 2) * a(2, 1) - a(0, 1) * a(2, 2), a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0),
         a(0, 1) * a(2, 0) - a(0, 0) * a(2, 1)},
        {a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1), a(0, 2) * a(1, 0) - a(0, 0) * a(1, 2),
         a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0)},
    };
    std::array<float, 9> normal{};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            normal[static_cast<std::size_t>(column * 3 + row)] = cofactors[row][column] * s;
        }
    }
    return normal;
}

}  // namespace render
