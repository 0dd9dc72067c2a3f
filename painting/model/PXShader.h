#pragma once

#include "platform/gl/Program.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace px {

// Compiles the source file at `path` as a shader of `type`, storing the new
// shader's name in `shader`. Logs "Failed to load vertex shader" when the
// file cannot be read (whatever the type) and "Failed to compile shader: <path>"
// when it does not compile. True when compiled.
bool PXCompileShader(GLuint& shader, GLenum type, const std::filesystem::path& path);
// Links the program; logs "Failed to link program <name>" when that fails.
bool PXLinkProgram(GLuint program);
// Deletes each object whose name is not 0: the shaders, then the program.
void PXDeleteShaderObjects(GLuint vertexShader, GLuint fragmentShader, GLuint program);

// A GL program of the engine built from the bundle's shader sources
// "<name>.vsh" and "<name>.fsh" (in resources/shaders), with the locations of
// the uniforms it was asked for. Lives in the context current when it was
// made; the owner makes that context current before dropping it.
class PXShader {
public:
    using Ptr = std::shared_ptr<PXShader>;

    // Attributes are bound to the locations of their list positions before
    // linking (position first, texture coordinates second). Null when a
    // source is missing or does not compile or link.
    static Ptr shaderWithVertexShader(std::string_view vertexName, std::string_view fragmentName,
        const std::vector<std::string>& attributes, const std::vector<std::string>& uniforms);

    // The shaders named by the bundle's "Shaders.json", by program name.
    // Empty when the file is missing or not a JSON object; an entry that is
    // malformed or does not build is left out.
    static std::map<std::string, Ptr> loadShaders();
    // The same from JSON text (tests).
    static std::map<std::string, Ptr> loadShaders(std::string_view json);

    GLuint program() const { return m_program.name(); }
    const std::map<std::string, GLint, std::less<>>& uniforms() const { return m_uniforms; }
    // 0 for a uniform that was not asked for, as the engine's drawing code
    // expects.
    GLint locationForUniform(std::string_view name) const;
    void use() const { m_program.use(); }
    void freeGLResources() { m_program = {}; }

private:
    gl::Program m_program;
    std::map<std::string, GLint, std::less<>> m_uniforms;
};

}
