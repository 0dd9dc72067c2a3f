// One raster layer of a painting: its GL texture, settings, blits, strokes committed tile by tile, and undo pieces.
#include "painting/model/PXLayer.h"

#include "painting/model/PXCoder.h"
#include "painting/model/PXColor.h"
#include "painting/model/PXDataAdditions.h"
#include "painting/model/PXDataProvider.h"
#include "painting/model/PXDecoder.h"
#include "painting/model/PXEngineFunctions.h"
#include "painting/model/PXNotifications.h"
#include "painting/model/PXPainting.h"
#include "painting/model/PXQuad.h"
#include "painting/model/PXShader.h"
#include "platform/base/Log.h"
#include "platform/base/RunLoop.h"
#include "platform/base/UndoManager.h"
#include "platform/gfx/BitmapContext.h"
#include "platform/gl/Framebuffer.h"
#include "platform/gl/Renderbuffer.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace px {

namespace {

const PXCodingRegistration<PXLayer> registration("PXLayer");

// Sets the uniforms of one program by name.
class ProgramUse {
public:
    // A null shader is accepted and leaves the current GL program alone. The uniform setters
    // dereference m_shader without a check, so a caller must test the object as a bool first. They
    // also write to whichever program is current, so no other program may be put in use between
    // construction and the last setter.
    explicit ProgramUse(PXShader* shader)
        : m_shader(shader)
    {
        if (m_shader)
            m_shader->use();
    }
    explicit operator bool() const { return m_shader != nullptr; }
    void matrix(const char* name, const PXMatrix& value) const
    {
        glUniformMatrix4fv(m_shader->locationForUniform(name), 1, GL_FALSE, value.data());
    }
    void integer(const char* name, int value) const { glUniform1i(m_shader->locationForUniform(name), value); }
    void number(const char* name, float value) const { glUniform1f(m_shader->locationForUniform(name), value); }
    void color(const char* name, const PXColor& color) const
    {
        glUniform4f(m_shader->locationForUniform(name), color.red(), color.green(), color.blue(), static_cast<float>(color.alpha()));
    }

private:
    PXShader* m_shader;
};

void bindTexture(GLenum unit, GLuint texture)
{
    // The chosen unit stays active after the call. Callers that bind two textures therefore bind
    // unit 1 first and unit 0 last, so that later texture calls act on unit 0.
    glActiveTexture(unit);
    glBindTexture(GL_TEXTURE_2D, texture);
}

// The tiles of `area` (whole pixels) that the pieces overlap, as disjoint
// rectangles: each row of tiles merged into runs, clipped to the area.
std::vector<gfx::Rect> tileRunsUnder(const gfx::Rect& area, const std::vector<gfx::Rect>& pieces)
{
    constexpr int kTile = 32;
    // Rounding up gives a partial tile its own column: an area 100 wide has ceil(100 / 32) = 4
    // columns, the last covering only 4 pixels.
    int columns = static_cast<int>(std::ceil(area.size.width / kTile));
    int rows = static_cast<int>(std::ceil(area.size.height / kTile));
    std::vector<bool> marked(static_cast<size_t>(columns) * rows, false);
    for (const auto& piece : pieces) {
        gfx::Rect inside = piece.integral().intersection(area);
        // An intersection that comes out empty or without a finite origin marks nothing. A
        // non-finite value could not be converted to a tile index.
        if (inside.isEmpty() || !std::isfinite(inside.origin.x))
            continue;
        // First index rounds down and end index rounds up, with the end exclusive. A piece from 40
        // to 70 measured from the area's left edge gives c0 = 1 and c1 = ceil(70 / 32) = 3, so
        // columns 1 and 2 are marked.
        int c0 = static_cast<int>((inside.minX() - area.minX()) / kTile);
        int c1 = static_cast<int>(std::ceil((inside.maxX() - area.minX()) / kTile));
        int r0 = static_cast<int>((inside.minY() - area.minY()) / kTile);
        int r1 = static_cast<int>(std::ceil((inside.maxY() - area.minY()) / kTile));
        for (int r = r0; r < std::min(r1, rows); ++r) {
            for (int c = c0; c < std::min(c1, columns); ++c)
                marked[static_cast<size_t>(r) * columns + c] = true;
        }
    }
    std::vector<gfx::Rect> runs;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns;) {
            if (!marked[static_cast<size_t>(r) * columns + c]) {
                ++c;
                continue;
            }
            // Consecutive marked tiles become one rectangle, which saves a copy and a draw per
            // tile. A row marked 0 1 1 0 1 yields a run 64 wide starting at column 1 and another
            // 32 wide at column 4. Runs are not joined across rows.
            int start = c;
            while (c < columns && marked[static_cast<size_t>(r) * columns + c])
                ++c;
            gfx::Rect run(area.minX() + start * kTile, area.minY() + r * kTile, (c - start) * kTile, kTile);
            // The last column or row may reach past the area, so the run is cut back to it. With
            // an area 100 wide, a run over column 3 shrinks from 32 to 4 pixels.
            runs.push_back(run.intersection(area));
        }
    }
    return runs;
}

