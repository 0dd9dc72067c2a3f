// 4×4 layer transforms on row vectors.
#include "platform/gfx/Transform3D.h"

#include <cmath>
#include <utility>

namespace gfx {

// Builds, combines and inverts 4×4 matrices that act on row vectors, so a product applies its left
// factor first and translation sits in the bottom row. The factories start from the identity and
// fill in only the cells they need. The translated, scaled and rotated members put the new step
// before the existing transform, through concat. Comparisons are exact, with no tolerance for
// rounding.
Transform3D Transform3D::translation(double tx, double ty, double tz)
{
    Transform3D t;
    t.m[3][0] = tx;
    t.m[3][1] = ty;
    t.m[3][2] = tz;
    return t;
}

Transform3D Transform3D::scale(double sx, double sy, double sz)
{
    Transform3D t;
    t.m[0][0] = sx;
    t.m[1][1] = sy;
    t.m[2][2] = sz;
    return t;
}

Transform3D Transform3D::rotation(double angle, double x, double y, double z)
{
    double length = std::sqrt(x * x + y * y + z * z);
    if (length == 0)
        return {};
    // The formula below holds only for a unit axis.
    x /= length;
    y /= length;
    z /= length;
    double s = std::sin(angle);
    double c = std::cos(angle);
    double k = 1 - c;
    // Row-vector form of the axis-angle rotation, so that a rotation about +z
    // matches AffineTransform::rotation.
    Transform3D t;
    // About +z by a quarter turn, s is 1 and c is 0, so the first row becomes (0, 1, 0) and the
    // point (1, 0) goes to (0, 1).
    t.m[0][0] = x * x * k + c;
    t.m[0][1] = x * y * k + z * s;
    t.m[0][2] = x * z * k - y * s;
    t.m[1][0] = y * x * k - z * s;
    t.m[1][1] = y * y * k + c;
    t.m[1][2] = y * z * k + x * s;
    t.m[2][0] = z * x * k + y * s;
    t.m[2][1] = z * y * k - x * s;
    t.m[2][2] = z * z * k + c;
    return t;
}

Transform3D Transform3D::fromAffine(const AffineTransform& a)
{
    Transform3D t;
    t.m[0][0] = a.a;
    t.m[0][1] = a.b;
    t.m[1][0] = a.c;
    t.m[1][1] = a.d;
    t.m[3][0] = a.tx;
    t.m[3][1] = a.ty;
    return t;
}

Transform3D Transform3D::concat(const Transform3D& first, const Transform3D& second)
{
    Transform3D r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            double sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += first.m[i][k] * second.m[k][j];
            r.m[i][j] = sum;
        }
    }
    return r;
}

Transform3D Transform3D::translated(double tx, double ty, double tz) const
{
    // The new move happens in the existing transform's coordinates: after a scale by 2,
    // translated(10, 0, 0) shifts the result by 20.
    return concat(translation(tx, ty, tz), *this);
}

Transform3D Transform3D::scaled(double sx, double sy, double sz) const
{
    return concat(scale(sx, sy, sz), *this);
}

Transform3D Transform3D::rotated(double angle, double x, double y, double z) const
{
    return concat(rotation(angle, x, y, z), *this);
}

Transform3D Transform3D::inverted() const
{
    // Gauss-Jordan elimination with partial pivoting.
    double a[4][8];
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            a[i][j] = m[i][j];
            // The right half starts as the identity and undergoes the same row steps as the left,
            // so it ends as the inverse.
            a[i][j + 4] = i == j ? 1 : 0;
        }
    }
    for (int column = 0; column < 4; ++column) {
        int pivot = column;
        for (int row = column + 1; row < 4; ++row) {
            if (std::abs(a[row][column]) > std::abs(a[pivot][column]))
                pivot = row;
        }
        // No usable pivot means the matrix is singular; a scale by 0 in x returns itself.
        if (a[pivot][column] == 0)
            return *this;
        if (pivot != column) {
            for (int j = 0; j < 8; ++j)
                std::swap(a[pivot][j], a[column][j]);
        }
        // Copied first, because the loop overwrites the pivot with 1 partway through.
        double p = a[column][column];
        for (int j = 0; j < 8; ++j)
            a[column][j] /= p;
        // Clears the column above the pivot as well as below, so no back substitution is needed.
        // For a move by 10 in x, f is 10 in the bottom row, whose right half becomes -10.
        for (int row = 0; row < 4; ++row) {
            if (row == column)
                continue;
            double f = a[row][column];
            for (int j = 0; j < 8; ++j)
                a[row][j] -= f * a[column][j];
        }
    }
    Transform3D r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = a[i][j + 4];
    }
    return r;
}

bool Transform3D::isIdentity() const
{
    return *this == Transform3D {};
}

bool Transform3D::isAffine() const
{
    return m[0][2] == 0 && m[0][3] == 0 && m[1][2] == 0 && m[1][3] == 0
        && m[2][0] == 0 && m[2][1] == 0 && m[2][2] == 1 && m[2][3] == 0
        && m[3][2] == 0 && m[3][3] == 1;
}

AffineTransform Transform3D::toAffine() const
{
    // Drops the other ten cells unchecked, so call isAffine first where they may matter.
    return { m[0][0], m[0][1], m[1][0], m[1][1], m[3][0], m[3][1] };
}

bool Transform3D::operator==(const Transform3D& other) const
{
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            if (m[i][j] != other.m[i][j])
                return false;
        }
    }
    return true;
}

}
