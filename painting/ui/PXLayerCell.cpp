// One row of the engine's layer panel: thumbnail, number, and visibility and lock buttons.
#include "painting/ui/PXLayerCell.h"

#include "painting/model/PXBlendMode.h"
#include "painting/model/PXJSONCoder.h"
#include "painting/model/PXPainting.h"
#include "painting/model/PXRecordDocumentChange.h"
#include "painting/model/PXUpdateLayer.h"
#include "painting/ui/PXCellSelectionView.h"
#include "painting/ui/PXInterfaceImage.h"
#include "painting/ui/PXViewAdditions.h"
#include "platform/base/Bundle.h"
#include "platform/base/UndoManager.h"
#include "platform/gfx/ImageContext.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <cctype>

namespace px {

namespace {

// The "LayerCell" layout: the controls block holds the layer number above
// the three flag buttons; the phone's adds a blend-mode button below it.
constexpr double kControlsWidth = 102;
constexpr double kIndexHeight = 18;
// Three buttons of 32 with two gaps of 3 come to 102, which is kControlsWidth; a change to any of
// the three has to keep that sum.
constexpr double kFlagButtonSide = 32;
constexpr double kFlagButtonGap = 3;
constexpr double kBlendButtonHeight = 26;

// Buttons lay their background picture over their bounds as a whole; drawn
// here at the button's size, the picture's caps keep the pill's round ends.
gfx::Image drawnAtSize(const gfx::Image& image, gfx::Size size)
{
    // With no picture or an empty size there is nothing to draw into, so the picture goes back as
    // it came.
    if (!image || size.width <= 0 || size.height <= 0)
        return image;
    // The context takes the main screen's scale, so the drawn copy has a pixel for each one on
    // screen.
    gfx::ImageContext context(size, false, ui::Screen::main().scale());
    context.context().drawImage(image, { { 0, 0 }, size });
    return context.takeImage();
}

}

// The copy goes through the JSON coder. The cast gives null when the coder returns no layer, so
// callers test the result before they change it.
std::shared_ptr<PXLayer> PXLayerSettingsCopy(const PXLayer& layer)
{
    PXJSONCoder coder;
    return std::dynamic_pointer_cast<PXLayer>(coder.copy(layer, false));
}

std::shared_ptr<PXLayerCell> PXLayerCell::cellFromLayout(bool phone)
{
    // The constructor is protected and make_shared cannot reach it; the local subclass can. The
    // layout is built afterwards because buildLayout takes a weak pointer from sharedView(), which
    // needs a cell already held by a shared pointer.
    struct Constructible : PXLayerCell { };
    auto cell = std::make_shared<Constructible>();
    cell->buildLayout(phone);
    return cell;
}

PXLayerCell::PXLayerCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier)
{
}

// Sizes given here count, but the zero origins of the thumbnail, the controls and the blend button
// do not: layoutSubviews centres all three on each pass.
void PXLayerCell::buildLayout(bool phone)
{
    setFrame({ 0, 0, 320, phone ? 110.0 : 128.0 });
    auto content = contentView();
    content->setFrame(bounds());
    content->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);

    m_thumbnail = PXImageView::create({ 0, 0, 100, 75 });
    content->addSubview(m_thumbnail);

    double buttonsHeight = kFlagButtonSide;
    // The height is 18 for the number, 4 of space and 32 for the buttons, 54 in all;
    // layoutSubviews reads it back to stack the phone's blend button.
    m_controls = ui::View::create({ 0, 0, kControlsWidth, kIndexHeight + 4 + buttonsHeight });
    m_layerIndexLabel = ui::Label::create({ 0, 0, kControlsWidth, kIndexHeight });
    m_layerIndexLabel->setTextAlignment(gfx::TextAlignment::Center);
    m_layerIndexLabel->setFont(gfx::Font::boldSystemFont(14));
    m_layerIndexLabel->setTextColor(gfx::Color::grey(0.25));
    m_controls->addSubview(m_layerIndexLabel);

    // The cell owns the buttons and the buttons own their handlers, so a strong pointer in a
    // handler would keep the cell alive for good.
    std::weak_ptr<PXLayerCell> weak = std::static_pointer_cast<PXLayerCell>(sharedView());
    // Columns 0, 1 and 2 start at x 0, 35 and 70, so the last button ends at 102, the right edge
    // of the controls.
    auto makeButton = [&](int column, void (PXLayerCell::*action)()) {
        auto button = ui::Button::create(ui::ButtonType::Custom,
            { column * (kFlagButtonSide + kFlagButtonGap), kIndexHeight + 4, kFlagButtonSide, kFlagButtonSide });
        button->imageView()->setContentMode(ui::ContentMode::ScaleAspectFit);
        button->addTarget(nullptr, ui::ControlEvent::TouchUpInside, [weak, action](ui::Control&) {
            if (auto self = weak.lock())
                ((*self).*action)();
        });
        m_controls->addSubview(button);
        return button;
    };
    m_visibilityButton = makeButton(0, &PXLayerCell::toggleVisibility);
    m_lockButton = makeButton(1, &PXLayerCell::toggleLocked);
    m_alphaLockButton = makeButton(2, &PXLayerCell::toggleAlphaLocked);
    content->addSubview(m_controls);

    // Only the phone layout makes this button. Elsewhere blendModeButton() returns null, which
    // setPaintingLayer, updateBlendMode and layoutSubviews each test for.
    if (phone) {
        m_ownedBlendModeButton = ui::Button::create(ui::ButtonType::Custom, { 0, 0, kControlsWidth, kBlendButtonHeight });
        m_ownedBlendModeButton->titleLabel()->setFont(gfx::Font::systemFont(14));
        m_ownedBlendModeButton->addTarget(nullptr, ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->editBlendMode();
        });
        content->addSubview(m_ownedBlendModeButton);
        m_blendModeButton = m_ownedBlendModeButton;
    }
}

