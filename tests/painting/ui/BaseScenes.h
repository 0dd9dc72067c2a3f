#pragma once

// Scenes of the engine's brush and colour pieces, shared by their screenshot
// tests and the contact sheet. Each is built for the current device.

#include "painting/model/PXColor.h"
#include "painting/render/PXActiveState.h"
#include "painting/render/PXBrush.h"
#include "painting/render/PXProperty.h"
#include "painting/ui/PXBar.h"
#include "painting/ui/PXBrushSizeOverlay.h"
#include "painting/ui/PXColorSlider.h"
#include "painting/ui/PXHueShifter.h"
#include "painting/ui/PXInterfaceImage.h"
#include "painting/ui/PXPropertyCell.h"
#include "painting/ui/PXStampPicker.h"
#include "painting/ui/PXViewAdditions.h"

namespace pxtest {

// The pieces the card editor's brush screens are made of, laid out as those
// screens lay them out (phone sizes).
// A brush with a visible stroke: a copy of one canonical generator, 60
// points wide, fairly opaque, its stamps close together.
inline std::shared_ptr<px::PXBrush> sampleBrush(size_t generatorIndex)
{
    auto& canonical = px::PXActiveState::sharedInstance().canonicalGenerators();
    auto brush = px::PXBrush::brushWithGenerator(canonical[generatorIndex % canonical.size()]->copy());
    brush->weight()->setValue(60);
    brush->intensity()->setValue(0.6f);
    brush->spacing()->setValue(0.05f);
    return brush;
}

inline gfx::Color brushBarColor() { return gfx::Color::rgb8(0x25, 0x25, 0x25); }
// The bars' signs are drawn white on the dark bands, as the brush screens draw them.
inline gfx::Image whiteIcon(const char* name) { return px::interfaceImageNamed(name).tinted(gfx::Color::white()); }

inline std::shared_ptr<ui::View> brushPiecesScene()
{
    using namespace px;
    auto screen = ui::View::create({ 0, 0, 375, 560 });
    screen->setBackgroundColor(gfx::Color::grey(0.35));

    auto top = PXBar::topBar();
    top->setFrame({ 0, 0, 375, top->frame().size.height });
    top->addEdge();
    // The brush screens' bars are dark bands, on which the white back button
    // and title are drawn.
    top->setBackgroundColor(brushBarColor());
    top->setIgnoreTouches(false);
    top->setItems({ PXBarItem::fixedItemWithWidth(4), PXBarItem::backButtonWithTitle("Brushes", [] { }), PXBarItem::flexibleItem(),
        PXBarItem::barItemWithImage(whiteIcon("refresh.png"), whiteIcon("refreshLandscape.png"), [] { }) });
    top->setTitle("Brush");
    screen->addSubview(top);

    auto picker = PXStampPicker::create({ 0, 60, 375, 110 });
    std::vector<gfx::Image> previews;
    for (auto& generator : PXActiveState::sharedInstance().canonicalGenerators())
        previews.push_back(generator->preview());
    picker->setImages(previews);
    picker->chooseItemAtIndex(3);
    screen->addSubview(picker);

    auto brush = sampleBrush(3);
    double y = 190;
    auto properties = brush->propertiesForGroupAtIndex(1).value_or(std::vector<std::shared_ptr<PXProperty>> {});
    for (auto& property : properties) {
        auto cell = PXPropertyCell::cellWithLayout(PXPropertyCell::phoneLayout);
        cell->setProperty(property);
        // Upright here; the brush editor turns its strip the other way.
        cell->setTransform({});
        cell->setFrame({ 10, y, 355, 56 });
        screen->addSubview(cell);
        y += 62;
        if (y > 380)
            break;
    }

    auto overlay = PXBrushSizeOverlay::create({ 0, 0, 100, 116 });
    overlay->setPreviewImage(PXActiveState::sharedInstance().canonicalGenerators()[3]->bigPreview());
    overlay->setValue(64);
    setSharpCenter(*overlay, { 280, 450 });
    screen->addSubview(overlay);

    auto bottom = PXBar::bottomBar();
    bottom->setFrame({ 0, 560 - bottom->frame().size.height, 375, bottom->frame().size.height });
    bottom->addEdge();
    bottom->setBackgroundColor(brushBarColor());
    bottom->setTightHitTest(true);
    bottom->setItems({ PXBarItem::flexibleItem(),
        PXBarItem::barItemWithImage(whiteIcon("dismiss.png"), whiteIcon("dismissLandscape.png"), [] { }) });
    screen->addSubview(bottom);

    return screen;
}

// Every colour slider mode and the hue shifter.
inline std::shared_ptr<ui::View> colourControlsScene()
{
    using namespace px;
    auto panel = ui::View::create({ 0, 0, 260, 420 });
    panel->setBackgroundColor(gfx::Color::grey(0.95));
    auto color = PXColor::colorWithHue(0.58, 0.7, 0.85, 0.6);
    for (int mode = 0; mode <= 9; ++mode) {
        auto slider = PXColorSlider::create({ 20, 12 + mode * 34.0, 220, 26 });
        slider->setMode(mode);
        slider->setColor(color);
        panel->addSubview(slider);
    }
    auto shifter = PXHueShifter::create({ 20, 360, 220, 48 });
    shifter->setFloatValue(0.3f);
    panel->addSubview(shifter);
    return panel;
}

}
