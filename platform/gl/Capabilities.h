#pragma once

#include <string>

namespace gl {

// What the OpenGL ES implementation offers the painting engine, found once
// per process with a context of the shared display.
struct Capabilities {
    // False when no context could be made; everything else is then unset.
    bool available { false };
    std::string renderer;
    std::string version;
    std::string displayDescription;

    bool vertexArrayObjects { false };     // OES_vertex_array_object, entry points loaded
    bool halfFloatTextures { false };      // OES_texture_half_float
    bool halfFloatLinearFilter { false };  // OES_texture_half_float_linear
    bool halfFloatColorRenderable { false }; // a half-float texture completes a framebuffer
    bool rgba8Renderbuffers { false };     // OES_rgb8_rgba8
    bool stencil8Renderbuffers { false };  // an 8-bit stencil renderbuffer completes a framebuffer
    bool npotTextures { false };           // OES_texture_npot: mipmaps and repeat for any size
    int maxTextureSize { 0 };
    int maxRenderbufferSize { 0 };

    // The engine's "deep colour": its paint texture may be half float,
    // which needs half-float textures that can be filtered linearly and
    // rendered into.
    bool deepColor { false };

    static const Capabilities& shared();
    // Probes the current context (used by shared(), and by tests).
    static Capabilities probeCurrentContext();
};

}
