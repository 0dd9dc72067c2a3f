// Tests of GL program building and look-ups.
#include "platform/gl/Program.h"

#include "tests/platform/gl/GLTestSupport.h"

namespace {

// Builds GL programs from source and checks both outcomes: a failed build gives an error with a
// domain, a code and GL's log, a successful one gives a program whose locations can be looked up.
// The failures run from a table, the look-ups as separate tests. All of them need the current
// context that ContextTest sets up.
struct BrokenProgramCase {
    const char* name;
    const char* vertex;
    const char* fragment;
    int64_t code;
    const char* stage;
    const char* logMentions; // a word GL's log names for this fault
};

// GoogleTest finds this by argument-dependent look-up and prints the case's name in messages,
// instead of the bytes of the struct.
void PrintTo(const BrokenProgramCase& value, std::ostream* out)
{
    *out << value.name;
}

class BrokenProgram : public gltest::ContextTest, public ::testing::WithParamInterface<BrokenProgramCase> {};

TEST_P(BrokenProgram, ErrorNamesTheStageAndCarriesTheLog)
{
    const auto& param = GetParam();
    auto result = gl::Program::build(param.vertex, param.fragment, { "position" });
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().domain(), gl::kShaderErrorDomain);
    EXPECT_EQ(result.error().code(), param.code);
    std::string description = result.error().localizedDescription();
    // On failure the whole description is printed, since the wording of the log differs between
    // drivers.
    EXPECT_NE(description.find(param.stage), std::string::npos) << description;
    EXPECT_NE(description.find(param.logMentions), std::string::npos) << description;
}

// The first two cases use an undeclared identifier, which stops one stage from compiling. In the
// third both stages compile, and only linking finds that `tint` has no counterpart in the vertex
// shader. The names become test name suffixes, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Table, BrokenProgram,
    ::testing::Values(
        BrokenProgramCase { "UndeclaredInVertex",
            "attribute vec2 position; void main() { gl_Position = vec4(positon, 0.0, 1.0); }",
            gltest::kSolidFragmentShader, gl::VertexShaderCompileError, "vertex shader", "positon" },
        BrokenProgramCase { "UndeclaredInFragment", gltest::kSolidVertexShader,
            "precision mediump float; void main() { gl_FragColor = colour; }", gl::FragmentShaderCompileError,
            "fragment shader", "colour" },
        BrokenProgramCase { "VaryingNeverWritten", gltest::kSolidVertexShader,
            "precision mediump float; varying vec4 tint; void main() { gl_FragColor = tint; }",
            gl::ProgramLinkError, "link", "tint" }),
    [](const auto& info) { return std::string(info.param.name); });

class ProgramBuild : public gltest::ContextTest {};

TEST_F(ProgramBuild, AttributesTakeTheirListPositions)
{
    const char* vertex = R"(
attribute vec2 first;
attribute vec2 second;
attribute float third;
void main() { gl_Position = vec4(first + second, third, 1.0); }
)";
    // The list order differs from the order of declaration, so locations handed out in source
    // order would fail here.
    auto program = gl::Program::build(vertex, gltest::kSolidFragmentShader, { "third", "first", "second" });
    ASSERT_TRUE(program) << program.error().localizedDescription();
    EXPECT_EQ(program->attributeLocation("third"), 0);
    EXPECT_EQ(program->attributeLocation("first"), 1);
    EXPECT_EQ(program->attributeLocation("second"), 2);
}

TEST_F(ProgramBuild, UniformLookupAnswersMinusOneForUnknownNames)
{
    auto program = gltest::solidProgram();
    EXPECT_GE(program.uniformLocation("color"), 0);
    EXPECT_EQ(program.uniformLocation("colour"), -1);
    // Asking again for the same name must give the same location.
    EXPECT_EQ(program.uniformLocation("color"), program.uniformLocation("color"));
}

}
