#pragma once

#include "painting/model/PXColor.h"
#include "painting/model/PXEngineFunctions.h"
#include "painting/render/PXBrush.h"
#include "painting/render/PXTool.h"
#include "platform/base/NotificationCenter.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace px {

class PXPainting;

inline constexpr const char* PXActiveToolDidChange = "PXActiveToolDidChange";
inline constexpr const char* PXActiveBrushDidChange = "PXActiveBrushDidChange";
inline constexpr const char* PXActivePaintColorDidChange = "PXActivePaintColorDidChange";
inline constexpr const char* PXBrushAddedNotification = "PXBrushAddedNotification";
inline constexpr const char* PXBrushDeletedNotification = "PXBrushDeletedNotification";

// What the user paints with right now: the paint colour and swatches, the
// tools, the brush list with the paint and eraser brushes, the pen presets
// and one sample generator of every stamp kind. Persists in user defaults.
class PXActiveState : public std::enable_shared_from_this<PXActiveState> {
public:
    static PXActiveState& sharedInstance();
    // Drops the shared instance; the next sharedInstance() starts afresh from
    // the user defaults (tests use it to stand for a restart).
    static void resetSharedInstance();

    static std::shared_ptr<PXActiveState> create();
    ~PXActiveState();

    PXColor::Ptr paintColor() const { return m_paintColor; }
    PXColor::Ptr defaultPaintColor() const;
    void setPaintColor(PXColor::Ptr);
    PXColor::Ptr swatchAtIndex(size_t) const;
    void setSwatch(PXColor::Ptr, size_t index);
    void saveSwatches();

    const std::vector<std::shared_ptr<PXTool>>& tools();
    std::shared_ptr<PXTool> activeTool() const { return m_activeTool.lock(); }
    void setActiveTool(const std::shared_ptr<PXTool>&);
    void resetActiveTool();
    void setEraserTool();
    bool eraseMode() const;

    std::shared_ptr<PXBrush> brush();
    std::shared_ptr<PXBrush> paintBrush() const { return m_paintBrush; }
    std::shared_ptr<PXBrush> eraseBrush() const { return m_eraseBrush; }
    const std::vector<std::shared_ptr<PXBrush>>& brushes() const { return m_brushes; }
    void setBrushes(std::vector<std::shared_ptr<PXBrush>> brushes)
    {
        m_brushes = std::move(brushes);
        m_brushesArePreset = false;
    }
    size_t brushesCount() const { return m_brushes.size(); }
    std::shared_ptr<PXBrush> brushAtIndex(size_t) const;
    size_t indexOfBrush(const std::shared_ptr<PXBrush>&) const;
    size_t indexOfActiveBrush();
    std::shared_ptr<PXBrush> brushWithID(const std::string& uuid) const;
    void selectBrushAtIndex(size_t);
    bool canDeleteBrush() const { return m_brushes.size() > 1; }
    void deleteActiveBrush();
    void addBrush(std::shared_ptr<PXBrush>);
    void addTemporaryBrush(std::shared_ptr<PXBrush>);
    // Every brush the painting's strokes used, undone strokes included, as
    // temporary brushes: its recorded stroke paths then read back with them.
    void addBrushesOf(const PXPainting&);
    void moveBrushAtIndex(size_t from, size_t to);
    void mapBrushes();
    void initializeBrushes();
    void configureBrushes();
    // Writes the list unless it is a preset's (below) or a pen mode is on.
    void saveBrushes();
    // True while the list is a preset's set (the eraser's or a pen's) instead
    // of the user's own: it is never saved over the user's list, whichever
    // mode is switched off meanwhile. configureBrushes outside the erase and
    // pen modes brings the user's list back.
    bool brushesArePreset() const { return m_brushesArePreset; }

    void setUpPen1();
    void setUpPen2();
    void setUpPen3(int64_t index);
    bool pen1Mode() const { return m_pen1Mode; }
    bool pen2Mode() const { return m_pen2Mode; }
    bool pen3Mode() const { return m_pen3Mode; }
    void setPen1Mode(bool mode) { m_pen1Mode = mode; }
    void setPen2Mode(bool mode) { m_pen2Mode = mode; }
    void setPen3Mode(bool mode) { m_pen3Mode = mode; }

    static const std::vector<std::string>& stampClasses();
    const std::vector<std::shared_ptr<PXStampGenerator>>& canonicalGenerators();
    void setCanonicalGenerator(const std::shared_ptr<PXStampGenerator>&);
    size_t indexForGeneratorClass(std::string_view kindName) const;

    const std::string& deviceID() const { return m_deviceID; }

private:
    PXActiveState() = default;
    void start();
    void scheduleConfigureBrushes();
    void observeActiveBrush(const std::shared_ptr<PXBrush>&);
    void stopObservingActiveBrush();
    void applyPreset(const char* name);
    std::optional<PXBytes> bundleBrushes(const char* name) const;
    // The brushes in JSON data, or nullopt when it does not read as a list of brushes.
    std::optional<std::vector<std::shared_ptr<PXBrush>>> decodeBrushes(const std::optional<PXBytes>&) const;

    std::map<std::string, PXColor::Ptr> m_swatches;
    std::vector<std::shared_ptr<PXStampGenerator>> m_canonicalGenerators;
    int64_t m_pen3Place { 0 };
    std::map<std::string, std::shared_ptr<PXBrush>> m_brushMap;
    std::shared_ptr<PXBrush> m_paintBrush;
    std::shared_ptr<PXBrush> m_eraseBrush;
    bool m_pen1Mode { false };
    bool m_pen2Mode { false };
    bool m_pen3Mode { false };
    bool m_brushesArePreset { false };
    std::weak_ptr<PXTool> m_activeTool;
    std::string m_deviceID;
    PXColor::Ptr m_paintColor;
    std::vector<std::shared_ptr<PXTool>> m_tools;
    std::vector<std::shared_ptr<PXBrush>> m_brushes;
    std::vector<base::NotificationCenter::ObserverId> m_brushObservers;
};

}
