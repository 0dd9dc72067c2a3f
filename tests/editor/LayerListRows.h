#pragma once

// What a row of the editor's layer list shows: the preview picture of a
// layer's row, a row's eye and whether it is crossed.
#include "editor/shared/EditorDevice.h"
#include "editor/layers/QVLayersViewController.h"
#include "storage/QVDrawingLayer.h"

#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace editortest {

// The pictures of a row, in the order the row holds them: the preview first, the eye last.
inline std::vector<std::shared_ptr<ui::ImageView>> rowPictures(const ornivel::QVLayersViewController& list, int section)
{
    std::vector<std::shared_ptr<ui::ImageView>> pictures;
    auto cell = list.collectionView->cellForItem({ section, 0 });
    for (auto& view : cell ? cell->contentView()->subviews() : std::vector<std::shared_ptr<ui::View>> {})
        if (auto picture = std::dynamic_pointer_cast<ui::ImageView>(view))
            pictures.push_back(picture);
    return pictures;
}

// The preview the list shows in the row of a record; none when no row shows it.
inline gfx::Image previewOfRow(const ornivel::QVLayersViewController& list,
    const std::vector<std::shared_ptr<ornivel::QVDrawingLayer>>& layers, const std::shared_ptr<ornivel::QVDrawingLayer>& record)
{
    for (int section = 0; section < list.collectionView->numberOfSections(); ++section) {
        auto cell = list.collectionView->cellForItem({ section, 0 });
        if (!cell || cell->tag() < 0 || size_t(cell->tag()) >= layers.size() || layers[size_t(cell->tag())] != record)
            continue;
        auto pictures = rowPictures(list, section);
        return pictures.empty() ? gfx::Image {} : pictures.front()->image();
    }
    return {};
}

// The row's eye: its button (the cell's last one).
inline std::shared_ptr<ui::Button> eyeButtonOfRow(const ornivel::QVLayersViewController& list, int section)
{
    auto cell = list.collectionView->cellForItem({ section, 0 });
    std::shared_ptr<ui::Button> eye;
    for (auto& view : cell ? cell->contentView()->subviews() : std::vector<std::shared_ptr<ui::View>> {})
        if (auto button = std::dynamic_pointer_cast<ui::Button>(view))
            eye = button;
    EXPECT_TRUE(eye) << "row " << section << " has no eye";
    return eye;
}

// Whether the row's eye (its last picture) shows the layer hidden.
inline bool rowShowsCrossedEye(const ornivel::QVLayersViewController& list, int section)
{
    auto pictures = rowPictures(list, section);
    EXPECT_FALSE(pictures.empty()) << "row " << section << " shows no eye";
    return !pictures.empty() && pictures.back()->image().pngData() == ornivel::editor::bundleImage("layer_hidden").pngData();
}

}
