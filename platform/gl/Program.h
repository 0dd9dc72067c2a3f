#pragma once

#include "platform/base/Result.h"
#include "platform/gl/ObjectHandle.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace gl {

// Errors of building a program: the description carries GL's info log.
inline constexpr const char* kShaderErrorDomain = "OrnivelShaderErrorDomain";
enum ShaderErrorCode : int64_t {
    VertexShaderCompileError = 1,
    FragmentShaderCompileError = 2,
    ProgramLinkError = 3,
};

// A linked shader program of the current context.
class Program {
public:
    Program() = default;
    // Compiles both stages and links them, binding `attributes` to the
    // locations of their list positions first. On failure the error's
    // description names the stage and holds the info log.
    static base::Result<Program> build(std::string_view vertexSource, std::string_view fragmentSource,
        const std::vector<std::string>& attributes = {});

    // Takes ownership of a program built by hand (it is deleted with this).
    static Program adopt(GLuint name);

    GLuint name() const { return m_handle.name(); }
    explicit operator bool() const { return static_cast<bool>(m_handle); }

    void use() const;
    // -1 when the program has no such active uniform or attribute.
    GLint uniformLocation(const std::string& name) const;
    GLint attributeLocation(const std::string& name) const;

private:
    ObjectHandle m_handle;
    mutable std::map<std::string, GLint, std::less<>> m_uniforms;
};

// A shader's or a program's info log; empty when GL has none.
std::string shaderInfoLog(GLuint shader);
std::string programInfoLog(GLuint program);

}
