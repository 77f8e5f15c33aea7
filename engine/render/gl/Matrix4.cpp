/*
 * Builds the 4x4 matrices used for drawing and combines them. Builders start from the identity
 * that a new Matrix4 holds and write just the cells that differ. Products read right to left: in a
 * * b the point meets b first, then a.
 */
#include "engine/render/gl/Matrix4.h"

#include <cmath>

namespace engine {

// z changes sign on the way: z = depth lands on -1, the near side, and z = -depth on 1. The three
// extents must not be zero, as each is a divisor.
Matrix4 Matrix4::orthographic(float left, float right, float bottom, float top, float depth) {
    Matrix4 r;
    r.m[0] = 2 / (right - left);
    r.m[5] = 2 / (top - bottom);
    r.m[10] = -1 / depth;
    r.m[12] = -(right + left) / (right - left);
    r.m[13] = -(top + bottom) / (top - bottom);
    return r;
}

Matrix4 Matrix4::perspectiveOver(float width, float height) {
    const float halfFov = 30.0f * 3.14159265f / 180.0f;
    // The eye stands about 0.866 * height away: for a height of 320 that is 277, with the clip
    // planes at about 14 and 1109 from it.
    const float eye = (height / 2) / std::tan(halfFov);
    const float zNear = eye * 0.05f;
    const float zFar = eye * 4;
    const float aspect = width / height;
    const float f = 1 / std::tan(halfFov);
    Matrix4 projection;
    projection.m[0] = f / aspect;
    projection.m[5] = f;
    projection.m[10] = (zFar + zNear) / (zNear - zFar);
    projection.m[11] = -1;
    projection.m[14] = 2 * zFar * zNear / (zNear - zFar);
    projection.m[15] = 0;
    return projection * translation(-width / 2, -height / 2, -eye);
}

Matrix4 Matrix4::translation(float x, float y, float z) {
    Matrix4 r;
    r.m[12] = x;
    r.m[13] = y;
    r.m[14] = z;
    return r;
}

Matrix4 Matrix4::scaling(float x, float y, float z) {
    Matrix4 r;
    r.m[0] = x;
    r.m[5] = y;
    r.m[10] = z;
    return r;
}

// The axis is used as given, not normalised; a longer or shorter one would distort the shape as
// well as turn it.
Matrix4 Matrix4::rotation(float radians, float x, float y, float z) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const float k = 1 - c;
    Matrix4 r;
    r.m[0] = x * x * k + c;
    r.m[1] = y * x * k + z * s;
    r.m[2] = x * z * k - y * s;
    r.m[4] = x * y * k - z * s;
    r.m[5] = y * y * k + c;
    r.m[6] = y * z * k + x * s;
    r.m[8] = x * z * k + y * s;
    r.m[9] = y * z * k - x * s;
    r.m[10] = z * z * k + c;
    return r;
}

Matrix4 Matrix4::fromAffine(const AffineTransform& t) {
    Matrix4 r;
    r.m[0] = t.a;
    r.m[1] = t.b;
    r.m[4] = t.c;
    r.m[5] = t.d;
    r.m[12] = t.tx;
    r.m[13] = t.ty;
    return r;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 r;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * o.m[column * 4 + k];
            r.m[column * 4 + row] = sum;
        }
    }
    return r;
}

void Matrix4::transformPoint(float& x, float& y, float& z) const {
    const float rx = m[0] * x + m[4] * y + m[8] * z + m[12];
    const float ry = m[1] * x + m[5] * y + m[9] * z + m[13];
    const float rz = m[2] * x + m[6] * y + m[10] * z + m[14];
    const float rw = m[3] * x + m[7] * y + m[11] * z + m[15];
    // A w of zero has no finite image; dividing by 1 instead keeps infinities out of the result.
    const float w = rw != 0 ? rw : 1;
    x = rx / w;
    y = ry / w;
    z = rz / w;
}

}  // namespace engine
