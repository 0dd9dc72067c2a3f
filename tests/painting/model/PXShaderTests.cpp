// Tests of the shader programs the engine builds and their failures.
#include "painting/model/PXShader.h"

#include "platform/base/Bundle.h"
#include "platform/base/Log.h"
#include "tests/support/TestEnvironment.h"

#include "painting/model/PXTexture.h"
#include "platform/gfx/Image.h"
#include "platform/gl/Framebuffer.h"
#include "platform/gl/FramebufferReadback.h"
#include "platform/gl/Texture.h"
#include "tests/platform/gl/GLTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace px;

// Builds shader programs from the bundled definitions or from JSON text, then checks the resulting
// map, uniform and attribute locations, a real draw and the log lines of failures. Tests look
// programs up by name in the map that PXShader::loadShaders returns, so an entry that cannot be
// built shows up as a missing key. The failure tests call the compile and link functions directly
// and read their messages through a log capture. The last test makes no GL calls and only scans
// the text of the merge fragment shader.
class PXShaderTest : public gltest::ContextTest { };

TEST_F(PXShaderTest, BundleDefinesTheProgramsTheEngineAsksFor)
{
    auto shaders = PXShader::loadShaders();
    for (const char* name : { "brush", "straightBlit", "blit" }) {
        // Stops the test on a missing name, because the index operator on the next line would add
        // an empty entry and the call through it would crash.
        ASSERT_TRUE(shaders.count(name)) << name;
        EXPECT_NE(shaders[name]->program(), 0u) << name;
    }
    const auto& blit = *shaders["blit"];
    EXPECT_GE(blit.locationForUniform("opacity"), 0);
    EXPECT_EQ(blit.uniforms().size(), 3u);
    // Attributes sit at their list positions.
    EXPECT_EQ(glGetAttribLocation(shaders["brush"]->program(), "inPosition"), 0);
    // Fixed positions matter because drawing code passes bare indices to glVertexAttribPointer, as
    // the draw test below does with 0 and 1.
    EXPECT_EQ(glGetAttribLocation(shaders["brush"]->program(), "inTexcoord"), 1);
    EXPECT_EQ(glGetAttribLocation(shaders["brush"]->program(), "alpha"), 2);
}

// One text for loadShaders. The entry that must fail is keyed "bad"; a text with the word "good"
// anywhere in it must also yield an entry of that key.
struct BadJSONCase {
    const char* name;
    const char* json;
};

class PXShaderBadJSONTest : public gltest::ContextTest, public ::testing::WithParamInterface<BadJSONCase> { };

TEST_P(PXShaderBadJSONTest, LeavesOutWhatCannotBuild)
{
    auto shaders = PXShader::loadShaders(GetParam().json);
    EXPECT_FALSE(shaders.count("bad"));
    // A good entry next to a bad one still loads.
    if (std::string_view(GetParam().json).find("good") != std::string_view::npos) {
        EXPECT_TRUE(shaders.count("good"));
    }
}

// The texts fail at different depths: cut-off JSON, an array at the root, a source name without a
// source, and values of the wrong type. The last two carry a good neighbour, so one failed entry
// must not end the load. The lambda turns each name into a test name, where gtest allows only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Inputs, PXShaderBadJSONTest,
    ::testing::Values(BadJSONCase { "NotJSON", "{ \"bad\": " }, BadJSONCase { "NotAnObject", "[1, 2]" },
        BadJSONCase { "MissingSource",
            R"({ "bad": { "vertex": "nothing", "fragment": "blit", "attributes": [], "uniforms": [] },
                 "good": { "vertex": "blit", "fragment": "blit", "attributes": ["inPosition", "inTexcoord"], "uniforms": [] } })" },
        BadJSONCase { "WrongTypes",
            R"({ "bad": { "vertex": 3, "fragment": "blit", "attributes": "x", "uniforms": [] },
                 "good": { "vertex": "blit", "fragment": "straightBlit", "attributes": ["inPosition"], "uniforms": [] } })" }),
    [](const auto& info) { return std::string(info.param.name); });

// GL itself answers -1 for a uniform it does not know. Here a name missing from the program's list
// gives 0, which is also a valid location, so a caller cannot learn from the result whether the
// uniform exists.
TEST_F(PXShaderTest, UnlistedUniformAnswersZero)
{
    auto shaders = PXShader::loadShaders();
    ASSERT_TRUE(shaders.count("straightBlit"));
    EXPECT_EQ(shaders["straightBlit"]->locationForUniform("opacity"), 0);
}

