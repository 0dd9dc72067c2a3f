#pragma once

// The engine views of this folder set up as a person would see them, for
// the screenshots and the contact sheet. Each scene returns a view to render.

#include "painting/model/PXActivity.h"
#include "painting/model/PXPaintingManager.h"
#include "painting/render/PXLabel.h"
#include "painting/ui/PXActionNameView.h"
#include "painting/ui/PXActivityController.h"
#include "painting/ui/PXActivityManager.h"
#include "painting/ui/PXGridView.h"
#include "painting/ui/PXProgressView.h"
#include "painting/ui/PXStylusTableCell.h"
#include "painting/ui/PXThumbButton.h"
#include "painting/ui/PXThumbnailView.h"
#include "painting/ui/PXUnlockSlider.h"
#include "painting/ui/PXUnlockView.h"
#include "platform/base/FileManager.h"
#include "platform/gfx/Context.h"
#include "platform/gfx/ImageContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>

namespace misctest {

// A painting folder with a thumbnail picture of one colour.
inline void storePainting(const std::string& name, gfx::Color colour)
{
    auto folder = px::PXPaintingManager::sharedInstance().pathForName(name);
    ASSERT_TRUE(base::FileManager::defaultManager().createDirectory(folder));
    gfx::ImageContext canvas({ 160, 120 }, true, 1);
    canvas.context().setFillColor(colour);
    canvas.context().fillRect({ 0, 0, 160, 120 });
    canvas.context().setFillColor(gfx::Color::white().withAlpha(0.5));
    canvas.context().fillEllipse({ 50, 30, 60, 60 });
    ASSERT_TRUE(base::FileManager::defaultManager().writeData(canvas.image().pngData(), folder / "thumbnail.png"));
}

// Three running activities: a download at 30 %, an import, an export at 75 %.
struct ActivityScene {
    std::shared_ptr<px::PXActivityManager> manager = px::PXActivityManager::create();
    std::shared_ptr<px::PXActivityController> controller = px::PXActivityController::create();

    ActivityScene()
    {
        controller->setActivityManager(manager);
        controller->loadViewIfNeeded();
        manager->addActivity(px::PXActivity::activityWithFilePath("/paintings/Sky.pennix", px::PXActivity::Download));
        manager->addActivity(px::PXActivity::activityWithFilePath("/inbox/Sea.psd", px::PXActivity::Import));
        manager->addActivity(px::PXActivity::activityWithFilePath("/out/Field.png", px::PXActivity::Export));
        manager->updateProgressForFilepath("/paintings/Sky.pennix", 0.3f);
        manager->updateProgressForFilepath("/out/Field.png", 0.75f);
    }
};

// Plain, fancy and plain pies on a dark ground.
inline std::shared_ptr<ui::View> progressPies()
{
    auto pies = ui::View::create({ 0, 0, 140, 60 });
    pies->setBackgroundColor(gfx::Color::grey(0.3));
    float values[] = { 0.25f, 0.6f, 0.9f };
    for (int i = 0; i < 3; ++i) {
        auto pie = px::PXProgressView::create({ 8.0 + 44 * i, 14, 32, 32 });
        pie->setFancyStyle(i == 1);
        pies->addSubview(pie);
        pie->setProgress(values[i]);
    }
    return pies;
}

// The paintings of a gallery, one thumbnail cell each.
struct GallerySource : px::PXGridViewDataSource {
    std::vector<std::string> names;
    int cellDimension() override { return 130; }
    size_t numberOfItemsInGridView(px::PXGridView&) override { return names.size(); }
    std::shared_ptr<ui::View> gridView(px::PXGridView& view, size_t index) override
    {
        auto cell = std::static_pointer_cast<px::PXThumbnailView>(view.dequeueReusableCellWithReuseIdentifier("thumb", index));
        cell->setFilename(names[index]);
        return cell;
    }
};

// Six stored paintings in a 320-point grid: the second selected, the third
// busy, the fourth's picture marked.
struct GalleryScene {
    std::shared_ptr<GallerySource> source = std::make_shared<GallerySource>();
    std::shared_ptr<px::PXGridView> grid = px::PXGridView::create({ 0, 0, 320, 480 });

    static constexpr int paintings = 6;
    // The ground colour of painting `index`'s thumbnail.
    static gfx::Color colour(int index)
    {
        const gfx::Color colours[paintings] = { gfx::Color::rgb(0.2, 0.45, 0.8), gfx::Color::rgb(0.25, 0.6, 0.35),
            gfx::Color::rgb(0.85, 0.45, 0.2), gfx::Color::rgb(0.6, 0.3, 0.65), gfx::Color::rgb(0.8, 0.25, 0.3),
            gfx::Color::rgb(0.3, 0.3, 0.35) };
        return colours[index];
    }

    // Call with a view in a window (the spinner needs a superview).
    void build(const std::shared_ptr<ui::View>& host)
    {
        for (int i = 0; i < paintings; ++i) {
            source->names.push_back("Painting " + std::to_string(i + 1));
            if (!px::PXPaintingManager::sharedInstance().paintingExists(source->names.back()))
                storePainting(source->names.back(), colour(i));
        }
        grid->setBackgroundColor(gfx::Color::grey(0.25));
        grid->registerClass([](gfx::Rect frame) { return px::PXThumbnailView::create(frame); }, "thumb");
        grid->setDataSource(source);
        host->addSubview(grid);
        grid->layoutIfNeeded();
        std::static_pointer_cast<px::PXThumbnailView>(grid->visibleCellForIndex(1))->setSelected(true);
        std::static_pointer_cast<px::PXThumbnailView>(grid->visibleCellForIndex(2))->startActivity();
        std::static_pointer_cast<px::PXThumbnailView>(grid->visibleCellForIndex(3))->thumbButton()->setMarked(true);
    }
};

// The small self-drawn views over a canvas-grey ground: the message bubble,
// the undo toast, the swipe strip, the slide track and four battery gauges.
inline std::shared_ptr<ui::View> messageScene()
{
    auto ground = ui::View::create({ 0, 0, 320, 420 });
    ground->setBackgroundColor(gfx::Color::rgb(0.36, 0.42, 0.5));
    auto bubble = px::PXLabel::create({ 40, 10, 240, 60 });
    bubble->setText("Layer is locked");
    bubble->setTextColor(gfx::Color::white());
    bubble->setTextAlignment(gfx::TextAlignment::Center);
    ground->addSubview(bubble);
    auto toast = px::PXActionNameView::create({ 40, 80, 240, 80 });
    toast->setUndoActionName("Brush Stroke");
    ground->addSubview(toast);
    auto strip = px::PXUnlockView::unlockView();
    strip->setFrame({ 16, 175, 288, 52 });
    ground->addSubview(strip);
    auto slider = px::PXUnlockSlider::unlockSlider();
    slider->setFrame({ 32, 245, 256, 56 });
    ground->addSubview(slider);
    float levels[] = { 0.05f, 0.1f, 0.5f, 0.9f };
    for (int i = 0; i < 4; ++i) {
        auto gauge = ui::ImageView::withImage(px::PXStylusTableCell::batteryImageWithPercentage(levels[i]));
        gauge->setFrame({ 100.0 + 32 * i, 330, 20, 28 });
        ground->addSubview(gauge);
    }
    return ground;
}

}
