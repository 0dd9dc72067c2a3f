#pragma once

#include "painting/model/PXCoding.h"
#include "painting/model/PXEngineFunctions.h"
#include "painting/model/PXGLMatrix.h"
#include "painting/model/PXLayer.h"
#include "painting/model/PXQuad.h"
#include "painting/model/PXStrokeBrush.h"
#include "painting/model/PXStrokePath.h"
#include "painting/model/PXTexture.h"
#include "painting/model/PXValue.h"
#include "platform/base/Forward.h"
#include "platform/base/Value.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Rect.h"
#include "platform/gfx/Size.h"
#include "platform/gl/Forward.h"
#include "platform/gl/Framebuffer.h"
#include "platform/gl/Texture.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace px {

class PXColor;
class PXDataProvider;
class PXShader;

inline constexpr const char* PXActiveLayerChangedNotification = "PXActiveLayerChangedNotification";
inline constexpr const char* PXLayerAddedNotification = "PXLayerAddedNotification";
inline constexpr const char* PXLayerDeletedNotification = "PXLayerDeletedNotification";
inline constexpr const char* PXLayersReorderedNotification = "PXLayersReorderedNotification";
inline constexpr const char* PXStrokeAddedNotification = "PXStrokeAddedNotification";

inline constexpr const char* PXSelectionStateActiveLayer = "PXSelectionStateActiveLayer";

// The painting engine's document model: a size in pixels, a stack of raster
// layers (index 0 at the bottom) with one active layer, the undo manager
// every edit registers with, the brushes and colours that strokes used, and
// its OpenGL ES side: its own context, the engine's programs, the textures,
// quad and framebuffer its layers share, stroke painting, compositing and
// export. Painting y grows upwards. Main thread only.
class PXPainting final : public PXCoding, public std::enable_shared_from_this<PXPainting> {
public:
    using Ptr = std::shared_ptr<PXPainting>;

    // Which layer was active before and after one undo group.
    struct SelectionEntry {
        std::optional<std::string> undo;
        std::optional<std::string> redo;
    };

    // A new, empty painting (no layers) with an undo manager and a new id.
    static Ptr initWithSize(gfx::Size);
    // Same dimensions, copies of the layers (no pixels, see PXLayer::copy),
    // the active index; no undo manager, sets, id or GL objects.
    Ptr copy() const;

    // Only for the coding registry and make_shared; use initWithSize().
    PXPainting();
    ~PXPainting() override;
    PXPainting(const PXPainting&) = delete;
    PXPainting& operator=(const PXPainting&) = delete;

    // Size ---------------------------------------------------------------------
    void setDimensions(gfx::Size);
    // The largest side a painting may have: a decoded painting beyond it, or
    // of a size that is not a finite non-negative number, is refused.
    static constexpr double kMaximumSide = 8192;
    static bool isAcceptableSize(gfx::Size size)
    {
        return size.width >= 0 && size.height >= 0 && size.width <= kMaximumSide && size.height <= kMaximumSide;
    }
    gfx::Size dimensions() const { return m_dimensions; }
    float width() const { return static_cast<float>(m_dimensions.width); }
    float height() const { return static_cast<float>(m_dimensions.height); }
    gfx::Rect bounds() const { return { 0, 0, m_dimensions.width, m_dimensions.height }; }
    gfx::Point center() const { return { m_dimensions.width / 2, m_dimensions.height / 2 }; }
    float aspectRatio() const { return width() / height(); }
    // The orthographic projection over 0…width, 0…height, −1…1.
    const PXMatrix& projection() const { return m_projection; }

    // Plain accessors ----------------------------------------------------------
    const std::string& uuid() const { return m_uuid; }
    void setUuid(std::string uuid) { m_uuid = std::move(uuid); }
    uint64_t strokeCount() const { return m_strokeCount; }
    void setStrokeCount(uint64_t count) { m_strokeCount = count; }
    int32_t changeCount() const { return m_changeCount; }
    void setChangeCount(int32_t count) { m_changeCount = count; }
    // One count per recorded stroke that used the brush (or colour).
    const std::shared_ptr<PXCountedSet>& brushes() const { return m_brushes; }
    void setBrushes(std::shared_ptr<PXCountedSet> brushes) { m_brushes = std::move(brushes); }
    const std::vector<std::shared_ptr<PXStrokeBrush>>& undoneBrushes() const { return m_undoneBrushes; }
    void setUndoneBrushes(std::vector<std::shared_ptr<PXStrokeBrush>> brushes) { m_undoneBrushes = std::move(brushes); }
    const std::shared_ptr<PXCountedSet>& colors() const { return m_colors; }
    void setColors(std::shared_ptr<PXCountedSet> colors) { m_colors = std::move(colors); }
    // Placed images by image hash.
    std::map<std::string, std::shared_ptr<PXDataProvider>>& imageData() { return m_imageData; }
    void setImageData(std::map<std::string, std::shared_ptr<PXDataProvider>> data) { m_imageData = std::move(data); }
    const std::shared_ptr<base::UndoManager>& undoManager() const { return m_undoManager; }
    void setUndoManager(std::shared_ptr<base::UndoManager>);
    std::vector<SelectionEntry>& undoSelectionStack() { return m_undoSelectionStack; }
    std::vector<SelectionEntry>& redoSelectionStack() { return m_redoSelectionStack; }

