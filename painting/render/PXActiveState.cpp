// What the user paints with now: colour, swatches, tools, brushes and presets, kept in user defaults.
#include "painting/render/PXActiveState.h"

#include "painting/render/PXEraserTool.h"
#include "painting/render/PXFreehandTool.h"

#include "painting/model/PXEngineFunctions.h"
#include "painting/model/PXJSONCoder.h"
#include "painting/model/PXNotifications.h"
#include "painting/model/PXPainting.h"
#include "platform/base/Bundle.h"
#include "platform/base/RunLoop.h"
#include "platform/base/UserDefaults.h"

#include <algorithm>

namespace px {

namespace {

constexpr const char* kSwatchKey = "PXSwatchKey";
constexpr const char* kPaintColorKey = "PXPaintColorKey";
constexpr const char* kBrushesKey = "brushes";
constexpr const char* kBrushKey = "brush";
constexpr const char* kEraserKey = "eraser";
constexpr const char* kBrushResourceFolder = "brushes";

struct SwatchSpec {
    float hue;
    float saturation;
    float brightness;
};

// Hues are written in degrees and divided by 360, so 180 becomes 0.5. start() puts these at swatch
// indexes 0 to 11.
constexpr SwatchSpec kDefaultSwatches[12] = {
    { 180 / 360.0f, 0.21f, 0.56f }, { 138 / 360.0f, 0.36f, 0.71f }, { 101 / 360.0f, 0.38f, 0.49f },
    { 215 / 360.0f, 0.34f, 0.87f }, { 207 / 360.0f, 0.90f, 0.64f }, { 229 / 360.0f, 0.59f, 0.45f },
    { 331 / 360.0f, 0.28f, 0.51f }, { 44 / 360.0f, 0.77f, 0.85f }, { 15 / 360.0f, 0.39f, 0.98f },
    { 84 / 360.0f, 0.15f, 0.90f }, { 59 / 360.0f, 0.27f, 0.99f }, { 51 / 360.0f, 0.08f, 0.96f },
};
// start() puts these after the coloured swatches, at indexes 12 to 16.
constexpr float kDefaultGreys[5] = { 0, 0.25f, 0.5f, 0.75f, 1 };

std::shared_ptr<PXActiveState>& sharedStorage()
{
    static std::shared_ptr<PXActiveState> instance;
    return instance;
}

base::UserDefaults& defaults()
{
    return base::UserDefaults::standard();
}

// Copies the stored bytes out; nullopt means that the key holds no data, which lets callers fall
// back to defaults or bundled files.
std::optional<PXBytes> storedData(const char* key)
{
    auto data = defaults().dataForKey(key);
    if (!data)
        return std::nullopt;
    return PXBytes(data->begin(), data->end());
}

}

PXActiveState& PXActiveState::sharedInstance()
{
    auto& instance = sharedStorage();
    if (!instance) {
        // Stored before it starts: starting posts the tool notifications, and
        // an observer that asks for the shared state then must get this one
        // rather than make another.
        instance.reset(new PXActiveState());
        instance->start();
    }
    return *instance;
}

// Releases only the storage's own pointer. A reference taken from sharedInstance() earlier must
// not be used afterwards unless something else still owns that state.
void PXActiveState::resetSharedInstance()
{
    sharedStorage().reset();
}

// start() cannot move into the constructor: it reaches weak_from_this(), which yields an empty
// pointer until a shared_ptr owns the object, and the posted brush setup would then do nothing.
std::shared_ptr<PXActiveState> PXActiveState::create()
{
    std::shared_ptr<PXActiveState> state(new PXActiveState());
    state->start();
    return state;
}

// The notification centre would otherwise keep the handlers registered for the last selected
// brush.
PXActiveState::~PXActiveState()
{
    stopObservingActiveBrush();
}

void PXActiveState::start()
{
    std::optional<PXValue> swatches;
    if (auto data = storedData(kSwatchKey)) {
        // Data that does not decode leaves swatches empty, so the default swatches below are used
        // as if nothing had been stored.
        try {
            swatches = PXJSONCoder().decodeJSON(*data);
        } catch (const PXCodingException&) {
        }
    }
    if (swatches && swatches->dictionary()) {
        for (auto& [key, value] : *swatches->dictionary()) {
            // Entries that are not colours are skipped, leaving their slots empty.
            if (auto color = value.objectAs<PXColor>())
                m_swatches[key] = color;
        }
    } else {
        for (size_t i = 0; i < 12; ++i) {
            auto& spec = kDefaultSwatches[i];
            // Each setSwatch() call also saves the whole map, so the defaults are already stored
            // when these loops end.
            setSwatch(PXColor::colorWithHue(spec.hue, spec.saturation, spec.brightness, 1), i);
        }
        for (size_t i = 0; i < 5; ++i)
            setSwatch(PXColor::colorWithWhite(kDefaultGreys[i], 1), 12 + i);
    }

    // Reads back the component dictionary that setPaintColor() writes, one number per key.
    if (auto stored = defaults().dictionaryForKey(kPaintColorKey)) {
        PXDictionary components;
        for (auto& entry : *stored)
            components[entry.key] = PXValue(entry.value.doubleValue());
        m_paintColor = PXColor::colorWithDictionary(components);
    } else {
        m_paintColor = defaultPaintColor();
    }

    m_deviceID = PXDeviceID();

    // Posted rather than called, so the brush list is filled later from the main run loop.
    // configureBrushes() asks eraseMode(), which depends on the tool activated on the next line.
    scheduleConfigureBrushes();
    setActiveTool(tools().front());
    m_brushMap.clear();
}

void PXActiveState::scheduleConfigureBrushes()
{
    // The weak pointer keeps the posted task from prolonging the state's life: if the state is
    // gone by then, the task does nothing.
    base::RunLoop::main().post([weak = weak_from_this()] {
        if (auto state = weak.lock())
            state->configureBrushes();
    });
}

// Has the same hue, saturation and brightness as the second entry of kDefaultSwatches, but is
// written out separately, so changing one does not change the other.
PXColor::Ptr PXActiveState::defaultPaintColor() const
{
    return PXColor::colorWithHue(138 / 360.0f, 0.36f, 0.71f, 1);
}

// A null colour is ignored and the current one stays. Otherwise the components are stored before
// the notification goes out, so observers see both the member and the user defaults up to date.
void PXActiveState::setPaintColor(PXColor::Ptr color)
{
    if (!color)
        return;
    m_paintColor = std::move(color);
    base::Dictionary stored;
    for (auto& [key, value] : m_paintColor->dictionary())
        stored.set(key, base::Value(value.floatReading().value_or(0)));
    defaults().setObject(base::Value(std::move(stored)), kPaintColorKey);
    PXPostNotification(PXActivePaintColorDidChange, nullptr);
}

// Swatches are keyed by the index as decimal text because the map is saved as a JSON dictionary.
// An empty slot gives null.
PXColor::Ptr PXActiveState::swatchAtIndex(size_t index) const
{
    auto found = m_swatches.find(std::to_string(index));
    return found == m_swatches.end() ? nullptr : found->second;
}

// A null colour empties the slot. Either way the whole map is written to the user defaults at
// once.
void PXActiveState::setSwatch(PXColor::Ptr color, size_t index)
{
    if (color)
        m_swatches[std::to_string(index)] = std::move(color);
    else
        m_swatches.erase(std::to_string(index));
    saveSwatches();
}

void PXActiveState::saveSwatches()
{
    PXDictionary dictionary;
    for (auto& [key, color] : m_swatches)
        dictionary[key] = PXValue(color);
    PXJSONCoder coder;
    coder.encodeDictionary(&dictionary, std::nullopt);
    PXBytes json = coder.jsonData();
    defaults().setObject(base::Value(base::Data(json.begin(), json.end())), kSwatchKey);
}

const std::vector<std::shared_ptr<PXTool>>& PXActiveState::tools()
{
    // The freehand tool first, then the eraser, made on first use.
    if (m_tools.empty())
        m_tools = { PXFreehandTool::tool(), PXEraserTool::tool() };
    return m_tools;
}

// The old tool is told first, while activeTool() still returns it; the new one is stored before
// activated() runs, so code called from there sees it as active. Only a weak pointer is kept, so a
// tool from outside tools() needs another owner.
void PXActiveState::setActiveTool(const std::shared_ptr<PXTool>& tool)
{
    auto current = m_activeTool.lock();
    // Choosing the active tool again triggers no callbacks and no notifications.
    if (current == tool)
        return;
    if (current)
        current->deactivated();
    m_activeTool = tool;
    if (tool)
        tool->activated();
    PXPostNotification(PXActiveToolDidChange, nullptr);
    // The tool decides whether the paint or the eraser brush is in use, so a change of tool can
    // change the active brush too.
    PXPostNotification(PXActiveBrushDidChange, nullptr);
}

void PXActiveState::resetActiveTool()
{
    setActiveTool(tools()[0]);
}

void PXActiveState::setEraserTool()
{
    setActiveTool(tools()[1]);
}

// With no active tool, or one that has since been destroyed, this is false and the paint brush
// applies.
bool PXActiveState::eraseMode() const
{
    auto tool = m_activeTool.lock();
    return tool && tool->isEraser();
}

// Not a plain getter: when the current mode has no brush, it takes over the other mode's brush,
// keeps it and notifies. Both members then share one brush, a case deleteActiveBrush() handles.
// The result is null when neither is set.
std::shared_ptr<PXBrush> PXActiveState::brush()
{
    auto& active = eraseMode() ? m_eraseBrush : m_paintBrush;
    auto& other = eraseMode() ? m_paintBrush : m_eraseBrush;
    if (!active && other) {
        // Assigned before posting, so an observer that calls brush() finds it set and does not
        // post again.
        active = other;
        PXPostNotification(PXActiveBrushDidChange, nullptr);
    }
    return active;
}

std::shared_ptr<PXBrush> PXActiveState::brushAtIndex(size_t index) const
{
    return index < m_brushes.size() ? m_brushes[index] : nullptr;
}

// Compares pointers, not contents: a copy with equal settings is not found and gives PXNotFound.
size_t PXActiveState::indexOfBrush(const std::shared_ptr<PXBrush>& brush) const
{
    auto found = std::find(m_brushes.begin(), m_brushes.end(), brush);
    return found == m_brushes.end() ? PXNotFound : static_cast<size_t>(found - m_brushes.begin());
}

size_t PXActiveState::indexOfActiveBrush()
{
    return indexOfBrush(brush());
}

// The map also holds temporary brushes that are not in the list. An unknown uuid falls back to the
// first brush in the list, or null if the list is empty.
std::shared_ptr<PXBrush> PXActiveState::brushWithID(const std::string& uuid) const
{
    auto found = m_brushMap.find(uuid);
    if (found != m_brushMap.end())
        return found->second;
    return brushAtIndex(0);
}

// Watches one brush at a time: the former observers are removed first, then a generator change or
// replacement in the new brush is passed on as PXActiveBrushDidChange. A null brush just ends the
// watching.
void PXActiveState::observeActiveBrush(const std::shared_ptr<PXBrush>& brush)
{
    stopObservingActiveBrush();
    if (!brush)
        return;
    auto& center = base::NotificationCenter::defaultCenter();
    auto handler = [](const base::Notification&) { PXPostNotification(PXActiveBrushDidChange, nullptr); };
    m_brushObservers.push_back(center.addObserver(PXBrushGeneratorChanged, brush.get(), handler));
    m_brushObservers.push_back(center.addObserver(PXBrushGeneratorReplaced, brush.get(), handler));
}

void PXActiveState::stopObservingActiveBrush()
{
    for (auto id : m_brushObservers)
        base::NotificationCenter::defaultCenter().removeObserver(id);
    m_brushObservers.clear();
}

// An index outside the list changes nothing. Otherwise only the current mode's brush is replaced,
// and the other mode keeps its own.
void PXActiveState::selectBrushAtIndex(size_t index)
{
    auto brush = brushAtIndex(index);
    if (!brush)
        return;
    (eraseMode() ? m_eraseBrush : m_paintBrush) = brush;
    observeActiveBrush(brush);
    PXPostNotification(PXActiveBrushDidChange, nullptr);
}

// Needs at least two brushes, so the list never becomes empty here and size() - 1 below cannot
// wrap around.
void PXActiveState::deleteActiveBrush()
{
    if (!canDeleteBrush())
        return;
    // Taken before the erase, since the brush can no longer be found afterwards.
    size_t index = indexOfActiveBrush();
    auto active = brush();
    std::erase(m_brushes, active);
    // When both modes share the deleted brush, the other mode's pointer is cleared, so that
    // brush() later gives that mode the newly selected brush instead of the deleted one.
    if (m_paintBrush == m_eraseBrush)
        (eraseMode() ? m_paintBrush : m_eraseBrush).reset();
    PXPostNotification(PXBrushDeletedNotification, nullptr, { { "index", base::Value(static_cast<int64_t>(index)) } });
    // Selects the brush that moved into the gap, or the new last one: deleting index 2 of three
    // brushes selects min(2, 1) = 1.
    selectBrushAtIndex(std::min(index, m_brushes.size() - 1));
}

void PXActiveState::addBrush(std::shared_ptr<PXBrush> brush)
{
    if (!brush)
        return;
    // The new brush takes the active brush's place and pushes it one to the right. If the active
    // brush is not in the list, min() limits PXNotFound to the end.
    size_t index = std::min(indexOfActiveBrush(), m_brushes.size());
    m_brushes.insert(m_brushes.begin() + static_cast<std::ptrdiff_t>(index), brush);
    PXPostNotification(PXBrushAddedNotification, nullptr,
        { { "brush", PXBoxed(PXValue(brush)) }, { "index", base::Value(static_cast<int64_t>(index)) } });
    selectBrushAtIndex(index);
}

// Enters the brush in the map only: brushWithID() finds it, but it is not in the list and
// saveBrushes() does not write it.
void PXActiveState::addTemporaryBrush(std::shared_ptr<PXBrush> brush)
{
    if (brush)
        m_brushMap[brush->uuid()] = std::move(brush);
}

void PXActiveState::addBrushesOf(const PXPainting& painting)
{
    if (const auto& brushes = painting.brushes()) {
        // How often a brush was used does not matter here. A value that is not a brush becomes
        // null, which addTemporaryBrush() skips.
        for (const auto& [value, count] : brushes->entries())
            addTemporaryBrush(value.objectAs<PXBrush>());
    }
    for (const auto& brush : painting.undoneBrushes())
        addTemporaryBrush(std::dynamic_pointer_cast<PXBrush>(brush));
}

// The target index counts in the list after removal: in A B C D, moving 0 to 2 gives B C A D. A
// target past the end means the end.
void PXActiveState::moveBrushAtIndex(size_t from, size_t to)
{
    auto brush = brushAtIndex(from);
    if (!brush)
        return;
    std::erase(m_brushes, brush);
    to = std::min(to, m_brushes.size());
    m_brushes.insert(m_brushes.begin() + static_cast<std::ptrdiff_t>(to), brush);
}

// Adds or replaces entries and removes none, so a mapped brush can still be found by its uuid
// after it leaves the list.
void PXActiveState::mapBrushes()
{
    for (auto& brush : m_brushes)
        m_brushMap[brush->uuid()] = brush;
}

// The last resort when no brush data can be decoded: up to twelve random brushes, fewer if
// randomBrush() returns null for some.
void PXActiveState::initializeBrushes()
{
    m_brushes.clear();
    for (int i = 0; i < 12; ++i) {
        if (auto brush = PXBrush::randomBrush(canonicalGenerators()))
            m_brushes.push_back(brush);
    }
}

std::optional<PXBytes> PXActiveState::bundleBrushes(const char* name) const
{
    auto data = base::Bundle::main().dataForResource(name, "json", kBrushResourceFolder);
    if (!data)
        return std::nullopt;
    return PXBytes(data->begin(), data->end());
}

std::optional<std::vector<std::shared_ptr<PXBrush>>> PXActiveState::decodeBrushes(const std::optional<PXBytes>& data) const
{
    if (!data)
        return std::nullopt;
    PXValue decoded;
    try {
        decoded = PXJSONCoder().decodeJSON(*data);
    } catch (const PXCodingException&) {
        return std::nullopt;
    }
    auto array = decoded.array();
    if (!array)
        return std::nullopt;
    std::vector<std::shared_ptr<PXBrush>> brushes;
    for (auto& element : *array) {
        // An element that is not a brush, or has no generator, is dropped without rejecting the
        // rest of the list.
        if (auto brush = element.objectAs<PXBrush>(); brush && brush->generator())
            brushes.push_back(brush);
    }
    // An empty list would leave nothing to paint with.
    if (brushes.empty())
        return std::nullopt;
    return brushes;
}

// Rebuilds the list for the current mode and then restores both selections. The user's stored list
// comes first, then the bundled defaults; a preset replaces either one, with erase mode ahead of
// pen 1 and pen 1 ahead of pen 2.
void PXActiveState::configureBrushes()
{
    std::optional<PXBytes> data = storedData(kBrushesKey);
    if (!data)
        data = bundleBrushes("default_brushes");
    // In the erase and pen modes the list is a preset's (or random brushes
    // when its file is missing): never the user's list, so never saved.
    m_brushesArePreset = eraseMode() || m_pen1Mode || m_pen2Mode;
    if (eraseMode())
        data = bundleBrushes("default_eraserBrush");
    else if (m_pen1Mode)
        data = bundleBrushes("default_pen1brush");
    else if (m_pen2Mode)
        data = bundleBrushes("default_pen2brush");

    if (auto brushes = decodeBrushes(data))
        m_brushes = std::move(*brushes);
    else
        initializeBrushes();
    mapBrushes();

    // Both indexes are checked against the list just loaded: a stored 7 with five brushes becomes
    // 0, as does the -1 that saveBrushes() writes for a brush outside the list.
    auto storedIndex = [&](const char* key) -> size_t {
        int64_t index = defaults().integerForKey(key);
        return index < 0 || static_cast<size_t>(index) >= m_brushes.size() ? 0 : static_cast<size_t>(index);
    };
    m_paintBrush = brushAtIndex(storedIndex(kBrushKey));
    m_eraseBrush = brushAtIndex(storedIndex(kEraserKey));
    // Runs last, because the two assignments above would overwrite the selection. A negative place
    // keeps the stored one.
    if (m_pen3Mode && m_pen3Place >= 0)
        selectBrushAtIndex(static_cast<size_t>(m_pen3Place));
}

void PXActiveState::saveBrushes()
{
    if (m_pen1Mode || m_pen2Mode || m_brushesArePreset)
        return;
    PXArray list(m_brushes.begin(), m_brushes.end());
    PXJSONCoder coder;
    coder.encodeArray(&list, std::nullopt);
    PXBytes json = coder.jsonData();
    defaults().setObject(base::Value(base::Data(json.begin(), json.end())), kBrushesKey);
    // addBrush() and setBrushes() do not touch the map, so brushes added since the last mapping
    // are entered here.
    mapBrushes();
    size_t paint = indexOfBrush(m_paintBrush);
    size_t eraser = indexOfBrush(m_eraseBrush);
    defaults().setInteger(paint == PXNotFound ? -1 : static_cast<int64_t>(paint), kBrushKey);
    defaults().setInteger(eraser == PXNotFound ? -1 : static_cast<int64_t>(eraser), kEraserKey);
    defaults().synchronize();
}

// When the preset cannot be decoded, the list and selection stay as they were, though the caller
// has already switched the pen mode flags.
void PXActiveState::applyPreset(const char* name)
{
    auto brushes = decodeBrushes(bundleBrushes(name));
    if (!brushes)
        return;
    m_brushes = std::move(*brushes);
    m_brushesArePreset = true;
    // Set in either mode: while erasing, both the paint and the eraser brush become the preset's
    // first brush.
    m_paintBrush = m_brushes.front();
    stopObservingActiveBrush();
    (eraseMode() ? m_eraseBrush : m_paintBrush) = m_brushes.front();
    observeActiveBrush(m_brushes.front());
    PXPostNotification(PXActiveBrushDidChange, nullptr);
    selectBrushAtIndex(0);
}

// The three setUpPen methods each turn the other two modes off. While erasing, this one loads the
// eraser's preset instead of the pen's.
void PXActiveState::setUpPen1()
{
    m_pen1Mode = true;
    m_pen2Mode = false;
    m_pen3Mode = false;
    applyPreset(eraseMode() ? "default_eraserBrush" : "default_pen1brush");
}

void PXActiveState::setUpPen2()
{
    m_pen1Mode = false;
    m_pen2Mode = true;
    m_pen3Mode = false;
    applyPreset("default_pen2brush");
}

// Pen 3 uses the user's own list, not a preset, so saving is allowed again. The index is only
// remembered here; the posted configureBrushes() selects it, and until then the paint and eraser
// brushes are still the former ones.
void PXActiveState::setUpPen3(int64_t index)
{
    m_pen1Mode = false;
    m_pen2Mode = false;
    m_pen3Mode = true;
    std::optional<PXBytes> data = storedData(kBrushesKey);
    if (!data)
        data = bundleBrushes("default_brushes");
    if (auto brushes = decodeBrushes(data)) {
        m_brushes = std::move(*brushes);
        m_brushesArePreset = false;
        m_pen3Place = index;
    }
    scheduleConfigureBrushes();
}

// The order matters: canonicalGenerators() builds its list in step with it. Names may repeat, as
// PXOldBrushGenerator does at indexes 2 to 7.
const std::vector<std::string>& PXActiveState::stampClasses()
{
    static const std::vector<std::string> classes = {
        "PXRoundGeneratorHard", "PXRoundGenerator",
        "PXOldBrushGenerator", "PXOldBrushGenerator", "PXOldBrushGenerator",
        "PXOldBrushGenerator", "PXOldBrushGenerator", "PXOldBrushGenerator",
        "PXRoundGenerator", "PXSplatGenerator", "PXSplotchGenerator", "PXZigZagGenerator",
        "PXCirclesGenerator", "PXSpiralGenerator", "PXCrossHatchGenerator", "PXVerticalBristleGenerator",
        "PXMosaicGenerator", "PXSquareBristleGenerator", "PXPolygonGenerator", "PXStarGenerator", "PXRectGenerator",
    };
    return classes;
}

// Built once, with one randomized generator per name, so an index from stampClasses() is valid
// here too. Each name there must be one generatorOfKind() can build, because the result is used
// directly.
const std::vector<std::shared_ptr<PXStampGenerator>>& PXActiveState::canonicalGenerators()
{
    if (m_canonicalGenerators.empty()) {
        for (auto& name : stampClasses()) {
            auto generator = PXStampGenerator::generatorOfKind(name);
            generator->randomize();
            m_canonicalGenerators.push_back(generator);
        }
    }
    return m_canonicalGenerators;
}

// Remembers a generator's settings as the sample for its kind, through copy() rather than by
// sharing the caller's object. For a repeated kind only the first slot changes: PXRoundGenerator
// updates index 1, not 8.
void PXActiveState::setCanonicalGenerator(const std::shared_ptr<PXStampGenerator>& generator)
{
    if (!generator)
        return;
    // Fills the list if need be, so the index found below has an element to refer to.
    auto& generators = canonicalGenerators();
    size_t index = indexForGeneratorClass(generator->kindName());
    if (index == PXNotFound)
        return;
    if (!(*generators[index] == *generator))
        m_canonicalGenerators[index] = generator->copy();
}

size_t PXActiveState::indexForGeneratorClass(std::string_view kindName) const
{
    auto& classes = stampClasses();
    auto found = std::find(classes.begin(), classes.end(), kindName);
    return found == classes.end() ? PXNotFound : static_cast<size_t>(found - classes.begin());
}

}