gfx::Rect integralRect(const gfx::Rect& rect)
{
    return { std::trunc(rect.origin.x), std::trunc(rect.origin.y), std::trunc(rect.size.width), std::trunc(rect.size.height) };
}

}

// Creation and identity ---------------------------------------------------------------

PXLayer::PXLayer()
    : m_uuid(PXMakeShortUUID())
{
}

PXLayer::Ptr PXLayer::layer()
{
    return layerWithUUID(PXMakeShortUUID());
}

PXLayer::Ptr PXLayer::layerWithUUID(std::string uuid)
{
    // The constructor has already drawn a UUID, which the next line replaces. The layer has no
    // painting yet, so the setTransform call posts with a null sender.
    auto layer = std::make_shared<PXLayer>();
    layer->m_uuid = std::move(uuid);
    layer->setTransform(gfx::AffineTransform::identity());
    return layer;
}

// The textures' handles delete them in the context they were made in.
PXLayer::~PXLayer() = default;

// The copy gets a UUID of its own. The fields are stored directly rather than through the setters,
// so nothing is registered for undo and nothing is posted. Pixels are not carried over.
PXLayer::Ptr PXLayer::copy() const
{
    auto layer = PXLayer::layer();
    layer->m_layerOpacity = m_layerOpacity;
    layer->m_locked = m_locked;
    layer->m_alphaLocked = m_alphaLocked;
    layer->m_visible = m_visible;
    return layer;
}

std::string PXLayer::description() const
{
    char text[64];
    // Only the pointer goes through the fixed buffer. The UUID can be any length, since decoding
    // may replace it, so it is appended as a string.
    std::snprintf(text, sizeof text, "<PXLayer: %p>", static_cast<const void*>(this));
    return std::string(text) + " " + m_uuid;
}

void PXLayer::setPainting(const std::shared_ptr<PXPainting>& painting)
{
    m_painting = painting;
}

bool PXLayer::editable() const
{
    return !m_locked && m_visible;
}

// A layer without a painting counts as suppressed. post() relies on this: once past the check it
// uses the owner without testing it for null.
bool PXLayer::isSuppressingNotifications() const
{
    auto owner = painting();
    return !owner || owner->isSuppressingNotifications();
}

void PXLayer::post(const char* name, bool withRect, std::optional<gfx::Rect> rect) const
{
    if (isSuppressingNotifications())
        return;
    auto owner = painting();
    base::Dictionary info;
    // shared_from_this() requires the layer to be held by a shared_ptr, which the factory methods
    // ensure. A layer on the stack would throw here.
    info.set("layer", PXBoxed(PXValue(std::const_pointer_cast<PXLayer>(shared_from_this()))));
    // When a rectangle is wanted but none is given, the whole painting is reported as changed.
    if (withRect)
        info.set("rect", PXBoxed(PXValue(rect.value_or(owner->bounds()))));
    PXPostNotification(name, owner.get(), std::move(info));
}

// Properties with undo ----------------------------------------------------------------

namespace {

// The action receives the layer as an argument and should not capture it. Without a painting or an
// undo manager nothing is registered, and the caller's change still goes ahead.
template<typename Action>
void registerUndo(PXLayer& layer, Action action)
{
    auto painting = layer.painting();
    if (!painting || !painting->undoManager())
        return;
    painting->undoManager()->registerUndo(layer.shared_from_this(), std::function<void(PXLayer&)>(std::move(action)));
}

}

void PXLayer::setVisible(bool visible)
{
    // The old value is taken before the store, and undo runs through this same setter, so undoing
    // registers the redo. Equal values are not filtered out: setting true on a visible layer still
    // adds an undo step and posts. updateWithPXDecoder compares first for that reason.
    bool old = m_visible;
    registerUndo(*this, [old](PXLayer& layer) { layer.setVisible(old); });
    m_visible = visible;
    post(PXLayerVisibilityChanged, true);
}

void PXLayer::setLocked(bool locked)
{
    bool old = m_locked;
    registerUndo(*this, [old](PXLayer& layer) { layer.setLocked(old); });
    m_locked = locked;
    post(PXLayerLockedStatusChanged, false);
}

void PXLayer::setAlphaLocked(bool alphaLocked)
{
    bool old = m_alphaLocked;
    registerUndo(*this, [old](PXLayer& layer) { layer.setAlphaLocked(old); });
    m_alphaLocked = alphaLocked;
    post(PXLayerAlphaLockedStatusChanged, false);
}

void PXLayer::setBlendMode(PXBlendMode mode)
{
    // An unchanged mode returns before the undo registration, so it leaves no empty undo step and
    // causes no redraw notice.
    if (mode == m_blendMode)
        return;
    PXBlendMode old = m_blendMode;
    registerUndo(*this, [old](PXLayer& layer) { layer.setBlendMode(old); });
    m_blendMode = mode;
    post(PXLayerBlendModeChanged, true);
}