    // Notification suppression (a nesting count) ------------------------------
    void beginSuppressingNotifications();
    void endSuppressingNotifications();
    bool isSuppressingNotifications() const { return m_suppressNotifications > 0; }

    // Layers ---------------------------------------------------------------------
    const std::vector<PXLayer::Ptr>& layers() const { return m_layers; }
    PXLayer::Ptr activeLayer() const { return m_activeLayer.lock(); }
    // PXNotFound when there is no active layer.
    size_t indexOfActiveLayer() const;
    size_t indexOfLayer(const PXLayer&) const;
    void setActiveLayer(const PXLayer::Ptr&);
    void activateLayerAtIndex(size_t index);
    PXLayer::Ptr layerWithUUID(std::string_view uuid) const;
    void insertLayer(const PXLayer::Ptr&, size_t index);
    void removeLayer(const PXLayer::Ptr&);
    void addLayer(const PXLayer::Ptr&);
    void moveLayer(const PXLayer::Ptr&, size_t index);
    bool canAddLayer() const;
    bool canDeleteLayer() const;
    bool canMergeDown() const;
    void mergeDown();
    // These two record their changes (add, duplicate) so they replay; they
    // are defined beside the recorded changes.
    void deleteActiveLayer();
    void duplicateActiveLayer();

    // Active-layer memory across undo and redo -------------------------------
    void registerForUndoNotifications();
    void undoGroupOpened();
    void undoGroupClosed();
    void didUndo();
    void didRedo();
    std::string selectionState() const;
    void clearSelectionStack();

    // Stroke bookkeeping (defined beside the stroke path) ---------------------
    void recordStroke(const std::shared_ptr<PXStrokePath>&);
    void forgetStroke(const std::shared_ptr<PXStrokePath>&);

    // GL context and programs -------------------------------------------------
    // Made on first use, with blending on and dithering, stencil and depth
    // tests off; the programs are loaded with it. Null when EGL fails.
    const std::shared_ptr<gl::Context>& context();
    // Makes the context current (making it when needed); false when it
    // cannot be made current.
    bool makeContextCurrent();
    void loadShaders();
    // Makes the context current; null for a program that is not loaded.
    PXShader* getShader(const std::string& name);
    const std::map<std::string, std::shared_ptr<PXShader>>& shaders() const { return m_shaders; }
    // Drops a program, as when it failed to build (tests of that path).
    void forgetShader(const std::string& name) { m_shaders.erase(name); }
    // Painting-sized RGBA texture (linear minification, nearest
    // magnification, clamped), filled with the pixels or zero bytes; left
    // bound. Deep colour makes it half float.
    gl::Texture generateTexture(const void* pixels, bool deepColor = false);
    static bool supportsDeepColor();
    GLuint activePaintTexture();
    void preloadPaintTexture() { activePaintTexture(); }
    // A painting-sized texture a layer copies the stroke's rectangle into
    // before compositing the stroke over itself in place (a texture cannot be
    // sampled while it is rendered into). Contents are only meaningful inside
    // the rectangle just copied.
    GLuint strokeSnapshotTexture();
    // The quad over the whole painting, built on first use.
    const PXQuadBuffers& quadVAO();
    GLuint quadVBO() { return quadVAO().buffer.name(); }
    // The framebuffer shared by stroke painting, layer operations and
    // current-state export. The caller has made the context current.
    GLuint reusableFramebuffer();

    // Brush -----------------------------------------------------------------
    // The coverage texture of the brush's stamp, remade when another brush
    // object is asked for.
    PXTexture::Ptr brushTexture(const std::shared_ptr<PXStrokeBrush>&);
    void configureBrush(const std::shared_ptr<PXStrokeBrush>&);
    void reloadBrush();

