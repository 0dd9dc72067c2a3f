// A linked shader program of the current context and its build errors.
#include "platform/gl/Program.h"

namespace gl {

namespace {

// Builds shader programs and looks up their variables. Program::build() compiles each stage into a
// Shader holder, links the two into a program owned by an ObjectHandle, and turns a failed step
// into an error carrying GL's info log. The holders delete their shader objects on every way out
// of the build, including the early returns.
struct Shader {
    GLuint name { 0 };
    ~Shader()
    {
        if (name)
            glDeleteShader(name);
    }
};

base::Error buildError(ShaderErrorCode code, std::string_view what, const std::string& log)
{
    std::string text(what);
    // A link error reads "program failed to link:" with the log on the next line, or ends in "(no
    // log)" when GL gave none.
    text += log.empty() ? std::string(" (no log)") : ":\n" + log;
    return base::Error::withDescription(kShaderErrorDomain, code, text);
}

base::Result<void> compile(Shader& shader, GLenum type, std::string_view source)
{
    bool vertex = type == GL_VERTEX_SHADER;
    // Stored in the caller's holder at once, so a failed compile still frees the shader.
    shader.name = glCreateShader(type);
    const GLchar* text = source.data();
    // The length is passed explicitly because a string_view need not end in a null character.
    auto length = static_cast<GLint>(source.size());
    glShaderSource(shader.name, 1, &text, &length);
    glCompileShader(shader.name);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader.name, GL_COMPILE_STATUS, &compiled);
    if (compiled)
        return {};
    return buildError(vertex ? VertexShaderCompileError : FragmentShaderCompileError,
        vertex ? "vertex shader failed to compile" : "fragment shader failed to compile", shaderInfoLog(shader.name));
}

}

base::Result<Program> Program::build(std::string_view vertexSource, std::string_view fragmentSource,
    const std::vector<std::string>& attributes)
{
    Shader vertex;
    Shader fragment;
    if (auto result = compile(vertex, GL_VERTEX_SHADER, vertexSource); !result)
        return result.error();
    if (auto result = compile(fragment, GL_FRAGMENT_SHADER, fragmentSource); !result)
        return result.error();

    Program program;
    program.m_handle = ObjectHandle(glCreateProgram(), [](GLuint name) { glDeleteProgram(name); });
    GLuint name = program.name();
    glAttachShader(name, vertex.name);
    glAttachShader(name, fragment.name);
    // Bound locations take effect at the next link, so this must come before glLinkProgram. With
    // {"position", "uv"}, position gets 0 and uv gets 1.
    for (size_t i = 0; i < attributes.size(); ++i)
        glBindAttribLocation(name, static_cast<GLuint>(i), attributes[i].c_str());
    glLinkProgram(name);
    GLint linked = GL_FALSE;
    glGetProgramiv(name, GL_LINK_STATUS, &linked);
    // The shaders are flagged for deletion with the program once detached.
    glDetachShader(name, vertex.name);
    glDetachShader(name, fragment.name);
    // The link status and log belong to the program, so they survive the detaching. On failure the
    // log is read before the local program is destroyed and its name deleted.
    if (!linked)
        return buildError(ProgramLinkError, "program failed to link", programInfoLog(name));
    return program;
}

Program Program::adopt(GLuint name)
{
    Program program;
    // Name 0 gives an empty program that owns nothing.
    if (name)
        program.m_handle = ObjectHandle(name, [](GLuint held) { glDeleteProgram(held); });
    return program;
}

void Program::use() const
{
    // An empty program passes 0, which leaves no program current.
    glUseProgram(m_handle.name());
}

GLint Program::uniformLocation(const std::string& name) const
{
    // Locations stay fixed until a program is linked again, so each name is asked of GL once. A
    // missing uniform's -1 is remembered too. Relinking through name() would make these entries
    // stale.
    if (auto it = m_uniforms.find(name); it != m_uniforms.end())
        return it->second;
    GLint location = glGetUniformLocation(m_handle.name(), name.c_str());
    m_uniforms.emplace(name, location);
    return location;
}

GLint Program::attributeLocation(const std::string& name) const
{
    return glGetAttribLocation(m_handle.name(), name.c_str());
}

std::string shaderInfoLog(GLuint shader)
{
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The length counts the terminating null, so 1 also means an empty log.
    if (length <= 1)
        return {};
    std::string log(static_cast<size_t>(length), '\0');
    GLsizei written = 0;
    glGetShaderInfoLog(shader, length, &written, log.data());
    // The written count leaves out the null: a log of "abc" has length 4 and written 3, and the
    // resize drops the extra character.
    log.resize(static_cast<size_t>(written));
    return log;
}

std::string programInfoLog(GLuint program)
{
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    // The terminator is counted here as it is in shaderInfoLog().
    if (length <= 1)
        return {};
    std::string log(static_cast<size_t>(length), '\0');
    GLsizei written = 0;
    glGetProgramInfoLog(program, length, &written, log.data());
    log.resize(static_cast<size_t>(written));
    return log;
}

}
