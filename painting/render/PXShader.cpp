/*
 * Builds GL programs from shader sources in the application bundle and keeps the uniform locations
 * of each. A JSON table maps a shader name to its vertex and fragment file names and to optional
 * lists of attributes and uniforms. Loading parses that table, reads both sources for each entry,
 * links a program and looks up the listed uniforms once, so drawing code later needs only a map
 * lookup. Failures are quiet: a bad table gives an empty map, and a bad entry is left out while
 * the others load. A GL context must be current while programs are built.
 */
#include "painting/render/PXShader.h"

#include "platform/base/Bundle.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <sstream>

namespace px {

namespace {

constexpr std::string_view kShaderFolder = "shaders";

// Returns nullopt when the file is not found or cannot be opened, which keeps that case apart from
// an empty file.
std::optional<std::string> shaderSource(std::string_view name, std::string_view type)
{
    auto path = base::Bundle::main().pathForResource(name, type, kShaderFolder);
    if (!path)
        return std::nullopt;
    std::ifstream file(*path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// All or nothing: one item that is not a string rejects the whole list.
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

PXShader::Ptr PXShader::shaderWithVertexShader(std::string_view vertexName, std::string_view fragmentName,
    const std::vector<std::string>& attributes, const std::vector<std::string>& uniforms)
{
    auto vertex = shaderSource(vertexName, "vsh");
    auto fragment = shaderSource(fragmentName, "fsh");
    if (!vertex || !fragment)
        return nullptr;
    auto program = gl::Program::build(*vertex, *fragment, attributes);
    if (!program)
        return nullptr;
    auto shader = std::make_shared<PXShader>();
    shader->m_program = std::move(program).value();
    // Locations are fixed once a program is linked, so they can be stored for its lifetime.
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
    // If the file could not be opened the text stays empty, fails to parse, and the caller gets an
    // empty map.
    text << file.rdbuf();
    return loadShaders(text.str());
}

std::map<std::string, PXShader::Ptr> PXShader::loadShaders(std::string_view json)
{
    // The last argument turns off parse exceptions; malformed text yields a discarded value
    // instead.
    auto root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object())
        return {};
    std::map<std::string, Ptr> shaders;
    for (const auto& [name, entry] : root.items()) {
        // contains() is asked first so that the lookups by key meet only members that are there.
        if (!entry.is_object() || !entry.contains("vertex") || !entry.contains("fragment")
            || !entry["vertex"].is_string() || !entry["fragment"].is_string())
            continue;
        // A missing list counts as empty, but one of the wrong type, such as "uniforms":
        // "texture", makes the entry be skipped.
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
