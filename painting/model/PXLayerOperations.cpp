// The layer's colour adjustments and whole-layer pixel operations, each one
// block handed to the modify path.
#include "painting/model/PXColor.h"
#include "painting/model/PXLayer.h"
#include "painting/model/PXNotifications.h"
#include "painting/model/PXPainting.h"
#include "painting/model/PXQuad.h"
#include "painting/model/PXShader.h"
#include "painting/model/PXTexture.h"
#include "platform/base/UndoManager.h"

#include <cmath>

namespace px {

namespace {

// Leaves the given unit active, so a glTexParameteri call that follows acts on the texture just
// bound; transform and renderImage rely on this.
void bindTexture(GLenum unit, GLuint texture)
{
    glActiveTexture(unit);
    glBindTexture(GL_TEXTURE_2D, texture);
}

// Uses the program with the painting's projection and "texture" on unit 0.
PXShader* useProgram(PXPainting& painting, const char* name)
{
    // Null means the program is not available, and callers then leave their block without drawing.
    PXShader* shader = painting.getShader(name);
    if (!shader)
        return nullptr;
    // glUniform calls write to the program in use, so this has to come before the uniforms are set
    // here and by the callers.
    shader->use();
    glUniformMatrix4fv(shader->locationForUniform("modelViewProjectionMatrix"), 1, GL_FALSE, painting.projection().data());
    glUniform1i(shader->locationForUniform("texture"), 0);
    return shader;
}

// For operations that are their own inverse: undo runs the same method again, so no pixels need to
// be stored. The method registers itself anew on each run, which lets the step go back and forth.
// The layer must be owned by a shared_ptr, as shared_from_this requires.
void registerSelfUndo(PXLayer& layer, void (PXLayer::*operation)())
{
    auto painting = layer.painting();
    if (!painting || !painting->undoManager())
        return;
    painting->undoManager()->registerUndo(layer.shared_from_this(), std::function<void(PXLayer&)>([operation](PXLayer& target) {
        (target.*operation)();
    }));
}

}

// Adjustment previews ----------------------------------------------------------------

void PXLayer::setHueSaturation(PXHueSaturation::Ptr value)
{
    // The first non-null value converts the layer's pixels once into m_hueChromaLuma. Later values
    // only replace the settings object while that texture stays in use, and null gives the texture
    // up.
    auto owner = painting();
    if (value && !m_hueSaturation && owner && owner->makeContextCurrent()) {
        // Fetched before the framebuffer is bound, because textureName may first have to create
        // the texture.
        GLuint source = textureName();
        m_hueChromaLuma = owner->generateTexture(nullptr);
        glBindFramebuffer(GL_FRAMEBUFFER, owner->reusableFramebuffer());
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_hueChromaLuma.name(), 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
            glViewport(0, 0, static_cast<GLsizei>(owner->width()), static_cast<GLsizei>(owner->height()));
            if (useProgram(*owner, "toHueChromaLuma")) {
                bindTexture(GL_TEXTURE0, source);
                // Overwrites the target, alpha included, so the undefined contents of the fresh
                // texture never mix in.
                glBlendFunc(GL_ONE, GL_ZERO);
                owner->quadVAO().draw();
            }
        }
        // The framebuffer is reused by others, so the texture is detached before it is unbound.
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    } else if (!value && m_hueSaturation) {
        // Giving up a GL texture needs its context to be current.
        if (owner)
            owner->makeContextCurrent();
        m_hueChromaLuma = {};
    }
    // Stored only now, since the branches above compare the new value with the old one; observers
    // notified below already see the new state.
    m_hueSaturation = std::move(value);
    if (!isSuppressingNotifications())
        PXPostNotification(PXHueSaturationChanged, owner.get());
}

void PXLayer::setColorBalance(PXColorBalance::Ptr value)
{
    // An equal balance changes nothing, so no notification goes out.
    if (value && m_colorBalance && value->isEqual(*m_colorBalance))
        return;
    m_colorBalance = std::move(value);
    if (!isSuppressingNotifications())
        PXPostNotification(PXColorBalanceChanged, painting().get());
}

// The previews never touched the layer's own pixels, so dropping the settings is enough to return
// to the unadjusted picture.
void PXLayer::tossColorAdjustments()
{
    setColorBalance(nullptr);
    setHueSaturation(nullptr);
}