void PXLayer::setOpacity(float opacity)
{
    if (opacity == m_layerOpacity)
        return;
    float old = m_layerOpacity;
    // Undone through setOpacity itself, so the undo registers its redo (a
    // plain store would leave nothing to redo) and the panels hear of it.
    registerUndo(*this, [old](PXLayer& layer) { layer.setOpacity(old); });
    // Values outside the range are held to its ends, so 1.5 is stored as 1 and -0.2 as 0. The
    // value kept for undo is the one stored earlier, which has been through the same clamp.
    m_layerOpacity = std::clamp(opacity, 0.0f, 1.0f);
    post(PXLayerOpacityChanged, true);
}

// Registers no undo and posts directly instead of through post(), so the notice goes out even
// while the painting suppresses notifications or the layer has no painting.
void PXLayer::setTransform(const gfx::AffineTransform& transform)
{
    m_transform = transform;
    auto owner = painting();
    PXPostNotification(PXLayerTransformChangedNotification, owner.get());
}

void PXLayer::toggleVisibility()
{
    setVisible(!m_visible);
}

void PXLayer::toggleLocked()
{
    setLocked(!m_locked);
}

void PXLayer::toggleAlphaLocked()
{
    setAlphaLocked(!m_alphaLocked);
}

// Pixels in and out -------------------------------------------------------------------

GLuint PXLayer::textureName()
{
    // The texture is made on first use. Until then the pixels wait in m_packedImageData,
    // m_loadedImageData or m_fragment. Without a painting or a current GL context the result is 0,
    // and the waiting data is kept for a later call.
    if (m_texture)
        return m_texture.name();
    auto owner = painting();
    if (!owner || !owner->makeContextCurrent())
        return 0;
    // Four bytes per pixel, so a 100 by 50 painting expects exactly 20000 bytes. Loaded data of
    // another size is not handed to GL, which would otherwise read past its end or shift the rows.
    size_t expected = static_cast<size_t>(owner->width()) * static_cast<size_t>(owner->height()) * 4;
    unpackLoadedImageData();
    const void* pixels = m_loadedImageData && m_loadedImageData->size() == expected ? m_loadedImageData->data() : nullptr;
    m_texture = owner->generateTexture(pixels);
    // From here the texture is the holder of the pixels, so the CPU copy is released.
    m_loadedImageData.reset();
    if (m_fragment) {
        // The fragment is moved out of the member so that it is applied only once. m_texture is
        // already set at this point, so a textureName() call made while the fragment is applied
        // returns at once instead of starting over.
        auto fragment = std::move(m_fragment);
        fragment->applyInLayer(*this);
        invalidateThumbnail();
        post(PXLayerContentsChangedNotification, true, fragment->bounds());
    }
    return m_texture.name();
}

std::optional<PXBytes> PXLayer::imageData()
{
    auto owner = painting();
    if (!owner)
        return std::nullopt;
    return imageDataInRect(owner->bounds());
}

std::optional<PXBytes> PXLayer::imageDataInRect(const gfx::Rect& rect)
{
    auto owner = painting();
    if (!owner || !owner->makeContextCurrent())
        return std::nullopt;
    // The requested rectangle is drawn into a renderbuffer of just its size and read back from
    // there. The layer's own transform, opacity and blend mode play no part, so the result is the
    // stored content and not its appearance on the canvas.
    int x = static_cast<int>(rect.origin.x);
    int y = static_cast<int>(rect.origin.y);
    int w = static_cast<int>(rect.size.width);
    int h = static_cast<int>(rect.size.height);
    // An empty rectangle is a successful read of no bytes, while nullopt means that the pixels
    // could not be read. Callers such as freeze() depend on the difference.
    if (w <= 0 || h <= 0)
        return PXBytes {};
    // Fetched before the framebuffer is set up, because it may have to create the texture and
    // apply a waiting fragment, which is GL work of its own.
    GLuint texture = textureName();
    auto framebuffer = gl::Framebuffer::create();
    auto renderbuffer = gl::Renderbuffer::create(GL_RGBA8_OES, { w, h });
    framebuffer.attachRenderbuffer(renderbuffer);
    if (!framebuffer.isComplete()) {
        base::log("-[PXLayer imageDataInRect]: Incomplete Framebuffer!");
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return std::nullopt;
    }
    // The viewport keeps the painting's full size although the renderbuffer may be smaller. That
    // keeps the scale at one to one, and whatever falls outside the renderbuffer is dropped.
    glViewport(0, 0, static_cast<GLsizei>(owner->width()), static_cast<GLsizei>(owner->height()));
    ProgramUse program(owner->getShader("nonPremultipliedBlit"));
    if (!program) {
        // Blank pixels would pass for the layer's: callers (freeze, undo) would keep them.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return std::nullopt;
    }
    PXBytes pixels(static_cast<size_t>(w) * h * 4);
    {
        // Shifts the rectangle's corner to the origin. For a rectangle at (64, 32) sized 100 by
        // 50, the pixel at (64, 32) lands at (0, 0), and the read below takes 100 * 50 * 4 = 20000
        // bytes.
        auto translation = PXMatrixFromTransform(gfx::AffineTransform::translation(-x, -y));
        program.matrix("modelViewProjectionMatrix", PXMultiplyMatrices(owner->projection(), translation));
        program.integer("texture", 0);
        program.number("opacity", 1);
        bindTexture(GL_TEXTURE0, texture);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        // Over the transparent clear this blend yields the shader's output unchanged, since the
        // destination contributes zero.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        owner->quadVAO().draw();
        // Rows are w * 4 bytes, always a multiple of 4, so this alignment adds no padding and the
        // buffer size computed above is exact.
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return pixels;
}

// Replaces the whole content in place. The data must be exactly width * height * 4 bytes, or the
// call returns false and changes nothing. No undo is registered, so a caller that wants one must
// do so beforehand.
bool PXLayer::setImageData(const PXBytes& data)
{
    auto owner = painting();
    if (!owner || !owner->makeContextCurrent())
        return false;
    int w = static_cast<int>(owner->width());
    int h = static_cast<int>(owner->height());
    if (data.size() != static_cast<size_t>(w) * h * 4)
        return false;
    glBindTexture(GL_TEXTURE_2D, textureName());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, data.data());
    invalidateThumbnail();
    post(PXLayerContentsChangedNotification, true, owner->bounds());
    return true;
}

