// The vertex-array extension entry points of OpenGL ES 2, loaded once.
#include "platform/gl/GLES2.h"

#include <EGL/egl.h>

#include <cstring>
#include <mutex>
#include <string_view>

namespace gl {

namespace {

// Forwards the vertex-array calls to extension functions found through EGL, and searches extension
// lists for a name. The function pointers are looked up on first use and then shared by the whole
// process. They are kept only as a complete set, so each wrapper can test just its own pointer
// before calling it.
struct VertexArrayEntryPoints {
    PFNGLGENVERTEXARRAYSOESPROC gen { nullptr };
    PFNGLBINDVERTEXARRAYOESPROC bind { nullptr };
    PFNGLDELETEVERTEXARRAYSOESPROC remove { nullptr };
    PFNGLISVERTEXARRAYOESPROC isArray { nullptr };

    bool complete() const { return gen && bind && remove && isArray; }
};

const VertexArrayEntryPoints& vertexArrayEntryPoints()
{
    static VertexArrayEntryPoints entryPoints;
    static std::once_flag once;
    // Threads that arrive during the first lookup wait for it to finish, so none sees a
    // half-filled table.
    std::call_once(once, [] {
        entryPoints.gen = reinterpret_cast<PFNGLGENVERTEXARRAYSOESPROC>(eglGetProcAddress("glGenVertexArraysOES"));
        entryPoints.bind = reinterpret_cast<PFNGLBINDVERTEXARRAYOESPROC>(eglGetProcAddress("glBindVertexArrayOES"));
        entryPoints.remove
            = reinterpret_cast<PFNGLDELETEVERTEXARRAYSOESPROC>(eglGetProcAddress("glDeleteVertexArraysOES"));
        entryPoints.isArray = reinterpret_cast<PFNGLISVERTEXARRAYOESPROC>(eglGetProcAddress("glIsVertexArrayOES"));
        // One missing function clears the others too; otherwise arrays could be generated that
        // could not be bound or deleted.
        if (!entryPoints.complete())
            entryPoints = {};
    });
    return entryPoints;
}

}

void genVertexArraysOES(GLsizei count, GLuint* arrays)
{
    if (auto gen = vertexArrayEntryPoints().gen) {
        gen(count, arrays);
        return;
    }
    // The caller's names are still written, so it never reads uninitialised values; 0 is never a
    // generated array.
    for (GLsizei i = 0; i < count; ++i)
        arrays[i] = 0;
}

void bindVertexArrayOES(GLuint array)
{
    if (auto bind = vertexArrayEntryPoints().bind)
        bind(array);
}

void deleteVertexArraysOES(GLsizei count, const GLuint* arrays)
{
    if (auto remove = vertexArrayEntryPoints().remove)
        remove(count, arrays);
}

GLboolean isVertexArrayOES(GLuint array)
{
    if (auto isArray = vertexArrayEntryPoints().isArray)
        return isArray(array);
    return GL_FALSE;
}

bool vertexArrayEntryPointsLoaded()
{
    return vertexArrayEntryPoints().complete();
}

bool extensionListHas(const char* list, std::string_view wanted)
{
    if (!list)
        return false;
    std::string_view extensions(list);
    size_t start = 0;
    while (start < extensions.size()) {
        size_t end = extensions.find(' ', start);
        if (end == std::string_view::npos)
            end = extensions.size();
        // Whole words are compared, because a plain substring search would find
        // "GL_OES_texture_float" inside "GL_OES_texture_float_linear".
        if (extensions.substr(start, end - start) == wanted)
            return true;
        // Steps over the space. In "A B" the second word starts at 2; after the last word, start
        // passes the list's size and the loop ends.
        start = end + 1;
    }
    return false;
}

bool hasExtension(const char* extension)
{
    // An empty name is refused here because it would equal the empty word between two adjacent
    // spaces.
    if (!extension || !*extension)
        return false;
    return extensionListHas(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)), extension);
}

}