TEST_F(PXShaderTest, BlitDrawsTextureAtOpacity)
{
    auto shaders = PXShader::loadShaders();
    ASSERT_TRUE(shaders.count("blit"));
    const auto& blit = *shaders["blit"];

    auto target = gl::Texture::create({ 2, 2 });
    auto framebuffer = gl::Framebuffer::create();
    framebuffer.attachTexture(target);
    ASSERT_TRUE(framebuffer.isComplete());
    glViewport(0, 0, 2, 2);
    // With blending off the shader's output is stored as it is, so the read-back values show the
    // effect of opacity alone.
    glDisable(GL_BLEND);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);

    // Words are 0xAARRGGBB, top row first: red, green, then blue, white. The 8 passed below is the
    // row length in bytes, two pixels of four.
    const uint32_t colors[] = { 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF };
    auto image = gfx::Image::fromARGB32(2, 2, reinterpret_cast<const uint8_t*>(colors), 8);
    auto texture = PXTexture::textureWithImage(image);

    const float identity[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };
    // Each vertex is x, y, u, v, hence the stride of 16 bytes and the texture coordinates starting
    // at quad + 2. The corners run bottom left, bottom right, top left, top right, as a triangle
    // strip needs.
    const float quad[] = { -1, -1, 0, 0, 1, -1, 1, 0, -1, 1, 0, 1, 1, 1, 1, 1 };
    // Must come before the glUniform calls, which write to the program in use.
    blit.use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture->textureName());
    glUniformMatrix4fv(blit.locationForUniform("modelViewProjectionMatrix"), 1, GL_FALSE, identity);
    glUniform1i(blit.locationForUniform("texture"), 0);
    glUniform1f(blit.locationForUniform("opacity"), 0.5f);
    // With no buffer bound, GL takes the pointers below as addresses in client memory; with one
    // bound it would read them as offsets. The array must stay alive until glDrawArrays.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, quad);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, quad + 2);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableVertexAttribArray(0);
    glDisableVertexAttribArray(1);
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    auto read = gl::readPixels({ 0, 0, 2, 2 });
    // Texture row 0 (the image's top row) lands on GL row 0, the read-back
    // image's last row; half opacity halves every premultiplied channel.
    auto near = [](uint32_t actual, uint32_t expected) {
        // Compares the four 8-bit channels one by one and allows a difference of 1, since 255 *
        // 0.5 is 127.5 and may be stored as 127 or 128.
        for (int shift = 0; shift < 32; shift += 8) {
            int a = static_cast<int>((actual >> shift) & 0xFF);
            int e = static_cast<int>((expected >> shift) & 0xFF);
            if (std::abs(a - e) > 1)
                return false;
        }
        return true;
    };
    EXPECT_PRED2(near, read.pixelARGB(0, 1), 0x80800000u);
    EXPECT_PRED2(near, read.pixelARGB(1, 1), 0x80008000u);
    EXPECT_PRED2(near, read.pixelARGB(0, 0), 0x80000080u);
    EXPECT_PRED2(near, read.pixelARGB(1, 0), 0x80808080u);
}

}

namespace {

std::filesystem::path writeShaderFile(const std::string& name, const std::string& text)
{
    auto path = testsupport::homeDirectory() / name;
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the path is used.
    std::ofstream(path) << text;
    return path;
}

class PXShaderFailureTest : public gltest::ContextTest { };

TEST_F(PXShaderFailureTest, EachFailureSaysWhatFailedInTheLog)
{
    base::LogCapture capture;
    GLuint shader = 0;
    EXPECT_FALSE(PXCompileShader(shader, GL_FRAGMENT_SHADER, testsupport::homeDirectory() / "absent.fsh"));
    EXPECT_TRUE(capture.contains("Failed to load vertex shader"));

    auto broken = writeShaderFile("broken.fsh", "void main() { this is not GLSL }");
    EXPECT_FALSE(PXCompileShader(shader, GL_FRAGMENT_SHADER, broken));
    EXPECT_TRUE(capture.contains("Failed to compile shader: " + broken.string()));
    // The fragment shader goes in the second place and a program in the third; 0 fills the places
    // that have no object.
    PXDeleteShaderObjects(0, shader, 0);

    // A program with no shaders attached does not link.
    GLuint program = glCreateProgram();
    EXPECT_FALSE(PXLinkProgram(program));
    EXPECT_TRUE(capture.contains("Failed to link program " + std::to_string(program)));
    PXDeleteShaderObjects(0, 0, program);
    // Holds right after the deletion because the program was never in use; GL only marks a current
    // program and deletes it later.
    EXPECT_EQ(glIsProgram(program), GL_FALSE);
}

TEST_F(PXShaderFailureTest, AMissingSourceGivesNoShaderAndALogLine)
{
    base::LogCapture capture;
    EXPECT_FALSE(PXShader::shaderWithVertexShader("noSuchShader", "blit", {}, {}));
    EXPECT_TRUE(capture.contains("Failed to load vertex shader"));
}

}

namespace {

// A fragment shader's int may be mediump, which need only hold ±1023: every
// integer constant of the merge shader must fit, or modes compare wrongly.
TEST(PXMergeShaderSource, IntegerConstantsFitAMediumpInt)
{
    auto path = base::Bundle::main().pathForResource("merge", "fsh", "shaders");
    ASSERT_TRUE(path);
    std::ifstream file(*path);
    std::string line;
    int constants = 0;
    while (std::getline(file, line)) {
        // Sees only declarations that start in the first column with exactly this text.
        if (!line.starts_with("const int "))
            continue;
        auto equals = line.find('=');
        ASSERT_NE(equals, std::string::npos) << line;
        // std::stol skips the blank after the equals sign and stops at the first character that is
        // not a digit, such as the semicolon.
        long value = std::stol(line.substr(equals + 1));
        EXPECT_LE(std::labs(value), 1023) << line;
        ++constants;
    }
    // Keeps the test from passing when no line matched. A new constant in the shader needs a
    // higher count here.
    EXPECT_EQ(constants, 3) << "multiply, screen and exclude";
}

}
