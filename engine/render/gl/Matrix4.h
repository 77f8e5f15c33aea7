#pragma once

#include "engine/scene/Node.h"

namespace engine {

// A 4x4 matrix, column-major as GL takes it (m[column * 4 + row]).
struct Matrix4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4 identity() { return {}; }
    // Maps x in [left, right], y in [bottom, top] to clip space, z in [-depth, depth].
    static Matrix4 orthographic(float left, float right, float bottom, float top, float depth);
    // A camera looking down -z at the centre of a `width` x `height` area from the distance
    // where the plane z = 0 fills the view exactly (vertical field of view 60 degrees).
    static Matrix4 perspectiveOver(float width, float height);
    static Matrix4 translation(float x, float y, float z);
    static Matrix4 scaling(float x, float y, float z);
    // Rotation by `radians` about the unit axis (x, y, z), counter-clockwise looking down it.
    static Matrix4 rotation(float radians, float x, float y, float z);
    // The 2D affine transform lifted into 3D (z unchanged).
    static Matrix4 fromAffine(const AffineTransform& t);

    // this * other (other applied first).
    Matrix4 operator*(const Matrix4& other) const;
    // Applies the matrix to the point (x, y, z, 1) and divides by w.
    void transformPoint(float& x, float& y, float& z) const;
};

}  // namespace engine