// The pointer refers to m_loadedImageData or m_bytesCache, both owned by the layer. It lasts until
// that buffer is replaced or released, for instance by another bytes() call or by textureName()
// uploading the loaded data.
const uint8_t* PXLayer::bytes()
{
    unpackLoadedImageData();
    if (m_loadedImageData)
        return m_loadedImageData->data();
    m_bytesCache = imageData().value_or(PXBytes {});
    return m_bytesCache.empty() ? nullptr : m_bytesCache.data();
}

// Call bytes() first: when no loaded data is waiting, this reports the size of the cache that
// bytes() last filled and does not read the texture itself.
size_t PXLayer::bytesLength()
{
    unpackLoadedImageData();
    if (m_loadedImageData)
        return m_loadedImageData->size();
    return m_bytesCache.size();
}

size_t PXLayer::maximumImageDataSize() const
{
    // Without a painting the bound is the largest allowed square. With one it is the exact pixel
    // size, for example 100 * 50 * 4 = 20000 bytes, and unpackLoadedImageData() passes it on as
    // the limit for inflating.
    gfx::Size size { PXPainting::kMaximumSide, PXPainting::kMaximumSide };
    if (auto owner = painting())
        size = owner->dimensions();
    return static_cast<size_t>(size.width) * static_cast<size_t>(size.height) * 4;
}

// Inflating is put off until someone needs the bytes, so each method that looks at
// m_loadedImageData calls this first. The packed form is dropped after one attempt, and later
// calls return at once.
void PXLayer::unpackLoadedImageData()
{
    if (!m_packedImageData)
        return;
    m_loadedImageData = decompress(*m_packedImageData, maximumImageDataSize());
    m_packedImageData.reset();
}

// Drops the texture without saving its pixels. Once textureName() has uploaded the loaded data,
// the texture is the main copy, so freeze() stores the pixels in a fragment before calling this.
void PXLayer::freeGLResources()
{
    m_texture = {};
}

void PXLayer::freeze()
{
    auto owner = painting();
    if (!owner)
        return;
    // Reading a layer that is already frozen rebuilds its texture and applies the old fragment
    // first, so freezing twice keeps the content.
    auto pixels = imageData();
    if (!pixels)
        return; // without its pixels kept, the layer keeps its texture
    m_fragment = PXPaintingFragment::paintingFragmentWithData(std::move(pixels), owner->bounds());
    freeGLResources();
}

// Affects magnification only, and leaves the layer's texture bound to unit 0.
void PXLayer::enableLinearInterpolation(bool linear)
{
    bindTexture(GL_TEXTURE0, textureName());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
}

// Thumbnail -------------------------------------------------------------------------

float PXLayer::maxThumbnailDimension() const
{
    return PXDeviceIsPhone() ? 200 : 360;
}

float PXLayer::thumbnailImageHeight() const
{
    float maximum = maxThumbnailDimension();
    auto owner = painting();
    // Only a painting wider than tall gets less than the maximum height. At 2000 by 1000 on a
    // phone the result is floor(0.5 * 200) = 100, the same height that thumbnail() computes in
    // points.
    if (owner && owner->width() > owner->height())
        return std::floor(owner->height() / owner->width() * maximum);
    return maximum;
}

