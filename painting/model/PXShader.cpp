// Compiles and links GL shader programs from source files and looks up their uniforms.
#include "painting/model/PXShader.h"

#include "platform/base/Bundle.h"
#include "platform/base/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <sstream>

namespace px {

namespace {

// Turns vertex and fragment sources from the bundle into linked programs, singly or as a set
// described by a JSON manifest. A build compiles both sources, attaches them, binds attributes and
// links; a stage that fails deletes the GL names made so far and yields null. The manifest loader
// checks an entry's shape before building it, so a bad entry costs only itself. GL calls act on
// the current context, so one must be current throughout.
constexpr std::string_view kShaderFolder = "shaders";

// An empty array gives an empty list, while a non-array or a single non-string item gives nullopt,
// so the caller can tell "no names" from "malformed".
std::optional<std::vector<std::string>> stringList(const nlohmann::json& value)
{
    if (!value.is_array())
        return std::nullopt;
    std::vector<std::string> strings;
    for (const auto& item : value) {
        if (!item.is_string())
            return std::nullopt;
        strings.push_back(item.get<std::string>());
    }
    return strings;
}

}

bool PXCompileShader(GLuint& shader, GLenum type, const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    if (file)
        text << file.rdbuf();
    // The bundle lookup turns a missing resource into an empty path. It ends here, before a GL
    // name is created, so `shader` keeps the caller's value.
    if (!file || path.empty()) {
        base::log("Failed to load vertex shader");
        return false;
    }
    std::string source = text.str();
    const GLchar* sources[] = { source.c_str() };
    // The name is stored before compiling, so after a failed compile the caller still holds a
    // shader object and has to delete it.
    shader = glCreateShader(type);
    glShaderSource(shader, 1, sources, nullptr);
    glCompileShader(shader);
    GLint status = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status == 0)
        base::log("Failed to compile shader: " + path.string());
    return status != 0;
}

bool PXLinkProgram(GLuint program)
{
    glLinkProgram(program);
    GLint status = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &status);
    if (status == 0)
        base::log("Failed to link program " + std::to_string(program));
    return status != 0;
}

void PXDeleteShaderObjects(GLuint vertexShader, GLuint fragmentShader, GLuint program)
{
    if (vertexShader)
        glDeleteShader(vertexShader);
    if (fragmentShader)
        glDeleteShader(fragmentShader);
    if (program)
        glDeleteProgram(program);
}

PXShader::Ptr PXShader::shaderWithVertexShader(std::string_view vertexName, std::string_view fragmentName,
    const std::vector<std::string>& attributes, const std::vector<std::string>& uniforms)
{
    auto pathOf = [](std::string_view name, std::string_view type) {
        return base::Bundle::main().pathForResource(name, type, kShaderFolder).value_or(std::filesystem::path {});
    };
    GLuint program = glCreateProgram();
    GLuint vertex = 0, fragment = 0;
    if (!PXCompileShader(vertex, GL_VERTEX_SHADER, pathOf(vertexName, "vsh"))) {
        PXDeleteShaderObjects(vertex, 0, program);
        return nullptr;
    }
    if (!PXCompileShader(fragment, GL_FRAGMENT_SHADER, pathOf(fragmentName, "fsh"))) {
        PXDeleteShaderObjects(vertex, fragment, program);
        return nullptr;
    }
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Bindings take effect at the next link, so this loop has to precede PXLinkProgram. For the
    // attributes {"position", "texcoord"} it assigns location 0 to the first and 1 to the second.
    for (size_t i = 0; i < attributes.size(); ++i)
        glBindAttribLocation(program, static_cast<GLuint>(i), attributes[i].c_str());
    if (!PXLinkProgram(program)) {
        PXDeleteShaderObjects(vertex, fragment, program);
        return nullptr;
    }
    // The linked program keeps what it needs of its shaders.
    PXDeleteShaderObjects(vertex, fragment, 0);
    auto shader = std::make_shared<PXShader>();
    // The raw program name is handed to the gl::Program here; no later step of this function
    // deletes it by hand.
    shader->m_program = gl::Program::adopt(program);
    for (const auto& uniform : uniforms)
        shader->m_uniforms[uniform] = shader->m_program.uniformLocation(uniform);
    return shader;
}

std::map<std::string, PXShader::Ptr> PXShader::loadShaders()
{
    auto path = base::Bundle::main().pathForResource("Shaders", "json", kShaderFolder);
    if (!path)
        return {};
    std::ifstream file(*path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return loadShaders(text.str());
}

std::map<std::string, PXShader::Ptr> PXShader::loadShaders(std::string_view json)
{
    // With exceptions off, bad text comes back as a discarded value. That includes the empty text
    // left by a manifest that could not be opened.
    auto root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object())
        return {};
    std::map<std::string, Ptr> shaders;
    for (const auto& [name, entry] : root.items()) {
        if (!entry.is_object() || !entry.contains("vertex") || !entry.contains("fragment")
            || !entry["vertex"].is_string() || !entry["fragment"].is_string())
            continue;
        // A missing key defaults to an empty array, so the program builds without those names; a
        // key holding anything but a list of strings drops the entry.
        auto attributes = stringList(entry.value("attributes", nlohmann::json::array()));
        auto uniforms = stringList(entry.value("uniforms", nlohmann::json::array()));
        if (!attributes || !uniforms)
            continue;
        if (auto shader = shaderWithVertexShader(entry["vertex"].get<std::string>(),
                entry["fragment"].get<std::string>(), *attributes, *uniforms))
            shaders[name] = shader;
    }
    return shaders;
}

GLint PXShader::locationForUniform(std::string_view name) const
{
    auto found = m_uniforms.find(name);
    return found == m_uniforms.end() ? 0 : found->second;
}

}