    // Strokes and display -----------------------------------------------------
    // Paints the path's stamps into the paint texture (cleared first when
    // asked) and posts the stroke notification; the rect touched.
    gfx::Rect paintStroke(const std::shared_ptr<PXStrokePath>&, PXRandom&, bool clear);
    const std::shared_ptr<PXStrokePath>& activePath() const { return m_activePath; }
    void setActivePath(std::shared_ptr<PXStrokePath> path) { m_activePath = std::move(path); }
    // Draws the layers (or the flattened texture) onto the bound target.
    void blit(const PXMatrix&);
    void setFlattenMode(bool);
    void blitFlattenedTexture(const PXMatrix&);
    bool flattenMode() const { return m_flattenMode; }
    GLuint flattenedTexture() const { return m_flattenedTexture.name(); }
    bool flattenedIsDirty() const { return m_flattenedIsDirty; }
    void setFlattenedIsDirty(bool dirty) { m_flattenedIsDirty = dirty; }

    // Export ----------------------------------------------------------------
    // RGBA pixels of the visible layers scaled to the size over the
    // background; row 0 is painting row 0, so an image made from them by
    // imageForData shows painting row 0 at its top. None when the
    // framebuffer cannot be made.
    std::optional<PXBytes> imageDataWithSize(gfx::Size, const gfx::Color& backgroundColor);
    // At the painting's size, with the stroke in progress.
    std::optional<PXBytes> imageDataForCurrentStateWithBackgroundColor(const gfx::Color&);
    // Premultiplied RGBA pixels, first row on top.
    static gfx::Image imageForData(const PXBytes&, gfx::Size);
    gfx::Image imageWithSize(gfx::Size, const gfx::Color& backgroundColor);
    gfx::Image imageForCurrentStateWithBackgroundColor(const gfx::Color&);
    gfx::Image image();
    std::vector<uint8_t> PNGRepresentation();
    std::vector<uint8_t> JPEGRepresentation();
    gfx::Image imageForCurrentState();
    std::vector<uint8_t> PNGRepresentationForCurrentState();
    std::vector<uint8_t> JPEGRepresentationForCurrentState();
    gfx::Size thumbnailSize() const;
    gfx::Image thumbnailImage();

    // Coding ------------------------------------------------------------------
    std::string codingTypeName() const override { return "PXPainting"; }
    void updateWithPXDecoder(PXDecoder&, bool deep) override;
    void encodeWithPXCoder(PXCoder&, bool deep) const override;

private:
    void handPiecesToRasterizer(const gfx::Rect& piece);
    void post(const char* name, base::Dictionary userInfo = {}) const;
    void drawLayersForDisplay(const PXMatrix&);
    void renderFlattenedTexture();
    void freeGLResources();

    gfx::Size m_dimensions;
    std::vector<PXLayer::Ptr> m_layers;
    std::shared_ptr<base::UndoManager> m_undoManager;
    int64_t m_suppressNotifications { 0 };
    PXMatrix m_projection {};
    int64_t m_undoNesting { 0 };
    std::shared_ptr<PXStrokeBrush> m_lastBrush;
    bool m_flattenMode { false };
    bool m_flattenedIsDirty { false };
    PXQuadBuffers m_quad;
    gl::Texture m_activePaintTexture;
    // What the paint texture holds since it was last cleared: clearing just
    // that keeps a short stroke on a large painting from clearing it all.
    gfx::Rect m_paintTextureDirty;
    // Area of the pieces drawn into the paint texture since the rasterizer
    // last got them (see paintStroke).
    double m_unflushedStrokeArea { 0 };
    gl::Texture m_strokeSnapshotTexture;
    gl::Texture m_flattenedTexture;
    gl::Framebuffer m_reusableFramebuffer;
    int32_t m_changeCount { 0 };
    std::weak_ptr<PXLayer> m_activeLayer;
    std::shared_ptr<gl::Context> m_context;
    PXTexture::Ptr m_brushTexture;
    std::shared_ptr<PXStrokePath> m_activePath;
    std::shared_ptr<PXCountedSet> m_brushes;
    std::vector<std::shared_ptr<PXStrokeBrush>> m_undoneBrushes;
    std::shared_ptr<PXCountedSet> m_colors;
    std::map<std::string, std::shared_ptr<PXDataProvider>> m_imageData;
    uint64_t m_strokeCount { 0 };
    std::string m_uuid;
    std::vector<SelectionEntry> m_undoSelectionStack;
    std::vector<SelectionEntry> m_redoSelectionStack;
    std::map<std::string, std::shared_ptr<PXShader>> m_shaders;
    std::vector<uint64_t> m_undoObservers;
};

}
