#pragma once

#include "platform/gfx/AffineTransform.h"

#include <array>

namespace px {

// A 4×4 matrix of 16 floats in column-major order (elements 12, 13 and 14
// are the translation), as GL takes it with transposition off.
using PXMatrix = std::array<float, 16>;

PXMatrix PXIdentityMatrix();

// The standard orthographic projection of the box onto clip space.
void PXMakeOrthoMatrix(PXMatrix& out, float left, float right, float bottom, float top, float near, float far);
PXMatrix PXMakeOrthoMatrix(float left, float right, float bottom, float top, float near, float far);

// out = a × b (column j of out is a times column j of b).
void PXMultiplyMatrices(const PXMatrix& a, const PXMatrix& b, PXMatrix& out);
PXMatrix PXMultiplyMatrices(const PXMatrix& a, const PXMatrix& b);

// The 4×4 form of a 2-D affine transform.
void PXMatrixFromTransform(PXMatrix& out, const gfx::AffineTransform&);
PXMatrix PXMatrixFromTransform(const gfx::AffineTransform&);

}
