#pragma once

// What a finger does on the open editor: presses of its buttons, taps on the
// card and on buttons found by their titles in any window, and a design
// pattern placed from the vector tab.
#include "EditorFixture.h"

#include "editor/layers/QVBrushSettingsViewController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"

class EditorTouchSteps : public EditorFixture {
protected:
    static gfx::Point middleOf(const std::shared_ptr<ui::View>& view)
    {
        return view->convertPoint(view->bounds().center(), nullptr);
    }
    void settle(double seconds = 1.5)
    {
        host.runUntilIdle();
        host.advance(seconds);
    }
    void press(const std::shared_ptr<ui::View>& view, double wait = 0.8)
    {
        ASSERT_TRUE(view);
        ASSERT_FALSE(view->isHidden());
        host.tap(middleOf(view));
        settle(wait);
    }
    // A point of the card, in the window.
    gfx::Point onCard(gfx::Point p) const { return editor->layerContainerView.lock()->convertPoint(p, nullptr); }

    // The shown button or label with this title in the front-most window that has one.
    static std::shared_ptr<ui::View> shownTitled(const std::string& title)
    {
        auto windows = ui::Application::shared().windows();
        for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
            if ((*window)->isHidden())
                continue;
            if (auto found = findTitled(*window, title))
                return found;
        }
        return nullptr;
    }
    void pressTitled(const std::string& title, double wait = 0.8)
    {
        auto view = shownTitled(title);
        ASSERT_TRUE(view) << "nothing shown is titled \"" << title << "\"";
        press(view, wait);
    }

    // Opens the vector tab, taps its tile and closes the tab again: the
    // pattern lands on the card as the top layer, framed.
    std::shared_ptr<QVDrawingLayer> placeVectorPattern(int tile)
    {
        auto tab = editor->vectorTabButton.lock();
        press(tab);
        auto panel = designPanel();
        EXPECT_TRUE(panel);
        if (!panel)
            return nullptr;
        auto collection = findCollection(panel);
        EXPECT_TRUE(collection);
        if (!collection)
            return nullptr;
        collection->scrollToItem({ 0, tile }, ui::CollectionViewScrollPosition::CenteredHorizontally, false);
        settle(0.3);
        auto attributes = collection->layoutAttributesForItem({ 0, tile });
        EXPECT_TRUE(attributes.has_value());
        if (!attributes)
            return nullptr;
        host.tap(collection->convertPoint(attributes->center(), nullptr));
        settle(1);
        auto index = editor->activeLayerIndex;
        auto placed = index >= 0 && size_t(index) < editor->layers.size() ? editor->layers[size_t(index)] : nullptr;
        press(tab);
        return placed;
    }

    // The design-pattern panel: the editor's own subview tagged 84.
    std::shared_ptr<ui::View> designPanel() const
    {
        for (auto& view : editor->view()->subviews())
            if (view->tag() == 84)
                return view;
        return nullptr;
    }

private:
    static std::shared_ptr<ui::View> findTitled(const std::shared_ptr<ui::View>& root, const std::string& title)
    {
        if (!root || root->isHidden() || root->alpha() == 0)
            return nullptr;
        if (auto button = std::dynamic_pointer_cast<ui::Button>(root); button && button->currentTitle() == title)
            return button;
        if (auto label = std::dynamic_pointer_cast<ui::Label>(root); label && label->text() == title)
            return label;
        auto const& subviews = root->subviews();
        for (auto view = subviews.rbegin(); view != subviews.rend(); ++view)
            if (auto found = findTitled(*view, title))
                return found;
        return nullptr;
    }
    static std::shared_ptr<ui::CollectionView> findCollection(const std::shared_ptr<ui::View>& root)
    {
        if (auto collection = std::dynamic_pointer_cast<ui::CollectionView>(root))
            return collection;
        for (auto& view : root->subviews())
            if (auto found = findCollection(view))
                return found;
        return nullptr;
    }
};
