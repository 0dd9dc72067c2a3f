// The colour picker's hue-saturation map of tiles; a tap or drag picks the tile under the finger.
#include "editor/paint/CPColorMapView.h"

#include "editor/paint/CPColorCursor.h"
#include "editor/paint/CPColorValues.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/OperationQueue.h"
#include "platform/gfx/Context.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <algorithm>
#include <cmath>

namespace ornivel {
namespace {

// Paints a grid of hue and saturation tiles and converts between a point on it and a colour. The
// images wait in a suspended queue until a layout has happened and the frame, tile size and
// saturation limit are known; then the main queue builds the images, adds the layers and fades the
// view in. A touch goes through update(), which sets the colour, moves the cursor and sends
// value-changed, while a colour set from outside goes to cursorTranslation(), the reverse mapping.
// Painting, picking and cursor placement must keep using the same grid and formula.
struct Grid {
    int columns { 0 };
    int rows { 0 };
};

// Counts whole tiles and drops the remainder: 100 wide with tiles of 16 gives 6 columns and 4
// points left over. A tile size of zero or less gives an empty grid instead of a division by zero.
Grid gridFor(gfx::Size size, double tile)
{
    if (tile <= 0)
        return {};
    return { static_cast<int>(size.width / tile), static_cast<int>(size.height / tile) };
}

}

std::shared_ptr<CPColorMapView> CPColorMapView::colorMapWithFrame(gfx::Rect frame, double saturationUpperLimit)
{
    struct Made : CPColorMapView {
        Made(gfx::Rect f, double limit) : CPColorMapView(f, limit) { }
    };
    auto map = std::make_shared<Made>(frame, saturationUpperLimit);
    map->init();
    return map;
}

CPColorMapView::CPColorMapView(gfx::Rect frame, double saturationUpperLimit)
    : ui::Control(frame)
    , m_saturationUpperLimit(saturationUpperLimit)
{
}

CPColorMapView::~CPColorMapView()
{
    // The queue may still be suspended with its operation waiting, so that is cancelled.
    if (m_initializeQueue)
        m_initializeQueue->cancelAllOperations();
}

void CPColorMapView::init()
{
    // Stays invisible until createLayers() has something to show and fades it in.
    setAlpha(0);
    m_didLayoutSubview = false;
    m_brightness = 0.5;
    setBackgroundColor(gfx::Color::white());

    m_lineLayer = ui::Layer::create();
    m_lineLayer->setBackgroundColor(gfx::Color::grey(0.7, 0));
    m_lineLayer->setFrame({ 0, -1 / ui::Screen::main().scale(), frame().width(), 1 / ui::Screen::main().scale() });
    layer()->addSublayer(m_lineLayer);

    // Centres the 28-point cursor on the first tile: for tiles of 16 the offset is -6, so its
    // middle lies at 8. The cursor is moved from here by a transform.
    double offset = (CPColorCursor::cursorSize().width - m_tileSize.value_or(0)) * -0.5;
    m_colorCursor = CPColorCursor::colorCursorWithPoint({ offset, offset });
    addSubview(m_colorCursor);

    std::weak_ptr<CPColorMapView> weak = std::static_pointer_cast<CPColorMapView>(sharedView());
    auto tap = ui::TapGestureRecognizer::create();
    tap->addTarget(sharedView(), [weak](ui::GestureRecognizer& recognizer) {
        if (auto self = weak.lock())
            self->handleTap(recognizer);
    });
    addGestureRecognizer(tap);
    auto pan = ui::PanGestureRecognizer::create();
    pan->addTarget(sharedView(), [weak](ui::GestureRecognizer& recognizer) {
        if (auto self = weak.lock())
            self->handlePan(recognizer);
    });
    addGestureRecognizer(pan);

    m_initializeQueue = base::OperationQueue::create("CPColorMapView");
    // Suspended before the operation is added, since it could otherwise run before size and tile
    // are known.
    m_initializeQueue->setSuspended(true);
    m_initializeQueue->addOperation([weak] {
        // Only posts to the main queue: images before layers.
        base::DispatchQueue::main().async([weak] {
            if (auto self = weak.lock())
                self->createColorMapLayer();
        });
        base::DispatchQueue::main().async([weak] {
            if (auto self = weak.lock())
                self->createLayers();
        });
    });
}

// Paints full hues in columns, then washes the rows with white, from none at the top to the limit
// at the bottom. White at opacity w over a pure hue leaves saturation 1 - w, which is the formula
// update() uses. With 11 rows and a limit of 0.95, row 5 gets 0.475 and so saturation 0.525.
gfx::Image CPColorMapView::colorMapImageWithSize(gfx::Size size, double tile, double limit)
{
    auto grid = gridFor(size, tile);
    gfx::Size imageSize { grid.columns * tile, grid.rows * tile };
    return imageWithSize(imageSize, [&](gfx::Context& context, gfx::Rect rect) {
        for (int i = 0; i < grid.columns; ++i) {
            // Dividing by the column count keeps the last hue below 1, which would repeat the red
            // of the first column.
            context.setFillColor(gfx::Color::hsb(double(i) / grid.columns, 1, 1, 1));
            context.fillRect({ rect.origin.x + tile * i, rect.origin.y, tile, rect.height() });
        }
        for (int j = 0; j < grid.rows; ++j) {
            // A single row gets no wash, which also avoids dividing by zero.
            double wash = grid.rows > 1 ? double(j) / (grid.rows - 1) * limit : 0;
            context.setFillColor(gfx::Color::grey(1, wash));
            context.fillRect({ rect.origin.x, rect.origin.y + tile * j, rect.width(), tile });
        }
    });
}

// Makes the black ground below the map. The map layer's opacity is the brightness, so 0.5 over
// black shows the colours at half brightness.
gfx::Image CPColorMapView::backgroundImageWithSize(gfx::Size size, double tile)
{
    auto grid = gridFor(size, tile);
    gfx::Size imageSize { grid.columns * tile, grid.rows * tile };
    return imageWithSize(imageSize, [&](gfx::Context& context, gfx::Rect rect) {
        context.setFillColor(gfx::Color::white());
        context.fillRect(rect);
        context.setFillColor(gfx::Color::black());
        for (int j = 0; j < grid.rows; ++j)
            for (int i = 0; i < grid.columns; ++i)
                context.fillRect({ rect.origin.x + tile * i, rect.origin.y + tile * j, tile, tile });
    });
}

// Moves the cursor but leaves m_brightness alone; the brightness for the map and for later picks
// comes through setBrightness().
void CPColorMapView::setColor(const gfx::Color& color)
{
    m_color = color;
    updateColorCursor();
}

void CPColorMapView::setBrightness(double brightness)
{
    m_brightness = brightness;
    // Before the layer exists the value is just stored, and createLayers() applies it.
    if (m_colorMapLayer)
        m_colorMapLayer->setOpacity(static_cast<float>(brightness));
}

void CPColorMapView::setSaturationUpperLimit(double limit)
{
    m_saturationUpperLimit = limit;
    updateQueueSuspension();
}

void CPColorMapView::setTileSize(double tile)
{
    m_tileSize = tile;
    double offset = (CPColorCursor::cursorSize().width - tile) * -0.5;
    m_colorCursor->setFrame({ { offset, offset }, m_colorCursor->frame().size });
    updateQueueSuspension();
}

// Asks for whole tiles, so no strip is left over: 100x50 with tiles of 16 gives 96x48.
gfx::Size CPColorMapView::intrinsicContentSize() const
{
    double tile = m_tileSize.value_or(0);
    if (tile <= 0)
        return ui::View::intrinsicContentSize();
    auto size = frame().size;
    return { tile * std::floor(size.width / tile), tile * std::floor(size.height / tile) };
}

bool CPColorMapView::isAbleToCreateColorMap() const
{
    auto f = frame();
    // The last two test whether a value has been set, not whether it is above zero.
    return m_didLayoutSubview && f.width() > 0 && f.height() > 0 && m_saturationUpperLimit && m_tileSize;
}

void CPColorMapView::updateQueueSuspension()
{
    if (m_initializeQueue)
        m_initializeQueue->setSuspended(!isAbleToCreateColorMap());
}

void CPColorMapView::layoutSubviews()
{
    ui::Control::layoutSubviews();
    updateColorCursor();
    // Must be set before the queue is checked, or the first layout would leave it suspended.
    m_didLayoutSubview = true;
    updateQueueSuspension();
}

// Makes the two images, not yet a layer, and has to run before createLayers(). They are built
// once, from the frame, tile size and limit of that moment.
void CPColorMapView::createColorMapLayer()
{
    if (!m_colorMapImage.isNull())
        return;
    double tile = m_tileSize.value_or(16);
    m_colorMapImage = colorMapImageWithSize(frame().size, tile, m_saturationUpperLimit.value_or(0.95));
    m_backgroundImage = backgroundImageWithSize(frame().size, tile);
}

void CPColorMapView::createLayers()
{
    if (m_colorMapLayer || m_colorMapImage.isNull())
        return;
    auto makeLayer = [](const gfx::Image& image) {
        auto made = ui::Layer::create();
        made->setFrame({ { 0, 0 }, image.size() });
        made->setContents(image);
        return made;
    };
    m_colorMapBackgroundLayer = makeLayer(m_backgroundImage);
    m_colorMapLayer = makeLayer(m_colorMapImage);
    // Inserted at the bottom, black ground first and map above it, so that the cursor added in
    // init() stays on top.
    layer()->insertSublayer(m_colorMapBackgroundLayer, 0);
    layer()->insertSublayer(m_colorMapLayer, 1);
    m_colorMapLayer->setOpacity(static_cast<float>(m_brightness));
    invalidateIntrinsicContentSize();
    auto self = sharedView();
    ui::View::animate(0.2, [self] { self->setAlpha(1); });
}

// Picks the tile under a point; one outside the frame is ignored, so a drag off the map keeps the
// last colour. On 160x176 with tiles of 16 and a limit of 0.95, (40, 88) is column 2 and row 5,
// giving hue 0.2 and saturation 0.525.
void CPColorMapView::update(gfx::Point point)
{
    auto size = frame().size;
    if (point.x < 0 || point.y < 0 || point.x > size.width || point.y > size.height)
        return;
    float tile = static_cast<float>(m_tileSize.value_or(0));
    float limit = static_cast<float>(m_saturationUpperLimit.value_or(0.95));
    auto grid = gridFor(size, tile);
    if (grid.columns <= 0 || grid.rows <= 0)
        return;
    // The strips past the last whole tile belong to the last column and row.
    int column = std::min(static_cast<int>(std::floor(point.x / tile)), grid.columns - 1);
    int row = std::min(static_cast<int>(std::floor(point.y / tile)), grid.rows - 1);
    double hue = double(column) / grid.columns;
    double saturation = grid.rows > 1 ? 1 - (double(row) / (grid.rows - 1)) * limit : 1;
    m_color = gfx::Color::hsb(hue, saturation, m_brightness, 1);
    updateColorCursor();
    sendActions(ui::ControlEvent::ValueChanged);
}

// Finds the tile for the colour. Hue 0.2 and saturation 0.525 on that 10 by 11 grid give x = 40
// and y = 88, so column 2, row 5 and a shift of (32, 80). The added half tile keeps small rounding
// errors from dropping into the tile before.
gfx::Point CPColorMapView::cursorTranslation() const
{
    HsvColorValues hsv;
    colorHSBAComponents(m_color, hsv);
    float tile = static_cast<float>(m_tileSize.value_or(0));
    float limit = static_cast<float>(m_saturationUpperLimit.value_or(0.95));
    auto grid = gridFor(frame().size, tile);
    if (tile <= 0 || grid.columns <= 0 || grid.rows <= 0)
        return {};
    // Hue 1 is the same red as hue 0, which sits in the first column.
    double hue = hsv.h == 1 ? 0 : hsv.h;
    float x = static_cast<float>(hue * grid.columns * tile + tile * 0.5);
    float y = static_cast<float>((1 - hsv.s) * (1 / limit) * (grid.rows - 1) * tile + tile * 0.5);
    // Snapped to the grid and kept inside it: a hue just below 1 rounds up
    // to one column past the last.
    int column = std::clamp(static_cast<int>(std::floor(x / tile)), 0, grid.columns - 1);
    // Saturations below the map's lowest land in the last row: white gives y of about 176.4, row
    // 11, held to 10.
    int row = std::clamp(static_cast<int>(std::floor(y / tile)), 0, grid.rows - 1);
    return { column * double(tile), row * double(tile) };
}

void CPColorMapView::updateColorCursor()
{
    if (!m_colorCursor)
        return;
    auto translation = cursorTranslation();
    m_colorCursor->setColor(m_color);
    m_colorCursor->setTransform(gfx::AffineTransform::translation(translation.x, translation.y));
}

void CPColorMapView::handleTap(ui::GestureRecognizer& recognizer)
{
    // A tap ends with its finger lifted: where it lifted is the tap's place.
    if (recognizer.state() != ui::GestureRecognizerState::Ended)
        return;
    update(recognizer.location(this));
}

void CPColorMapView::handlePan(ui::GestureRecognizer& recognizer)
{
    auto state = recognizer.state();
    if (state != ui::GestureRecognizerState::Changed && state != ui::GestureRecognizerState::Ended)
        return;
    // When the last finger lifts there is no touch to read, so the colour stays and the cursor
    // shrinks back.
    bool touching = recognizer.numberOfTouches() >= 1;
    if (touching)
        update(recognizer.locationOfTouch(0, this));
    m_colorCursor->setEditing(touching);
}

} // namespace ornivel