gfx::Image PXLayer::thumbnail()
{
    if (m_thumbnail)
        return m_thumbnail;
    auto owner = painting();
    if (!owner || !owner->makeContextCurrent() || owner->width() <= 0 || owner->height() <= 0)
        return {};
    double W = owner->width(), H = owner->height(), m = maxThumbnailDimension();
    // The longer side gets the maximum and the other follows the aspect ratio. A 1000 by 2000
    // painting on a phone gives 100 by 200 points, or 200 by 400 pixels at a screen scale of 2.
    gfx::Size points = W / H > 1 ? gfx::Size { m, std::floor(m * H / W) } : gfx::Size { std::floor(m * W / H), m };
    double scale = ui::Screen::main().scale();
    int pw = static_cast<int>(points.width * scale);
    int ph = static_cast<int>(points.height * scale);
    // A very narrow painting can round down to zero pixels on one side, which cannot back a
    // renderbuffer.
    if (pw <= 0 || ph <= 0)
        return {};
    GLuint texture = textureName();
    auto framebuffer = gl::Framebuffer::create();
    auto renderbuffer = gl::Renderbuffer::create(GL_RGBA8_OES, { pw, ph });
    framebuffer.attachRenderbuffer(renderbuffer);
    if (!framebuffer.isComplete()) {
        base::log("-[PXLayer thumbnail]: Incomplete Framebuffer!");
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return {};
    }
    // The viewport is at least as large as both painting and thumbnail, and the scaling below
    // brings the quad down to thumbnail size. With W = 2000 and pw = 400, vw is 2000 and the
    // factor 0.2, giving 400 pixels. With W = 100 and pw = 400, vw is 400 and the factor 1, giving
    // 400 again.
    int vw = static_cast<int>(std::max(W, static_cast<double>(pw)));
    int vh = static_cast<int>(std::max(H, static_cast<double>(ph)));
    glViewport(0, 0, vw, vh);
    PXBytes pixels(static_cast<size_t>(pw) * ph * 4);
    ProgramUse program(owner->getShader("blit"));
    if (program) {
        auto scaling = PXMatrixFromTransform(gfx::AffineTransform::scale(static_cast<double>(pw) / vw, static_cast<double>(ph) / vh));
        program.matrix("modelViewProjectionMatrix", PXMultiplyMatrices(owner->projection(), scaling));
        program.integer("texture", 0);
        program.number("opacity", 1);
        bindTexture(GL_TEXTURE0, texture);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        owner->quadVAO().draw();
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, pw, ph, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gfx::BitmapContext bitmap(pixels.data(), pw, ph, static_cast<size_t>(pw) * 4, gfx::BitmapFormat::RGBA8PremultipliedLast);
    m_thumbnail = bitmap.makeImage().withScale(scale);
    return m_thumbnail;
}

void PXLayer::invalidateThumbnail()
{
    // With nothing cached there is nothing to invalidate, so a run of strokes produces one notice
    // until somebody asks for the thumbnail again.
    if (!m_thumbnail)
        return;
    m_thumbnail = {};
    // The pending callback holds the layer weakly, so it neither keeps a removed layer alive nor
    // runs on a destroyed one.
    std::weak_ptr<PXLayer> weak = weak_from_this();
    base::RunLoop::main().performCoalesced(this, "notifyThumbnailChanged", 0, [weak] {
        if (auto layer = weak.lock())
            layer->notifyThumbnailChanged();
    });
}

void PXLayer::notifyThumbnailChanged()
{
    post(PXLayerThumbnailChangedNotification, false);
}

// Drawing ------------------------------------------------------------------------------

void PXLayer::configureBlendMode() const
{
    PXConfigureBlendMode(m_blendMode);
}

void PXLayer::drawQuad(PXPainting& owner)
{
    owner.quadVAO().draw();
}

// Draws the layer's texture with opacity and blend mode only. The transform and the colour
// adjustments that blit() takes into account are left out.
void PXLayer::basicBlit(const PXMatrix& matrix)
{
    auto owner = painting();
    if (!owner)
        return;
    ProgramUse program(owner->getShader("blit"));
    if (!program)
        return;
    program.matrix("modelViewProjectionMatrix", matrix);
    program.integer("texture", 0);
    program.number("opacity", m_layerOpacity);
    bindTexture(GL_TEXTURE0, textureName());
    configureBlendMode();
    drawQuad(*owner);
}

void PXLayer::blit(const PXMatrix& matrix)
{
    // A transformed layer takes the other overload, which moves the quad's corners and draws with
    // the plain blit shader.
    if (!m_transform.isIdentity()) {
        blit(matrix, m_transform);
        return;
    }
    auto owner = painting();
    if (!owner)
        return;
    // Colour balance takes precedence when both adjustments are set. The uniform and texture
    // choices below follow the same order and must stay in step with it.
    const char* name = m_colorBalance ? "colorBalanceBlit" : m_hueSaturation ? "blitFromHueChromaLuma" : "blit";
    ProgramUse program(owner->getShader(name));
    if (!program)
        return;
    program.matrix("modelViewProjectionMatrix", matrix);
    program.integer("texture", 0);
    program.number("opacity", m_layerOpacity);
    if (m_colorBalance) {
        program.number("redShift", m_colorBalance->redShift());
        program.number("greenShift", m_colorBalance->greenShift());
        program.number("blueShift", m_colorBalance->blueShift());
        program.integer("premultiply", 1);
    } else if (m_hueSaturation) {
        program.number("hueShift", m_hueSaturation->hueShift());
        program.number("saturationShift", m_hueSaturation->saturationShift());
        program.number("brightnessShift", m_hueSaturation->brightnessShift());
        program.integer("premultiply", 1);
    }
    GLuint texture = textureName();
    // The hue and saturation shader samples the separate m_hueChromaLuma texture, and only when no
    // colour balance is set. The other two shaders sample the layer's own texture.
    bindTexture(GL_TEXTURE0, !m_colorBalance && m_hueSaturation ? m_hueChromaLuma.name() : texture);
    configureBlendMode();
    drawQuad(*owner);
}

void PXLayer::blit(const PXMatrix& matrix, const gfx::AffineTransform& transform)
{
    auto owner = painting();
    if (!owner)
        return;
    ProgramUse program(owner->getShader("blit"));
    if (!program)
        return;
    program.matrix("modelViewProjectionMatrix", matrix);
    program.integer("texture", 0);
    program.number("opacity", m_layerOpacity);
    bindTexture(GL_TEXTURE0, textureName());
    configureBlendMode();
    if (m_clipWhenTransformed) {
        // Mark the painting's own rectangle in the stencil (no colour), then
        // draw only where it is marked.
        glEnable(GL_STENCIL_TEST);
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
        // GL_NEVER rejects every fragment, so no colour is written, and the failing operation
        // GL_INCR raises the cleared 0 to 1 inside the painting's rectangle. The render target
        // needs a stencil buffer for this to work.
        glStencilFunc(GL_NEVER, 0, 0);
        glStencilOp(GL_INCR, GL_INCR, GL_INCR);
        PXDrawTransformedQuad(gfx::AffineTransform::identity(), owner->bounds());
        // Only pixels marked 1 pass now, and GL_KEEP stops the layer's quad from altering the
        // marks while it is drawn.
        glStencilFunc(GL_EQUAL, 1, 1);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    }
    PXDrawTransformedQuad(transform, owner->bounds());
    if (m_clipWhenTransformed)
        glDisable(GL_STENCIL_TEST);
}

void PXLayer::blitWithMask(const PXMatrix& matrix, GLuint mask, const PXColor& color)
{
    auto owner = painting();
    if (!owner)
        return;
    ProgramUse program(owner->getShader("blitWithMask"));
    if (!program)
        return;
    program.matrix("modelViewProjectionMatrix", matrix);
    program.integer("texture", 0);
    program.number("opacity", m_layerOpacity);
    program.color("color", color);
    program.integer("mask", 1);
    program.integer("lockAlpha", m_alphaLocked ? 1 : 0);
    // The name is fetched before either unit is bound, because creating the texture on first use
    // would disturb the bindings.
    GLuint texture = textureName();
    bindTexture(GL_TEXTURE1, mask);
    bindTexture(GL_TEXTURE0, texture);
    configureBlendMode();
    drawQuad(*owner);
}

void PXLayer::blitWithEraseMask(const PXMatrix& matrix, GLuint mask)
{
    auto owner = painting();
    if (!owner)
        return;
    ProgramUse program(owner->getShader("blitWithEraseMask"));
    if (!program)
        return;
    program.matrix("modelViewProjectionMatrix", matrix);
    program.integer("texture", 0);
    program.number("opacity", m_layerOpacity);
    program.integer("mask", 1);
    // As in blitWithMask, the layer's texture must exist before the mask is bound. The order of
    // the two binds leaves unit 0 active.
    GLuint texture = textureName();
    bindTexture(GL_TEXTURE1, mask);
    bindTexture(GL_TEXTURE0, texture);
    configureBlendMode();
    drawQuad(*owner);
}

// Changing pixels ---------------------------------------------------------------------

void PXLayer::modifyWithBlock(const ModifyBlock& block, bool newTexture, bool undoBits, std::optional<gfx::Rect> bounds)
{
    // Runs the block with the layer's texture, or a fresh one, attached to the painting's reusable
    // framebuffer and the viewport covering the painting. The bounds argument only describes the
    // change in the notification and does not limit where the block may draw.
    auto owner = painting();
    if (!owner || !owner->makeContextCurrent())
        return;
    // Makes the next deep encode write real pixels instead of the null marker.
    m_isSaved = PXMustBeSaved;
    // Must come before the framebuffer is bound: it has to capture the old pixels, and its
    // read-back leaves framebuffer 0 bound.
    if (undoBits)
        registerUndoInRect(owner->bounds());
    GLuint current = textureName();
    gl::Texture fresh;
    // With a fresh target the block can sample the layer's present texture while it draws. Without
    // one, the block renders into the texture it would sample and needs a copy, as commitStroke
    // makes.
    if (newTexture)
        fresh = owner->generateTexture(nullptr);
    GLuint target = newTexture ? fresh.name() : current;
    glBindFramebuffer(GL_FRAMEBUFFER, owner->reusableFramebuffer());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
    bool ran = target != 0 && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ran) {
        glViewport(0, 0, static_cast<GLsizei>(owner->width()), static_cast<GLsizei>(owner->height()));
        block();
    }
    // The texture is detached so that the shared framebuffer does not keep referring to it when it
    // is next used or after the texture is deleted.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    invalidateThumbnail();
    post(PXLayerContentsChangedNotification, true, bounds.value_or(owner->bounds()));
    // A fresh texture replaces the old one only if the block ran. With an incomplete framebuffer
    // it is discarded and the layer keeps its pixels.
    if (newTexture && ran)
        m_texture = std::move(fresh);
}