void PXLayer::commitColorAdjustments()
{
    auto owner = painting();
    if (!owner || (!m_colorBalance && !m_hueSaturation))
        return;
    // Only one adjustment is written: with both set, the colour balance wins and the hue settings
    // are dropped below without reaching the pixels.
    const char* name = m_colorBalance ? "colorBalanceBlit" : "blitFromHueChromaLuma";
    auto balance = m_colorBalance;
    auto hueSaturation = m_hueSaturation;
    // The hue path reads the texture converted when the preview began, the balance path the
    // layer's current pixels.
    GLuint source = balance ? textureName() : m_hueChromaLuma.name();
    // Into a new texture: the colour balance reads the layer's own pixels.
    modifyWithBlock([&] {
        PXShader* shader = useProgram(*owner, name);
        if (!shader)
            return;
        bindTexture(GL_TEXTURE0, source);
        auto set = [&](const char* uniform, float value) { glUniform1f(shader->locationForUniform(uniform), value); };
        if (balance) {
            set("redShift", balance->redShift());
            set("greenShift", balance->greenShift());
            set("blueShift", balance->blueShift());
        } else {
            set("hueShift", hueSaturation->hueShift());
            set("saturationShift", hueSaturation->saturationShift());
            set("brightnessShift", hueSaturation->brightnessShift());
        }
        set("opacity", 1);
        // Layers hold straight RGBA, so the result must not be multiplied by its alpha. The
        // opacity of 1 above likewise keeps the layer's own opacity out of the pixels, where it
        // would count twice.
        glUniform1i(shader->locationForUniform("premultiply"), 0);
        glBlendFunc(GL_ONE, GL_ZERO);
        owner->quadVAO().draw();
    }, true, true);
    // Only after the block has drawn, because clearing the hue settings also releases the texture
    // it samples.
    setColorBalance(nullptr);
    setHueSaturation(nullptr);
}

// Whole-layer operations ----------------------------------------------------------------

void PXLayer::clear()
{
    modifyWithBlock([] {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }, false, true);
}