// Points the row at a layer and refreshes all it shows, since a reused cell still carries another
// layer's state. The layer is stored first because the update methods read it back through
// paintingLayer(). It is held weakly, and once it is gone those methods leave the row as it is.
void PXLayerCell::setPaintingLayer(const std::shared_ptr<PXLayer>& layer)
{
    m_paintingLayer = layer;
    m_thumbnail->setScalingFactor(thumbnailScalingFactor);
    if (auto button = blendModeButton()) {
        auto background = interfaceImageNamed("blend_button.png");
        if (background)
            background = background.withCapInsets({ 0, 16, 0, 16 });
        button->setBackgroundImage(drawnAtSize(background, button->bounds().size));
        button->setTitleColor(gfx::Color::grey(0.25, 1));
        button->setBackgroundColor(std::nullopt);
    }
    m_controls->setBackgroundColor(std::nullopt);
    m_controls->setOpaque(false);
    updateThumbnail();
    updateVisibilityButton();
    updateLockedStatusButton();
    updateAlphaLockedStatusButton();
    updateOpacity();
    updateIndex();
    updateBlendMode();
    setSelectedBackgroundView(PXCellSelectionView::create(bounds()));
    setNeedsLayout();
}

// A row whose selection style is None keeps its normal ink even while selected or highlighted.
bool PXLayerCell::showsSelection() const
{
    return (isSelected() || isHighlighted()) && selectionStyle() != ui::TableViewCellSelectionStyle::None;
}

// The white is baked into the returned picture, so a change of selection needs the icons fetched
// and set again. A missing picture is passed on untinted.
gfx::Image PXLayerCell::flagImage(const char* name) const
{
    auto image = interfaceImageNamed(name);
    return showsSelection() && image ? image.tinted(gfx::Color::white()) : image;
}

void PXLayerCell::updateSelectionInk()
{
    m_layerIndexLabel->setTextColor(showsSelection() ? gfx::Color::white() : gfx::Color::grey(0.25));
    updateVisibilityButton();
    updateLockedStatusButton();
    updateAlphaLockedStatusButton();
}

// The base class goes first: showsSelection() reads the state that this call sets.
void PXLayerCell::setSelected(bool selected, bool animated)
{
    ui::TableViewCell::setSelected(selected, animated);
    updateSelectionInk();
}

void PXLayerCell::setHighlighted(bool highlighted, bool animated)
{
    ui::TableViewCell::setHighlighted(highlighted, animated);
    updateSelectionInk();
}

// The ink is worked out again here so that it matches whatever selection state the base class
// leaves on the recycled cell.
void PXLayerCell::prepareForReuse()
{
    ui::TableViewCell::prepareForReuse();
    updateSelectionInk();
}

void PXLayerCell::updateVisibilityButton()
{
    if (auto layer = paintingLayer())
        m_visibilityButton->setImage(flagImage(layer->visible() ? "visible.png" : "hidden.png"));
}

void PXLayerCell::updateLockedStatusButton()
{
    if (auto layer = paintingLayer())
        m_lockButton->setImage(flagImage(layer->locked() ? "lock.png" : "unlock.png"));
}

void PXLayerCell::updateAlphaLockedStatusButton()
{
    if (auto layer = paintingLayer())
        m_alphaLockButton->setImage(flagImage(layer->alphaLocked() ? "alpha_lock.png" : "alpha_unlock.png"));
}

void PXLayerCell::updateIndex()
{
    auto layer = paintingLayer();
    auto painting = layer ? layer->painting() : nullptr;
    if (!painting)
        return;
    // Numbers start at 1 for the layer at index 0, which the controller puts in the bottom row, so
    // they count upwards from there.
    m_layerIndexLabel->setText(std::to_string(painting->indexOfLayer(*layer) + 1));
}

