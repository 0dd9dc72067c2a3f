// 4×4 column-major GL matrices: identity, orthographic projection, from an affine transform, products.
#include "painting/model/PXGLMatrix.h"

namespace px {

// In a 4×4 array the diagonal elements lie five apart: 0, 5, 10 and 15.
PXMatrix PXIdentityMatrix()
{
    PXMatrix m {};
    m[0] = m[5] = m[10] = m[15] = 1;
    return m;
}

// Scales each axis to a length of 2 and shifts its middle to 0. With left 0 and right 100, out[0]
// is 0.02 and out[12] is -1, so x = 0 lands on -1 and x = 100 on 1. Opposite planes must differ,
// or the divisions fail.
void PXMakeOrthoMatrix(PXMatrix& out, float left, float right, float bottom, float top, float near, float far)
{
    out.fill(0);
    out[0] = 2 / (right - left);
    out[5] = 2 / (top - bottom);
    out[10] = -2 / (far - near);
    out[12] = -(right + left) / (right - left);
    out[13] = -(top + bottom) / (top - bottom);
    out[14] = -(far + near) / (far - near);
    out[15] = 1;
}

PXMatrix PXMakeOrthoMatrix(float left, float right, float bottom, float top, float near, float far)
{
    PXMatrix out;
    PXMakeOrthoMatrix(out, left, right, bottom, top, near, far);
    return out;
}

// Must not be given a or b as out, since elements are written while both inputs are still being
// read.
void PXMultiplyMatrices(const PXMatrix& a, const PXMatrix& b, PXMatrix& out)
{
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a[k * 4 + row] * b[column * 4 + k];
            out[column * 4 + row] = sum;
        }
    }
}

PXMatrix PXMultiplyMatrices(const PXMatrix& a, const PXMatrix& b)
{
    PXMatrix out;
    PXMultiplyMatrices(a, b, out);
    return out;
}

// Columns 0 and 1 take (a, b) and (c, d), and column 3 the translation, so x becomes a·x + c·y +
// tx. The 1 at index 10 passes z through unchanged.
void PXMatrixFromTransform(PXMatrix& out, const gfx::AffineTransform& t)
{
    out.fill(0);
    out[0] = static_cast<float>(t.a);
    out[1] = static_cast<float>(t.b);
    out[4] = static_cast<float>(t.c);
    out[5] = static_cast<float>(t.d);
    out[10] = 1;
    out[12] = static_cast<float>(t.tx);
    out[13] = static_cast<float>(t.ty);
    out[15] = 1;
}

PXMatrix PXMatrixFromTransform(const gfx::AffineTransform& t)
{
    PXMatrix out;
    PXMatrixFromTransform(out, t);
    return out;
}

}