void PXLayer::fill(const PXColor& color)
{
    auto owner = painting();
    if (!owner)
        return;
    // A colour of alpha 0.5, or any colour on an alpha-locked layer, depends on the pixels already
    // there and goes through the program. An opaque colour on an unlocked layer replaces
    // everything, so a plain clear does.
    if (color.alpha() < 1 || m_alphaLocked) {
        GLuint source = textureName();
        bool lockAlpha = m_alphaLocked;
        // Into a new texture: the fill reads the layer's own pixels.
        modifyWithBlock([&] {
            PXShader* shader = useProgram(*owner, "fill");
            if (!shader)
                return;
            bindTexture(GL_TEXTURE0, source);
            glUniform1i(shader->locationForUniform("lockAlpha"), lockAlpha ? 1 : 0);
            glUniform4f(shader->locationForUniform("color"), color.red(), color.green(), color.blue(), static_cast<float>(color.alpha()));
            glBlendFunc(GL_ONE, GL_ZERO);
            owner->quadVAO().draw();
        }, true, true);
        return;
    }
    float red = color.red(), green = color.green(), blue = color.blue();
    modifyWithBlock([=] {
        glClearColor(red, green, blue, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }, false, true);
}

void PXLayer::applyShader(const std::string& programName, bool undoBits)
{
    auto owner = painting();
    if (!owner)
        return;
    // Taken before the new texture replaces the old one; the block samples the old pixels while
    // drawing into the new texture.
    GLuint source = textureName();
    modifyWithBlock([&] {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        if (!useProgram(*owner, programName.c_str()))
            return;
        bindTexture(GL_TEXTURE0, source);
        glBlendFunc(GL_ONE, GL_ZERO);
        owner->quadVAO().draw();
    }, true, undoBits);
}

void PXLayer::desaturate()
{
    // The lost colour cannot be computed back, so this keeps the pixels for undo, unlike invert.
    applyShader("desaturate", true);
}

void PXLayer::invert()
{
    // Inverting twice restores the pixels, so the undo step is the method itself and applyShader
    // is told to store none.
    registerSelfUndo(*this, &PXLayer::invert);
    applyShader("invert", false);
}

void PXLayer::transform(const gfx::AffineTransform& transform, bool undoBits)
{
    auto owner = painting();
    if (!owner)
        return;
    GLuint source = textureName();
    modifyWithBlock([&] {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        PXShader* shader = useProgram(*owner, "nonPremultipliedBlit");
        if (!shader)
            return;
        auto matrix = PXMultiplyMatrices(owner->projection(), PXMatrixFromTransform(transform));
        // Replaces the plain projection that useProgram has just set.
        glUniformMatrix4fv(shader->locationForUniform("modelViewProjectionMatrix"), 1, GL_FALSE, matrix.data());
        glUniform1f(shader->locationForUniform("opacity"), 1);
        bindTexture(GL_TEXTURE0, source);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // The target was cleared to zero, so the destination term adds nothing and the source
        // arrives unchanged; parts the moved quad leaves uncovered stay transparent.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        owner->quadVAO().draw();
    }, true, undoBits);
}

void PXLayer::flipHorizontally()
{
    auto owner = painting();
    if (!owner)
        return;
    registerSelfUndo(*this, &PXLayer::flipHorizontally);
    // A whole number makes pixels land exactly on pixels, so linear filtering does not blur them
    // and a second flip restores the layer. At width 1024 the centre 0.5 maps to 1023.5, so column
    // 0 becomes column 1023.
    double width = std::trunc(owner->width());
    transform(gfx::AffineTransform(-1, 0, 0, 1, width, 0), false);
}

void PXLayer::flipVertically()
{
    auto owner = painting();
    if (!owner)
        return;
    registerSelfUndo(*this, &PXLayer::flipVertically);
    // As with the width: at height 768 the row centre 0.5 maps to 767.5, so row 0 becomes row 767.
    double height = std::trunc(owner->height());
    transform(gfx::AffineTransform(1, 0, 0, -1, 0, height), false);
}

// The merge shader's blend codes: small numbers, since a mediump int in a
// fragment shader need only hold ±1023 and the modes' own codes are 10 digits.
int mergeShaderBlendCode(PXBlendMode mode)
{
    switch (mode) {
    case kPXBlendModeMultiply:
        return 1;
    case kPXBlendModeScreen:
        return 2;
    case kPXBlendModeExclude:
        return 3;
    // Covers kPXBlendModeNormal and every mode without a code of its own.
    default:
        return 0;
    }
}

void PXLayer::merge(const Ptr& above)
{
    auto owner = painting();
    if (!owner || !above)
        return;
    GLuint bottom = textureName();
    GLuint top = above->textureName();
    float bottomOpacity = m_layerOpacity;
    float topOpacity = above->layerOpacity();
    PXBlendMode mode = above->blendMode();
    modifyWithBlock([&] {
        PXShader* shader = useProgram(*owner, "merge");
        if (!shader)
            return;
        // Unit 1 goes first so that unit 0 is the active one afterwards.
        bindTexture(GL_TEXTURE1, top);
        bindTexture(GL_TEXTURE0, bottom);
        glUniform1i(shader->locationForUniform("bottom"), 0);
        glUniform1i(shader->locationForUniform("top"), 1);
        glUniform1f(shader->locationForUniform("bottomOpacity"), bottomOpacity);
        glUniform1f(shader->locationForUniform("topOpacity"), topOpacity);
        glUniform1i(shader->locationForUniform("blendMode"), mergeShaderBlendCode(mode));
        glBlendFunc(GL_ONE, GL_ZERO);
        owner->quadVAO().draw();
    }, true, true);
    // The block has worked the old opacity into the pixels. Left at 0.5, it would be applied a
    // second time and show them at 0.25.
    setOpacity(1);
}

void PXLayer::duplicateLayer(const Ptr& source, bool copyThumbnail)
{
    auto owner = painting();
    if (!owner || !source)
        return;
    GLuint texture = source->textureName();
    // Draws into the layer's existing texture, as the pixels come from another one; source must
    // therefore not be this layer. The pixel copy itself registers no undo.
    modifyWithBlock([&] {
        glViewport(0, 0, static_cast<GLsizei>(owner->width()), static_cast<GLsizei>(owner->height()));
        PXShader* shader = useProgram(*owner, "nonPremultipliedBlit");
        if (!shader)
            return;
        glUniform1f(shader->locationForUniform("opacity"), 1);
        bindTexture(GL_TEXTURE0, texture);
        glBlendFunc(GL_ONE, GL_ZERO);
        owner->quadVAO().draw();
    }, false, false);
    setOpacity(source->layerOpacity());
    setBlendMode(source->blendMode());
    // These setters register undo and notify, so they are called only for a real difference.
    if (source->visible() != m_visible)
        setVisible(source->visible());
    if (source->locked() != m_locked)
        setLocked(source->locked());
    if (source->alphaLocked() != m_alphaLocked)
        setAlphaLocked(source->alphaLocked());
    if (copyThumbnail)
        m_thumbnail = source->m_thumbnail;
}

void PXLayer::renderImage(const gfx::Image& image, const gfx::AffineTransform& transform)
{
    auto owner = painting();
    // The picture's texture is created below, before modifyWithBlock, so the context must be
    // current already.
    if (!owner || !image || !owner->makeContextCurrent())
        return;
    bool hasAlpha = image.hasAlpha();
    auto picture = PXTexture::textureWithImage(image);
    GLuint pictureName = picture->textureName();
    gfx::Rect rect { 0, 0, image.size().width, image.size().height };
    modifyWithBlock([&] {
        // At alpha 1 premultiplied and straight colour are the same, so an opaque picture can take
        // the plain blit.
        PXShader* shader = useProgram(*owner, hasAlpha ? "unPremultipliedBlit" : "nonPremultipliedBlit");
        if (!shader)
            return;
        glUniform1f(shader->locationForUniform("opacity"), 1);
        bindTexture(GL_TEXTURE0, pictureName);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        // Placing replaces what lay under the picture: callers place into
        // empty layers.
        glBlendFunc(GL_ONE, GL_ZERO);
        PXDrawTransformedQuad(transform, rect);
    }, false, true);
    // Safe to release only here, once the block has issued its draw.
    picture->freeGLResources();
}

}