void PXLayerCell::updateOpacity()
{
    if (auto layer = paintingLayer())
        setOpacity(layer->layerOpacity());
}

// The layer itself is not changed, so a later updateOpacity() puts its own value back.
void PXLayerCell::setOpacity(float opacity)
{
    m_thumbnail->setOpacity(opacity);
}

void PXLayerCell::updateThumbnail()
{
    auto layer = paintingLayer();
    if (!layer)
        return;
    m_thumbnail->setImage(layer->thumbnail());
    // layoutSubviews places both blocks from the thumbnail's width, so a new picture asks for
    // another pass.
    setNeedsLayout();
}

void PXLayerCell::updateBlendMode()
{
    auto button = blendModeButton();
    auto layer = paintingLayer();
    if (!button || !layer)
        return;
    std::string name = PXBlendModeDisplayName(layer->blendMode()).value_or("");
    // tolower is undefined for negative char values, hence the unsigned parameter. It works byte
    // by byte, and a mode without a display name gives an empty title.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    button->setTitle(name);
}

// The toggle is applied to a settings copy, not to the live layer; the copy then travels in a
// PXUpdateLayer change. Without a layer, its painting or a copy nothing is recorded.
void PXLayerCell::recordToggled(const std::function<void(PXLayer&)>& toggle, const std::string& actionName)
{
    auto layer = paintingLayer();
    auto painting = layer ? layer->painting() : nullptr;
    if (!painting)
        return;
    auto copy = PXLayerSettingsCopy(*layer);
    if (!copy)
        return;
    toggle(*copy);
    if (auto& undoManager = painting->undoManager())
        undoManager->setActionName(base::localized(actionName));
    PXRecordDocumentChange(*painting, PXUpdateLayer::updateLayer(copy));
}

void PXLayerCell::toggleVisibility()
{
    auto layer = paintingLayer();
    if (!layer)
        return;
    // The action is named from the state before the flip: a visible layer is about to be hidden,
    // so the step reads "Hide Layer". The two lock toggles follow the same rule.
    recordToggled([](PXLayer& copy) { copy.setVisible(!copy.visible()); }, layer->visible() ? "Hide Layer" : "Show Layer");
}

void PXLayerCell::toggleLocked()
{
    auto layer = paintingLayer();
    if (!layer)
        return;
    recordToggled([](PXLayer& copy) { copy.setLocked(!copy.locked()); }, layer->locked() ? "Unlock Layer" : "Lock Layer");
}

void PXLayerCell::toggleAlphaLocked()
{
    auto layer = paintingLayer();
    if (!layer)
        return;
    recordToggled([](PXLayer& copy) { copy.setAlphaLocked(!copy.alphaLocked()); },
        layer->alphaLocked() ? "Unlock Layer Alpha" : "Lock Layer Alpha");
}

// The cell leaves the choice of mode to its delegate; if the delegate or the layer is gone, the
// tap does nothing.
void PXLayerCell::editBlendMode()
{
    auto layer = paintingLayer();
    if (auto delegate = m_delegate.lock(); delegate && layer)
        delegate->editBlendModeForLayer(layer);
}

// For a row 320 wide, controls of 102 and a thumbnail of 100, g is (320 - 44 - 218) / 2 = 29. The
// controls then span 29 to 131 and the thumbnail 147 to 247, which leaves 29 before the reorder
// handle.
void PXLayerCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    float t = static_cast<float>(m_thumbnail->frame().size.width);
    float c = static_cast<float>(m_controls->frame().size.width);
    float W = static_cast<float>(bounds().size.width);
    float H = static_cast<float>(bounds().size.height);
    // The controls, a gap of 16 and the thumbnail, centred in what the
    // reorder handle (44 points at the right) leaves.
    float g = (W - 44 - (t + c + 16)) / 2;
    float middle = H / 2;
    setSharpCenter(*m_thumbnail, { t / 2 + c + g + 16, middle });
    setSharpCenter(*m_controls, { c / 2 + g, middle });
    if (auto button = blendModeButton()) {
        float b = static_cast<float>(button->frame().size.height);
        float h = static_cast<float>(m_controls->frame().size.height);
        // On the phone the controls and the blend button are stacked 6 apart and raised by 3. With
        // a row of 110, controls of 54 and a button of 26, v is 12: the controls span 9 to 63 and
        // the button 69 to 95.
        float v = (H - (b + h + 6)) / 2;
        float controlsX = c / 2 + g;
        setSharpCenter(*m_controls, { controlsX, h / 2 + v - 3 });
        // The button takes its x from the controls' centre, so the controls have to be placed
        // first.
        setSharpCenter(*button, { static_cast<float>(m_controls->center().x), b / 2 + h + v + 6 - 3 });
    }
}

}