void PXLayer::registerUndoInRect(const gfx::Rect& rect)
{
    auto owner = painting();
    if (!owner)
        return;
    // Clipping to the painting means that a rectangle of 100 by 100 at (-20, 0) stores only the 80
    // by 100 part inside. If nothing is left, no undo step is made.
    gfx::Rect clipped = integralRect(rect).intersection(owner->bounds());
    if (clipped.isEmpty() || !std::isfinite(clipped.origin.x))
        return;
    auto fragment = PXPaintingFragment::paintingFragmentWithData(imageDataInRect(clipped), clipped);
    registerUndo(*this, [fragment](PXLayer& layer) { layer.drawFragment(fragment); });
}

// Reads from whatever framebuffer is bound, so it belongs inside a modifyWithBlock block that
// draws into the existing texture, before the first draw. The rectangle must be in whole pixels
// and inside the painting, because it is not clipped here.
void PXLayer::registerUndoOfBoundRect(const gfx::Rect& rect)
{
    auto width = static_cast<GLsizei>(rect.size.width);
    auto height = static_cast<GLsizei>(rect.size.height);
    PXBytes pixels(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(static_cast<GLint>(rect.origin.x), static_cast<GLint>(rect.origin.y), width, height, GL_RGBA,
        GL_UNSIGNED_BYTE, pixels.data());
    auto fragment = PXPaintingFragment::paintingFragmentWithData(std::move(pixels), rect);
    registerUndo(*this, [fragment](PXLayer& layer) { layer.drawFragment(fragment); });
}

void PXLayer::drawFragment(const PXPaintingFragment::Ptr& fragment)
{
    auto owner = painting();
    if (!fragment || !owner || !owner->makeContextCurrent())
        return;
    // The inverse has to be taken before the fragment is applied, while the pixels it will restore
    // are still there. Registering it through this same method makes undo and redo alternate.
    auto inverse = fragment->inverseFragment(*this);
    registerUndo(*this, [inverse](PXLayer& layer) { layer.drawFragment(inverse); });
    fragment->applyInLayer(*this);
    invalidateThumbnail();
    post(PXLayerContentsChangedNotification, true, fragment->bounds());
}

void PXLayer::commitStroke(const gfx::Rect& rect, const PXColor& color, bool erase, bool undoable)
{
    // The whole rectangle serves as the single piece, so every tile in it is composited.
    commitStroke(rect, { rect }, color, erase, undoable);
}

void PXLayer::commitStroke(const gfx::Rect& rect, const std::vector<gfx::Rect>& pieces, const PXColor& color,
    bool erase, bool undoable)
{
    auto owner = painting();
    if (!owner || !owner->makeContextCurrent())
        return;
    // Only the stroke's tiles change: each is copied aside and the stroke
    // composited over the copy straight into the layer, inside a scissor.
    // Sampling a texture while rendering into it is undefined, and a fresh
    // painting-sized texture per stroke costs more than the stroke itself.
    // A long stroke's bounds are mostly untouched, so its tiles are far
    // fewer pixels than its bounds.
    gfx::Rect dirty = rect.integral().intersection(owner->bounds());
    if (dirty.isEmpty() || !std::isfinite(dirty.origin.x))
        return;
    auto tiles = tileRunsUnder(dirty, pieces);
    // Silences the contents notice that modifyWithBlock posts. Each begin needs its matching end
    // below, and no return lies between the two: the one inside the block leaves only the block.
    owner->beginSuppressingNotifications();
    GLuint paint = owner->activePaintTexture();
    GLuint snapshot = owner->strokeSnapshotTexture();
    modifyWithBlock([&] {
        ProgramUse program(owner->getShader(erase ? "compositeWithEraseMask" : "compositeWithMask"));
        if (!program)
            return;
        // The undo step keeps the rectangle as it was, read straight from the
        // layer's framebuffer: the same bytes a separate read-back would
        // give, and the whole changed rectangle (every pixel the scissor lets
        // the stroke touch), at the cost of one read.
        if (undoable)
            registerUndoOfBoundRect(dirty);
        // The copies below go from the bound framebuffer, which holds the layer, into the texture
        // on the active unit. Source and destination offsets are equal, so the snapshot can be
        // sampled at the layer's own coordinates.
        bindTexture(GL_TEXTURE0, snapshot);
        for (const auto& tile : tiles) {
            glCopyTexSubImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(tile.origin.x), static_cast<GLint>(tile.origin.y),
                static_cast<GLint>(tile.origin.x), static_cast<GLint>(tile.origin.y),
                static_cast<GLsizei>(tile.size.width), static_cast<GLsizei>(tile.size.height));
        }
        // Acts on the snapshot, since unit 0 is still active here. It must stay ahead of the next
        // bind, which switches to unit 1.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        bindTexture(GL_TEXTURE1, paint);
        program.integer("texture", 0);
        program.integer("mask", 1);
        program.matrix("modelViewProjectionMatrix", owner->projection());
        program.integer("lockAlpha", m_alphaLocked ? 1 : 0);
        if (!erase)
            program.color("color", color);
        // The shader has already combined stroke and snapshot, so its output replaces the pixel.
        // An ordinary blend would count the old content twice.
        glBlendFunc(GL_ONE, GL_ZERO);
        glEnable(GL_SCISSOR_TEST);
        // The full quad is drawn for each tile and the scissor lets only that tile through. The
        // tiles are disjoint, so no pixel is composited twice.
        for (const auto& tile : tiles) {
            glScissor(static_cast<GLint>(tile.origin.x), static_cast<GLint>(tile.origin.y),
                static_cast<GLsizei>(tile.size.width), static_cast<GLsizei>(tile.size.height));
            drawQuad(*owner);
        }
        // Left enabled, the scissor would clip later drawing to the last tile.
        glDisable(GL_SCISSOR_TEST);
        // Binding the paint texture left unit 1 active, so unit 0 is restored for code that binds
        // without choosing a unit.
        glActiveTexture(GL_TEXTURE0);
    }, false, false, rect);
    owner->endSuppressingNotifications();
}

