#pragma once

#include <string_view>

// The OpenGL ES 2 interface as the painting engine calls it. Code that draws
// includes this header rather than the system ones, so the extension entry
// points below are always declared the same way.
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

namespace gl {

// OES_vertex_array_object. The entry points are looked up once per process
// through eglGetProcAddress, since the GLES library need not export them.
// When the extension is missing they do nothing (generated names are 0);
// check Capabilities::vertexArrayObjects, or use gl::VertexArray, which
// falls back to replaying attribute state.
void genVertexArraysOES(GLsizei count, GLuint* arrays);
void bindVertexArrayOES(GLuint array);
void deleteVertexArraysOES(GLsizei count, const GLuint* arrays);
GLboolean isVertexArrayOES(GLuint array);
bool vertexArrayEntryPointsLoaded();

// Whether the current context's extension string names `extension` exactly.
bool hasExtension(const char* extension);

// Whether a space-separated extension list (GL or EGL) names `wanted` exactly.
bool extensionListHas(const char* list, std::string_view wanted);

}
