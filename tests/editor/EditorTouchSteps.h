#pragma once

// What a finger does on the open editor: presses of its buttons, taps on the
// card and on buttons found by their titles in any window, a swipe along the
// font strip, and a design pattern placed from the vector tab; a card made
// from a premade layout.
#include "EditorFixture.h"
#include "editor/EditorPanels.h"
#include "editor/EditorTextToolBar.h"
#include "editor/LayerFrame.h"
#include "editor/text/FPFontPickerView.h"

#include "editor/layers/QVBrushSettingsViewController.h"
#include "editor/layers/QVLayersSettingsVC.h"
#include "editor/layers/QVLayersViewController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "storage/CardProjectPaths.h"
#include "platform/base/Bundle.h"
#include "platform/base/UUID.h"

#include <filesystem>
#include "tests/support/FirstPremadeLayout.h"

#include <functional>

using namespace ornivel;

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
    // The centre of a row of the layer list, in the window.
    static gfx::Point rowCenterOf(const QVLayersViewController& list, int section)
    {
        auto attributes = list.collectionView->layoutAttributesForItem({ section, 0 });
        EXPECT_TRUE(attributes);
        return list.collectionView->convertPoint(attributes ? attributes->center() : gfx::Point {}, nullptr);
    }
    // A tap chooses the row; a tap on the chosen row opens its settings.
    std::shared_ptr<QVLayersSettingsVC> openSettingsOfRow(const QVLayersViewController& list, int section)
    {
        host.tap(rowCenterOf(list, section));
        settle();
        auto popUp = editor->panels().settingsPopUp();
        if (popUp && popUp->view()->isHidden()) {
            host.tap(rowCenterOf(list, section));
            settle();
        }
        EXPECT_TRUE(popUp && !popUp->view()->isHidden()) << "the chosen row's settings did not open";
        return popUp;
    }
    // A finger slid along the text bar's font strip by one sample, slowly
    // and held still before lifting: the next font is chosen.
    void swipeTheFontStrip()
    {
        auto strip = editor->textToolBar().fontPickerView();
        ASSERT_TRUE(strip && strip->window() && !strip->isHidden()) << "the font strip is not shown";
        auto middle = middleOf(strip);
        double dx = -ui::Screen::main().bounds().width() / 2.75;
        gfx::Point from { middle.x - dx / 2, middle.y };
        host.touchDown(1, from);
        for (int step = 1; step <= 20; ++step) {
            host.advance(0.05);
            host.touchMove(1, { from.x + dx * step / 20, from.y });
        }
        host.advance(0.3);
        host.touchUp(1, { from.x + dx, from.y });
        settle(1);
    }
    // A point of the card, in the window.
    gfx::Point onCard(gfx::Point p) const { return editor->panels().layerContainerView()->convertPoint(p, nullptr); }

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
        auto tab = editor->panels().vectorTabButton();
        press(tab);
        auto placed = tapPatternTile(tile);
        press(tab);
        return placed;
    }

    // A design placed as above, dragged to the card's left, clear of where
    // new text goes (the middle), and left with its frame's OK.
    std::shared_ptr<QVDrawingLayer> placeVectorPatternOnTheLeft(int tile)
    {
        auto placed = placeVectorPattern(tile);
        if (!placed)
            return nullptr;
        auto bounds = editor->panels().layerContainerView()->bounds();
        auto at = placed->imageView->center();
        host.drag(onCard(at), onCard({ bounds.width() * 0.15, at.y }), 10, 0.5);
        settle(0.3);
        press(editor->layerFrame().resizeOkButton());
        return placed;
    }

    // Taps a tile of the open design-pattern panel, scrolled into view; the
    // layer that is active once the pattern landed.
    std::shared_ptr<QVDrawingLayer> tapPatternTile(int tile)
    {
        auto panel = designPanel();
        EXPECT_TRUE(panel) << "no design-pattern panel is open";
        auto collection = panel ? findCollection(panel) : nullptr;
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
        auto index = editor->layerStack().activeLayerIndex;
        return index >= 0 && size_t(index) < editor->layerStack().layers.size() ? editor->layerStack().layers[size_t(index)] : nullptr;
    }

    // A card the wizard made from the first premade layout: the shipped blank
    // project filled by an editor in the background and saved. Returns its
    // folder name (empty when the blank project is missing); the opener
    // stays set up for a US card.
    std::string makePremadeCard()
    {
        return makePremadeCard([](QVDrawingViewController& filler) {
            filler.premade = testsupport::firstPremadeLayout("Ornivel Studio");
        });
    }

    // The same with the side's layout set by `fill` on the background editor.
    std::string makePremadeCard(const std::function<void(QVDrawingViewController&)>& fill, bool front = true)
    {
        namespace fs = std::filesystem;
        auto list = base::Bundle::main().pathForResource("layers.txt", "", "Logo Preview Projects/Empty Project/Front");
        EXPECT_TRUE(list);
        if (!list)
            return {};
        auto id = base::UUID().uuidString();
        auto project = cardpaths::drawingsFolderPath() / id;
        fs::create_directories(project);
        fs::copy(list->parent_path().parent_path(), project, fs::copy_options::recursive);

        opener = std::make_shared<FakeOpener>();
        opener->width = kUSCard.width;
        opener->height = kUSCard.height;
        opener->background = gfx::Color::white();
        auto filler = QVDrawingViewController::create();
        filler->sideState().drawingID = id;
        filler->sideState().isNewProject = true;
        filler->sideState().isFrontCardProject = front;
        filler->isBackgroundProjSetup = true;
        fill(*filler);
        filler->delegate = opener;
        auto bounds = root->view()->bounds();
        filler->view()->setFrame({ bounds.width(), 0, bounds.width(), bounds.height() });
        root->view()->addSubview(filler->view());
        host.advance(0.5);
        filler->finishEditing();
        host.advance(1);
        filler->cleanEditView();
        host.advance(0.5);
        return id;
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
