#pragma once

#include "painting/model/PXBlendMode.h"
#include "painting/model/PXCoding.h"
#include "painting/model/PXColorBalance.h"
#include "painting/model/PXGLMatrix.h"
#include "painting/model/PXHueSaturation.h"
#include "painting/model/PXPaintingFragment.h"
#include "platform/gfx/AffineTransform.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Rect.h"
#include "platform/gl/Texture.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace px {

class PXColor;
class PXPainting;

inline constexpr const char* PXLayerVisibilityChanged = "PXLayerVisibilityChanged";
inline constexpr const char* PXLayerLockedStatusChanged = "PXLayerLockedStatusChanged";
inline constexpr const char* PXLayerAlphaLockedStatusChanged = "PXLayerAlphaLockedStatusChanged";
inline constexpr const char* PXLayerBlendModeChanged = "PXLayerBlendModeChanged";
inline constexpr const char* PXLayerOpacityChanged = "PXLayerOpacityChanged";
inline constexpr const char* PXLayerTransformChangedNotification = "PXLayerTransformChangedNotification";
inline constexpr const char* PXLayerContentsChangedNotification = "PXLayerContentsChangedNotification";
inline constexpr const char* PXLayerThumbnailChangedNotification = "PXLayerThumbnailChangedNotification";
inline constexpr const char* PXHueSaturationChanged = "PXHueSaturationChanged";
inline constexpr const char* PXColorBalanceChanged = "PXColorBalanceChanged";

inline constexpr const char* PXLayerImageMediaType = "image/x-pennix-layer";

// One raster layer of a painting: a painting-sized GL texture of straight
// RGBA pixels (rows from y = 0 upwards, GL order) with visibility, locks,
// opacity, blend mode, an identifier, a display transform and, while they
// are previewed, colour adjustments. Lives on the main thread and works in
// its painting's GL context. Notifications carry the painting as object
// and the layer (and mostly a rect) in their user info.
class PXLayer final : public PXCoding, public std::enable_shared_from_this<PXLayer> {
public:
    using Ptr = std::shared_ptr<PXLayer>;
    // Draws into the bound target; set up by the caller of modifyWithBlock.
    using ModifyBlock = std::function<void()>;

    // A new layer with a new 22-character identifier.
    static Ptr layer();
    static Ptr layerWithUUID(std::string uuid);
    // Opacity and flags of this layer, a new identifier, no pixels.
    Ptr copy() const;
    std::string description() const;

    // Only for the coding registry and make_shared; use layer().
    PXLayer();
    ~PXLayer() override;
    PXLayer(const PXLayer&) = delete;
    PXLayer& operator=(const PXLayer&) = delete;

    std::shared_ptr<PXPainting> painting() const { return m_painting.lock(); }
    void setPainting(const std::shared_ptr<PXPainting>&);

    const std::string& uuid() const { return m_uuid; }
    bool visible() const { return m_visible; }
    bool locked() const { return m_locked; }
    bool alphaLocked() const { return m_alphaLocked; }
    float layerOpacity() const { return m_layerOpacity; }
    PXBlendMode blendMode() const { return m_blendMode; }
    const PXHueSaturation::Ptr& hueSaturation() const { return m_hueSaturation; }
    const PXColorBalance::Ptr& colorBalance() const { return m_colorBalance; }
    const gfx::AffineTransform& transform() const { return m_transform; }
    bool clipWhenTransformed() const { return m_clipWhenTransformed; }
    int32_t isSaved() const { return m_isSaved; }
    GLuint hueChromaLuma() const { return m_hueChromaLuma.name(); }
    // Without undo or notification.
    void setLayerOpacity(float opacity) { m_layerOpacity = opacity; }
    void setIsSaved(int32_t state) { m_isSaved = state; }
    void setClipWhenTransformed(bool clip) { m_clipWhenTransformed = clip; }

    // Not locked, and visible.
    bool editable() const;
    bool isSuppressingNotifications() const;

    // With undo on the painting's undo manager and a notification.
    void setVisible(bool);
    void setLocked(bool);
    void setAlphaLocked(bool);
    void setBlendMode(PXBlendMode);
    // Clamped to 0…1; nothing happens when the unclamped value equals the
    // current one.
    void setOpacity(float);
    void setTransform(const gfx::AffineTransform&);
    void toggleVisibility();
    void toggleLocked();
    void toggleAlphaLocked();

    // Pixels in and out ------------------------------------------------------
    // Made on first use (from decoded pixels, or thawed from the freeze).
    GLuint textureName();
    std::optional<PXBytes> imageData();
    // w × h × 4 bytes of straight RGBA, lowest row first; none when the
    // framebuffer cannot be made or the read-back program is missing.
    std::optional<PXBytes> imageDataInRect(const gfx::Rect&);
    // A whole painting's worth of pixels; false (and nothing changed) for
    // data of any other length.
    bool setImageData(const PXBytes&);
    // The raw pixels: the decoded ones while held, else a fresh read that
    // stays valid until the next call. Null when there are none.
    const uint8_t* bytes();
    // The number of bytes bytes() points at (0 when it is null).
    size_t bytesLength();
    // The most pixel bytes a layer may hold: its painting's w × h × 4, or the
    // largest painting's while it has none.
    size_t maximumImageDataSize() const;
    void freeGLResources();
    // Keeps the pixels in a fragment and frees the texture (a removed layer).
    void freeze();
    bool isFrozen() const { return m_fragment != nullptr; }
    void enableLinearInterpolation(bool);

