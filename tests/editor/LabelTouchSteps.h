#pragma once

// What a finger does to text labels on the open editor: a label added with
// "+T" and typed into, the swatch strip and the text bar's sliders, the
// layer list's rows, the save tab and the side opened again; and the side as
// it was stored.
#include "EditorTouchSteps.h"
#include "SwatchTap.h"

#include "components/SwatchColorPicker.h"
#include "editor/EditorTextToolBar.h"
#include "editor/layers/QVLayersViewController.h"
#include "editor/EditorPaintTools.h"
#include "editor/text/QVAttributedTextView.h"
#include "editor/text/QVStickerLabelView.h"
#include "storage/CardSideReader.h"
#include "platform/kit/ValuePopUpSlider.h"

#include <algorithm>

using namespace ornivel;

class LabelTouchSteps : public EditorTouchSteps {
protected:
    // Slides a slider's thumb from where it is to a share of its track.
    void slide(const std::shared_ptr<kit::ValuePopUpSlider>& slider, double share)
    {
        ASSERT_TRUE(slider);
        auto track = slider->bounds();
        double range = slider->maximumValue() - slider->minimumValue();
        double at = range > 0 ? (slider->value() - slider->minimumValue()) / range : 0;
        auto from = slider->convertPoint({ std::max(2.0, track.width() * at), track.height() / 2 }, nullptr);
        auto to = slider->convertPoint({ track.width() * share, track.height() / 2 }, nullptr);
        host.drag(from, to, 10, 0.3);
        settle(0.6);
    }

    // A tap on a swatch of the strip under the card; the colour it shows.
    gfx::Color tapSwatch(int index) { return editortest::tapSwatch(host, *editor->paintTools().colorMenus().mainColorPickerView(), index); }

    struct AddedLabel {
        std::shared_ptr<QVStickerLabelView> label;
        std::shared_ptr<QVDrawingLayer> record;
    };
    // "+T" on the text tab, a tap for the caret, the words typed and the
    // keyboard's "Done": the new label, still the one being edited, and its layer.
    AddedLabel addLabel(const std::string& words)
    {
        if (editor->activeTabName != "Text")
            press(editor->panels().textToolButton());
        // The add button rests a second after each press.
        press(editor->panels().textButtonAdd(), 1.2);
        AddedLabel added { editor->layerStack().currentlyEditingLabel, editor->layerStack().activeRecord() };
        EXPECT_TRUE(added.label) << "\"+T\" chose no label";
        if (!added.label)
            return {};
        typeInto(added.label, words);
        EXPECT_EQ(added.label->labelTextView->text(), words);
        return added;
    }
    // A tap on the label for the caret, the words typed and the keyboard's "Done".
    void typeInto(const std::shared_ptr<QVStickerLabelView>& label, const std::string& words)
    {
        host.tap(middleOf(label));
        settle(0.3);
        EXPECT_TRUE(label->labelTextView->isFirstResponder()) << "the label took no caret";
        host.typeText(words);
        closeKeyboard(label);
    }

    // The keyboard's "Done" where its bar shows, else the keyboard put away.
    void closeKeyboard(const std::shared_ptr<QVStickerLabelView>& label)
    {
        if (auto done = shownTitled("Done")) {
            press(done);
            return;
        }
        label->labelTextView->resignFirstResponder();
        settle(0.5);
    }

    // The labels as the card stacks them, the front-most first.
    std::vector<std::shared_ptr<QVStickerLabelView>> labelsFrontToBack() const
    {
        auto labels = editor->layerStack().labels;
        auto container = editor->panels().layerContainerView();
        auto place = [&](const std::shared_ptr<QVStickerLabelView>& label) {
            auto& views = container->subviews();
            return std::find(views.begin(), views.end(), label) - views.begin();
        };
        std::stable_sort(labels.begin(), labels.end(), [&](const auto& a, const auto& b) { return place(a) > place(b); });
        return labels;
    }
    std::vector<std::string> textsFrontToBack() const
    {
        std::vector<std::string> texts;
        for (auto& label : labelsFrontToBack())
            texts.push_back(label->labelTextView->text());
        return texts;
    }

    // The layer list, opened with its button when it is not shown.
    std::shared_ptr<QVLayersViewController> openLayerList()
    {
        auto list = editor->panels().layersViewController();
        if (!list || list->view()->isHidden())
            press(editor->panels().toggleLayersButton());
        list = editor->panels().layersViewController();
        EXPECT_TRUE(list && !list->view()->isHidden()) << "the layer list did not open";
        return list;
    }
    // A tap on the list's row of a record.
    void tapListRow(const std::shared_ptr<QVLayersViewController>& list, const std::shared_ptr<QVDrawingLayer>& record)
    {
        auto& layers = editor->layerStack().layers;
        auto& rows = *list->collectionView;
        for (int section = 0; section < rows.numberOfSections(); ++section) {
            auto cell = rows.cellForItem({ section, 0 });
            if (!cell || cell->tag() < 0 || size_t(cell->tag()) >= layers.size() || layers[size_t(cell->tag())] != record)
                continue;
            auto attributes = rows.layoutAttributesForItem({ section, 0 });
            ASSERT_TRUE(attributes);
            host.tap(rows.convertPoint(attributes->center(), nullptr));
            settle();
            return;
        }
        FAIL() << "the list shows no row of the layer " << record->layerName;
    }

    // The save tab writes the side and closes the editor; the side's folder name.
    std::string saveWithTheSaveTab()
    {
        auto id = editor->sideState().drawingID;
        press(editor->panels().saveTabButton(), 1.5);
        EXPECT_NE(std::find(opener->messages.begin(), opener->messages.end(), "closeEditView"), opener->messages.end())
            << "the save tab did not close the editor";
        return id;
    }
    // The side opened again as the gallery opens it.
    void reopen(const std::string& id)
    {
        editor->cleanEditView();
        editor.reset();
        openEditor(kUSCard, id);
        settle(2);
    }
    static CardSideContents storedSide(const std::string& id) { return cardside::read(cardpaths::cardSideFolder(id, true)); }
    // The label archives of the stored side, topmost layer first.
    static std::vector<TextLabelAttributes> storedLabels(const std::string& id)
    {
        std::vector<TextLabelAttributes> labels;
        for (auto& layer : storedSide(id).layers)
            if (layer.label)
                labels.push_back(*layer.label);
        return labels;
    }
};

// The label steps on the editor open on a US card, in the device profile the
// test is given.
class LabelTouchStepsOnDevice : public LabelTouchSteps, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        LabelTouchSteps::SetUp();
        useDevice(GetParam());
        openEditor(kUSCard);
    }
    EditorTextToolBar& bar() { return editor->textToolBar(); }
};