// Coding ------------------------------------------------------------------------------

void PXLayer::encodeWithPXCoder(PXCoder& coder, bool deep) const
{
    coder.encodeBoolean(m_visible, "visible");
    coder.encodeBoolean(m_locked, "locked");
    coder.encodeBoolean(m_alphaLocked, "alphaLocked");
    coder.encodeInteger(m_blendMode, "blendMode");
    coder.encodeString(m_uuid, "uuid");
    // Full opacity is left out of the stored form. updateWithPXDecoder reads a missing value as 1,
    // so the two must change together.
    if (m_layerOpacity != 1)
        coder.encodeFloat(m_layerOpacity, "opacity");
    if (!deep)
        return;
    // Writing the pixels reads them back from GL and marks the save under way.
    auto& self = const_cast<PXLayer&>(*this);
    // The earlier state is kept before it is overwritten, because it decides whether pixels are
    // needed and is handed to the provider along with the UUID.
    int32_t saved = m_isSaved;
    self.m_isSaved = PXBeingSaved;
    PXProvidedData source = PXProvidedData::nullMarker();
    // An unchanged layer sends the null marker and avoids the GL read-back. Otherwise waiting
    // loaded bytes are preferred, the texture is read if there are none, and none() says that no
    // pixels could be had.
    if (saved != PXStoredUnchanged) {
        self.unpackLoadedImageData();
        if (self.m_loadedImageData)
            source = PXProvidedData::of(*self.m_loadedImageData);
        else if (auto pixels = self.imageData())
            source = PXProvidedData::of(std::move(*pixels));
        else
            source = PXProvidedData::none();
    }
    auto provider = PXTypedData::data(std::move(source), std::string(PXLayerImageMediaType), true, m_uuid, saved);
    coder.encodeDataProvider(provider, "layerImage");
}

