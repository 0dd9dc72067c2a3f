#pragma once

#include "platform/gl/Context.h"
#include "platform/gl/GLES2.h"
#include "platform/gl/Program.h"

#include <gtest/gtest.h>

#include <memory>

namespace gltest {

// A fixture with a fresh context current for each test, released after.
class ContextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        context = gl::Context::create();
        ASSERT_TRUE(context) << "no OpenGL ES 2 context from EGL";
        ASSERT_TRUE(context->makeCurrent());
    }
    void TearDown() override { gl::Context::clearCurrent(); }

    std::shared_ptr<gl::Context> context;
};

// Fills with `color` (premultiplied RGBA in 0…1) wherever a quad in clip
// coordinates is drawn; attribute 0 is the position.
inline const char* kSolidVertexShader = R"(
attribute vec2 position;
void main() { gl_Position = vec4(position, 0.0, 1.0); }
)";
inline const char* kSolidFragmentShader = R"(
precision mediump float;
uniform vec4 color;
void main() { gl_FragColor = color; }
)";

inline gl::Program solidProgram()
{
    auto program = gl::Program::build(kSolidVertexShader, kSolidFragmentShader, { "position" });
    EXPECT_TRUE(program) << (program ? "" : program.error().localizedDescription());
    return program ? std::move(program).value() : gl::Program {};
}

// Draws the axis-aligned rectangle (clip coordinates) in `color` with the
// solid program, from client memory.
inline void fillClipRect(const gl::Program& program, float x0, float y0, float x1, float y1, const float color[4])
{
    const float vertices[] = { x0, y0, x1, y0, x0, y1, x1, y1 };
    program.use();
    glUniform4fv(program.uniformLocation("color"), 1, color);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, vertices);
    glEnableVertexAttribArray(0);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableVertexAttribArray(0);
}

// 0xAARRGGBB helpers for gfx::Image::pixelARGB.
constexpr uint32_t kOpaqueRed = 0xFFFF0000;
constexpr uint32_t kOpaqueGreen = 0xFF00FF00;
constexpr uint32_t kOpaqueBlue = 0xFF0000FF;
constexpr uint32_t kTransparent = 0x00000000;

}