    // Thumbnail ---------------------------------------------------------------
    float maxThumbnailDimension() const;
    float thumbnailImageHeight() const;
    // Cached; null when it cannot be made.
    gfx::Image thumbnail();
    void invalidateThumbnail();
    void notifyThumbnailChanged();

    // Drawing onto the bound target -----------------------------------------
    void basicBlit(const PXMatrix&);
    void blit(const PXMatrix&);
    void blit(const PXMatrix&, const gfx::AffineTransform&);
    void blitWithMask(const PXMatrix&, GLuint mask, const PXColor&);
    void blitWithEraseMask(const PXMatrix&, GLuint mask);
    void configureBlendMode() const;

    // Changing pixels --------------------------------------------------------
    // The one path by which pixels change: binds the painting's framebuffer
    // with the layer's texture (or, with newTexture, a fresh one that then
    // replaces it), runs the block, marks the pixels changed and posts the
    // contents notification with `bounds` (the painting's when none).
    void modifyWithBlock(const ModifyBlock&, bool newTexture, bool undoBits, std::optional<gfx::Rect> bounds = std::nullopt);
    void registerUndoInRect(const gfx::Rect&);
    // The same, read from the framebuffer bound to the layer's texture (the
    // rectangle integral and inside the painting).
    void registerUndoOfBoundRect(const gfx::Rect&);
    void drawFragment(const PXPaintingFragment::Ptr&);
    // Paints (or erases) the stroke held in the painting's paint texture
    // into the layer.
    void commitStroke(const gfx::Rect&, const PXColor&, bool erase, bool undoable);
    // The same, with the rectangles the stroke's pieces touched (their union
    // is the bounds): only the painting's 32-pixel tiles under them are
    // composited, as outside them the stroke left no coverage.
    void commitStroke(const gfx::Rect& bounds, const std::vector<gfx::Rect>& pieces, const PXColor&, bool erase,
        bool undoable);

    // Adjustments and whole-layer operations ---------------------------------
    void setHueSaturation(PXHueSaturation::Ptr);
    void setColorBalance(PXColorBalance::Ptr);
    void tossColorAdjustments();
    void commitColorAdjustments();
    void clear();
    void fill(const PXColor&);
    void desaturate();
    void invert();
    void flipHorizontally();
    void flipVertically();
    void transform(const gfx::AffineTransform&, bool undoBits);
    void applyShader(const std::string& programName, bool undoBits);
    // Merges the layer above into this one, in its blend mode and opacity.
    void merge(const Ptr& layerAbove);
    void duplicateLayer(const Ptr& source, bool copyThumbnail);
    // Draws a picture (its size in points) through the transform.
    void renderImage(const gfx::Image&, const gfx::AffineTransform&);

    // Coding ------------------------------------------------------------------
    std::string codingTypeName() const override { return "PXLayer"; }
    void updateWithPXDecoder(PXDecoder&, bool deep) override;
    void encodeWithPXCoder(PXCoder&, bool deep) const override;

private:
    // Inflates decoded pixels kept packed, bounded by maximumImageDataSize();
    // a stream that would grow past it leaves the layer without decoded pixels.
    void unpackLoadedImageData();
    void post(const char* name, bool withRect, std::optional<gfx::Rect> rect = std::nullopt) const;
    gl::Texture makeTextureForPainting(PXPainting&);
    void drawQuad(PXPainting&);

    bool m_visible { true };
    bool m_locked { false };
    bool m_alphaLocked { false };
    float m_layerOpacity { 1 };
    gfx::Image m_thumbnail;
    std::optional<PXBytes> m_loadedImageData;
    // Decoded gzip pixels, inflated on first use: only then is the painting,
    // and with it the most the pixels may grow to, known.
    std::optional<PXBytes> m_packedImageData;
    PXPaintingFragment::Ptr m_fragment;
    bool m_clipWhenTransformed { false };
    gl::Texture m_hueChromaLuma;
    gl::Texture m_texture;
    PXBlendMode m_blendMode { kPXBlendModeNormal };
    int32_t m_isSaved { 0 };
    std::weak_ptr<PXPainting> m_painting;
    PXHueSaturation::Ptr m_hueSaturation;
    PXColorBalance::Ptr m_colorBalance;
    std::string m_uuid;
    gfx::AffineTransform m_transform;
    PXBytes m_bytesCache;
    bool m_thumbnailNotificationPending { false };
};

}