void PXLayer::updateWithPXDecoder(PXDecoder& decoder, bool deep)
{
    // The current value is the fallback, so a missing key changes nothing. The setters run only on
    // a real difference, which avoids needless undo steps and notifications.
    bool visible = decoder.decodeBooleanForKey("visible", m_visible);
    if (visible != m_visible)
        setVisible(visible);
    bool locked = decoder.decodeBooleanForKey("locked", m_locked);
    if (locked != m_locked)
        setLocked(locked);
    bool alphaLocked = decoder.decodeBooleanForKey("alphaLocked", m_alphaLocked);
    if (alphaLocked != m_alphaLocked)
        setAlphaLocked(alphaLocked);
    PXBlendMode mode = PXSanitizeBlendMode(decoder.decodeIntegerForKey("blendMode", m_blendMode));
    if (mode != m_blendMode)
        setBlendMode(mode);
    if (auto uuid = decoder.decodeStringForKey("uuid"))
        m_uuid = *uuid;
    // Unlike the other settings, a missing opacity means 1 and not the current value, because the
    // encoder omits it at 1.
    auto opacity = decoder.decodeObjectForKey("opacity").floatReading();
    setOpacity(opacity ? static_cast<float>(*opacity) : 1.0f);
    if (!deep)
        return;
    PXValue stored = decoder.decodeDataProviderForKey("layerImage");
    // The job may outlive this call, so it holds the layer by a strong pointer and the stored
    // value by copy.
    decoder.dispatch([self = shared_from_this(), stored] {
        std::optional<PXBytes> bytes;
        if (auto provider = stored.provider()) {
            auto provided = provider->data();
            if (provided.hasBytes())
                bytes = std::move(provided.bytes);
        } else if (auto data = stored.data()) {
            bytes = *data;
        }
        // A layer holds at most its painting's pixels, so a stream that would
        // inflate past them is bad input: it stays packed until the painting
        // that bounds it is known (it is decoded after its layers).
        self->m_packedImageData.reset();
        // These two bytes open a gzip stream. The length check comes first so that shorter data is
        // never indexed past its end.
        if (bytes && bytes->size() >= 2 && (*bytes)[0] == 0x1f && (*bytes)[1] == 0x8b) {
            self->m_packedImageData = std::move(bytes);
            // Cleared so that the assignment below leaves m_loadedImageData empty. Only one of the
            // two members then holds this image, and unpackLoadedImageData() fills the other when
            // needed.
            bytes.reset();
        }
        self->m_loadedImageData = std::move(bytes);
        // The pixels match what is stored, so a deep encode sends the null marker until
        // modifyWithBlock marks the layer as changed.
        self->m_isSaved = PXStoredUnchanged;
    });
}

}
