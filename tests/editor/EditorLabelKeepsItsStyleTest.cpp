// A label keeps what the person gave it: its style through undo and redo
// and through the transform a layer-list choice starts or the layer
// settings closing or clearing a picture restart, its place in front
// of or behind another label on the same centre, its alignment and its
// clear shadow through Save and opening the side again, and a new label
// its picture; its text shows in
// the layer list of a freshly opened side, in the colour it was given; and the text bar's controls
// follow the label tapped.
#include "LabelTouchSteps.h"
#include "LayerListRows.h"

#include "components/ValueStepper.h"
#include "editor/EditorButtonRow.h"
#include "editor/LayerFrame.h"
#include "editor/layers/QVLayersSettingsVC.h"
#include "editor/text/FPFontPickerView.h"
#include "storage/ColorText.h"
#include "storage/QVDrawingLayer.h"
#include "platform/gfx/Contrast.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

#include <cmath>
#include <sstream>

using namespace ornivel;

namespace {

// How many pixels of a picture pass a test of their premultiplied ARGB.
int pixelsWhere(const gfx::Image& picture, const std::function<bool(uint32_t)>& passes)
{
    int count = 0;
    for (int y = 0; y < picture.pixelHeight(); ++y)
        for (int x = 0; x < picture.pixelWidth(); ++x)
            if (passes(picture.pixelARGB(x, y)))
                ++count;
    return count;
}

// How many pixels of a picture lie close to a colour.
int pixelsNear(const gfx::Image& picture, gfx::Color color)
{
    auto rgba = color.rgba().value_or(gfx::RGBA {});
    return pixelsWhere(picture, [rgba](uint32_t argb) {
        constexpr double kClose = 40;
        double r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
        return std::abs(r - rgba.red * 255) < kClose && std::abs(g - rgba.green * 255) < kClose && std::abs(b - rgba.blue * 255) < kClose;
    });
}

// Bright pixels (a luminance over 0.3).
int brightPixels(const gfx::Image& picture)
{
    return pixelsWhere(picture, [](uint32_t argb) { return gfx::relativeLuminanceOfPixel(argb) > 0.3; });
}

// What a label archive says of the label's words and look: everything but
// where it stands.
struct StoredLook {
    std::optional<std::string> text, textColor, fontName, strokeColor, shadowColor;
    std::optional<int64_t> textAlignment, underlineStyle;
    std::optional<double> strokeTransparency, strokeSize, shadowSize;
    std::optional<float> shadowTransparency;
    double textAlpha, fontSize, shadowOffsetX, shadowOffsetY;
    std::optional<gfx::Shadow> textShadow;
    bool operator==(const StoredLook&) const = default;

    static StoredLook of(const TextLabelAttributes& a)
    {
        return { a.text, a.textColor, a.fontName, a.strokeColor, a.shadowColor, a.textAlignment, a.underlineStyle,
            a.strokeTransparency, a.strokeSize, a.shadowSize, a.shadowTransparency, a.textAlpha, a.fontSize, a.shadowOffsetX,
            a.shadowOffsetY, a.textShadow };
    }
};

std::vector<StoredLook> looksOf(const std::vector<TextLabelAttributes>& labels)
{
    std::vector<StoredLook> looks;
    for (auto& label : labels)
        looks.push_back(StoredLook::of(label));
    return looks;
}

std::vector<std::string> textsOf(const std::vector<TextLabelAttributes>& labels)
{
    std::vector<std::string> texts;
    for (auto& label : labels)
        texts.push_back(label.text.value_or("(no text)"));
    return texts;
}

// The look a label shows, in words: its text's attributes and its layer's shadow.
struct ShownLook {
    static std::string of(const QVStickerLabelView& label)
    {
        auto a = label.labelTextView->attributedText().attributesAt(0);
        auto& layer = *label.layer();
        std::ostringstream out;
        out << "colour " << hexString(a.foregroundColor).value_or("none") << ", outline " << hexString(a.strokeColor).value_or("none")
            << " " << a.strokeWidth.value_or(0) << ", underline " << int(a.underlineStyle.value_or(gfx::UnderlineStyle::None))
            << ", font " << (a.font ? a.font->fontName() + " " + std::to_string(a.font->pointSize()) : "none") << ", alignment "
            << int(a.paragraphStyle ? a.paragraphStyle->alignment : gfx::TextAlignment::Natural) << ", shadow "
            << hexString(layer.shadowColor()).value_or("none") << " at " << layer.shadowOffset().width << " "
            << layer.shadowOffset().height << " blur " << layer.shadowRadius();
        return out.str();
    }
};

class LabelKeepsItsStyle : public LabelTouchStepsOnDevice {
protected:

    std::shared_ptr<QVDrawingLayer> firstOfKind(const std::string& kind) const
    {
        for (auto& record : editor->layerStack().layers)
            if (record && record->layerName == kind)
                return record;
        return nullptr;
    }
    // The first swatch of the strip whose colour passes `fits`.
    int swatchWhere(const std::function<bool(gfx::Color)>& fits)
    {
        auto& colors = editor->paintTools().colorMenus().mainColorPickerView()->colors();
        for (size_t index = 0; index < colors.size(); ++index)
            if (fits(colors[index]))
                return int(index);
        ADD_FAILURE() << "no swatch fits";
        return 0;
    }
    // A light, clearly coloured swatch (no grey), far from any shadow's dark.
    int lightSwatch()
    {
        return swatchWhere([](gfx::Color color) {
            auto hsb = color.hsba();
            double luminance = gfx::relativeLuminance(color);
            return hsb && hsb->saturation > 0.6 && luminance > 0.35 && luminance < 0.75;
        });
    }
    // A dark, clearly coloured swatch.
    int darkSwatch()
    {
        return swatchWhere([](gfx::Color color) {
            auto hsb = color.hsba();
            double luminance = gfx::relativeLuminance(color);
            return hsb && hsb->saturation > 0.6 && luminance > 0.05 && luminance < 0.15;
        });
    }
    // The layer's row chosen in the list, its settings opened by a tap on the
    // chosen row, and their transform button: the label's transform starts
    // and its text is recorded as an undo step.
    void transformFromTheList(const std::shared_ptr<QVLayersViewController>& list, const std::shared_ptr<QVDrawingLayer>& record)
    {
        auto popUp = settingsFromTheList(list, record);
        ASSERT_TRUE(popUp) << "the chosen row opened no settings";
        press(popUp->transformButton);
    }
    // The layer's row chosen in the list and its settings opened by a tap on
    // the chosen row; null when they did not open.
    std::shared_ptr<QVLayersSettingsVC> settingsFromTheList(const std::shared_ptr<QVLayersViewController>& list,
        const std::shared_ptr<QVDrawingLayer>& record)
    {
        auto shown = [this] {
            auto popUp = editor->panels().settingsPopUp();
            return popUp && popUp->isViewLoaded() && !popUp->view()->isHidden();
        };
        tapListRow(list, record);
        if (!shown())
            tapListRow(list, record);
        return shown() ? editor->panels().settingsPopUp() : nullptr;
    }
    // A tap on the screen above the open settings pop-up, which closes it.
    void tapBesideTheSettings(const std::shared_ptr<QVLayersSettingsVC>& popUp)
    {
        auto closer = editor->panels().closeSettingsPopUpButton();
        ASSERT_TRUE(closer && !closer->isHidden()) << "nothing beside the settings takes a tap";
        auto shown = popUp->view()->convertRect(popUp->view()->bounds(), nullptr);
        gfx::Point beside { shown.midX(), shown.minY() / 2 };
        ASSERT_EQ(closer->window()->hitTest(beside, nullptr), closer) << "the tap beside the settings lands elsewhere";
        host.tap(beside);
        settle();
    }
    // The text tab opened, and the label chosen by a tap on the card.
    void chooseOnTheCard(const std::shared_ptr<QVStickerLabelView>& label)
    {
        if (editor->activeTabName != "Text")
            press(editor->panels().textToolButton());
        host.tap(middleOf(label));
        settle(1);
    }
    void closeTheTextTab()
    {
        if (editor->activeTabName == "Text")
            press(editor->panels().textToolButton());
    }
    // The label at this point chosen, a second tap for the caret and
    // "Done": the card counts as changed, its words stay.
    void visitWithTheKeyboard(gfx::Point at)
    {
        if (editor->activeTabName != "Text")
            press(editor->panels().textToolButton());
        host.tap(at);
        settle(1);
        auto label = editor->layerStack().currentlyEditingLabel;
        ASSERT_TRUE(label) << "the tap chose no label";
        if (!label->labelTextView->isFirstResponder()) {
            host.tap(at);
            settle(0.5);
        }
        ASSERT_TRUE(label->labelTextView->isFirstResponder()) << "the label took no caret";
        closeKeyboard(label);
    }
    // Shown to the person: in the window, not hidden, not see-through.
    bool shownInTheWindow(const std::shared_ptr<ui::View>& view) const
    {
        if (!view || !view->window())
            return false;
        for (auto at = view; at; at = at->superview())
            if (at->isHidden() || at->alpha() <= 0.01)
                return false;
        auto frame = view->convertRect(view->bounds(), nullptr);
        return frame.intersects(ui::Screen::main().bounds());
    }
    static gfx::Image flatOf(const std::string& id) { return gfx::Image::fromFile(cardpaths::cardSideFolder(id, true) / "flat.png"); }
};

TEST_P(LabelKeepsItsStyle, UndoAfterTheLayerListStartedItsTransformKeepsTheLabelsLookOnTheCardAndInTheSave)
{
    auto [label, record] = addLabel("Kept");
    ASSERT_TRUE(label);
    auto titleColour = tapSwatch(lightSwatch());
    press(bar().strokeEditButton());
    auto outlineColour = tapSwatch(darkSwatch());
    slide(bar().sizeSlider(), 0.3);
    press(bar().underlineSingle());
    press(bar().shadowEditButton());
    tapSwatch(darkSwatch());
    slide(bar().offsetXSlider(), 0.8);
    auto styled = ShownLook::of(*label);
    ASSERT_EQ(label->labelTextView->foregroundColor(), titleColour);
    ASSERT_EQ(label->labelTextView->strokeColor(), outlineColour);
    ASSERT_EQ(label->labelTextView->underline(), gfx::UnderlineStyle::Single);
    closeTheTextTab();

    // The card's own first layer, then the label's from the list: choosing
    // it starts its transform, and a key typed then is an undo step of the
    // label's words.
    auto list = openLayerList();
    ASSERT_TRUE(list);
    transformFromTheList(list, record);
    ASSERT_EQ(editor->layerStack().currentlyEditingLabel, label) << "the list's row did not start the label's transform";
    typeInto(label, "!");
    ASSERT_EQ(label->labelTextView->text(), "Kept!");
    auto undo = editor->buttonRow().undoButton();
    ASSERT_TRUE(undo->isEnabled());
    press(undo);
    EXPECT_EQ(label->labelTextView->text(), "Kept");
    EXPECT_EQ(ShownLook::of(*label), styled) << "undo left the label plain";
    ASSERT_TRUE(editor->buttonRow().redoButton()->isEnabled());
    press(editor->buttonRow().redoButton());
    EXPECT_EQ(ShownLook::of(*label), styled) << "redo left the label plain";
    EXPECT_EQ(label->labelTextView->text(), "Kept!");
    saveScreen(std::string("editor-label-style-after-undo-") + GetParam() + ".png");

    auto id = saveWithTheSaveTab();
    auto flat = flatOf(id);
    ASSERT_TRUE(flat);
    EXPECT_GT(pixelsNear(flat, titleColour), 20) << "the saved card shows the label without its colour";
    auto stored = storedLabels(id);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].textColor, hexString(titleColour));
    EXPECT_EQ(stored[0].strokeColor, hexString(outlineColour));
    EXPECT_EQ(stored[0].underlineStyle, int64_t(gfx::UnderlineStyle::Single));
}

TEST_P(LabelKeepsItsStyle, TwoLabelsOnOneCentreKeepTheirLooksAndTheirStackingThroughSavesAndOpenings)
{
    auto [older, olderRecord] = addLabel("Older");
    ASSERT_TRUE(older);
    auto olderColour = tapSwatch(lightSwatch());
    auto [newer, newerRecord] = addLabel("Newer");
    ASSERT_TRUE(newer);
    auto newerColour = tapSwatch(darkSwatch());
    ASSERT_EQ(older->center(), newer->center()) << "the second label was moved";
    ASSERT_EQ(textsFrontToBack(), (std::vector<std::string> { "Newer", "Older" }));
    auto olderLook = ShownLook::of(*older);
    auto newerLook = ShownLook::of(*newer);

    // The older label's layer chosen from the list starts a transform on the
    // centre both labels share; undoing a key typed then leaves both as they were.
    closeTheTextTab();
    auto list = openLayerList();
    ASSERT_TRUE(list);
    transformFromTheList(list, olderRecord);
    ASSERT_EQ(editor->layerStack().currentlyEditingLabel, older) << "the list's row did not start the older label's transform";
    typeInto(older, "!");
    ASSERT_EQ(older->labelTextView->text(), "Older!");
    press(editor->buttonRow().undoButton());
    EXPECT_EQ(older->labelTextView->text(), "Older");
    EXPECT_EQ(ShownLook::of(*older), olderLook) << "the older label lost its look";
    EXPECT_EQ(ShownLook::of(*newer), newerLook) << "the newer label lost its look";
    press(editor->panels().toggleLayersButton());

    auto id = saveWithTheSaveTab();
    auto first = storedLabels(id);
    ASSERT_EQ(textsOf(first), (std::vector<std::string> { "Newer", "Older" })) << "the front label is not stored on the top layer";
    EXPECT_EQ(first[0].textColor, hexString(newerColour));
    EXPECT_EQ(first[1].textColor, hexString(olderColour));

    for (int opening = 0; opening < 2; ++opening) {
        reopen(id);
        ASSERT_EQ(textsFrontToBack(), (std::vector<std::string> { "Newer", "Older" })) << "opening " << opening << " swapped the labels";
        auto shown = labelsFrontToBack();
        EXPECT_EQ(hexString(shown[0]->labelTextView->foregroundColor()), hexString(newerColour));
        EXPECT_EQ(hexString(shown[1]->labelTextView->foregroundColor()), hexString(olderColour));
        visitWithTheKeyboard(middleOf(shown[0]));
        saveWithTheSaveTab();
        EXPECT_EQ(looksOf(storedLabels(id)), looksOf(first)) << "save " << opening + 2 << " stored other labels";
    }
}

// Two ways a person puts the layer settings away: a tap beside the pop-up
// opened on the older label's layer, or Clear in a picture layer's settings
// (which leaves the top layer, the newer label's, the active one).
struct SettingsPutAway {
    const char* how;
    bool clearThePicture;
};
constexpr SettingsPutAway kSettingsPutAway[] = {
    { "a tap beside the older label's settings", false },
    { "Clear in the picture's settings", true },
};

TEST_P(LabelKeepsItsStyle, TwoLabelsOnOneCentreKeepTheirLooksWhenTheLayerSettingsAreClosedOrAPictureCleared)
{
    for (auto& putAway : kSettingsPutAway) {
        SCOPED_TRACE(putAway.how);
        // Each way on a new card: the save closed the last one.
        if (&putAway != &kSettingsPutAway[0]) {
            editor->cleanEditView();
            editor.reset();
            openEditor(kUSCard);
        }
        // A picture, clear of the labels' centre.
        auto picture = placeVectorPatternOnTheLeft(5);
        ASSERT_TRUE(picture);

        // Two labels added with "+T" on one centre, each given its own look:
        // the older an outline and an underline, the newer a shadow.
        auto [older, olderRecord] = addLabel("Older");
        ASSERT_TRUE(older);
        press(bar().strokeEditButton());
        auto olderOutline = tapSwatch(darkSwatch());
        slide(bar().sizeSlider(), 0.3);
        press(bar().underlineSingle());
        auto [newer, newerRecord] = addLabel("Newer");
        ASSERT_TRUE(newer);
        press(bar().shadowEditButton());
        auto newerShadow = tapSwatch(lightSwatch());
        slide(bar().offsetXSlider(), 0.8);
        ASSERT_EQ(older->center(), newer->center()) << "the second label was moved";
        ASSERT_EQ(hexString(older->labelTextView->strokeColor()), hexString(olderOutline));
        ASSERT_LT(older->labelTextView->strokeWidth(), 0);
        ASSERT_EQ(older->labelTextView->underline(), gfx::UnderlineStyle::Single);
        ASSERT_EQ(hexString(newer->layer()->shadowColor()), hexString(newerShadow));
        auto olderColour = hexString(older->labelTextView->foregroundColor());
        auto newerColour = hexString(newer->labelTextView->foregroundColor());
        auto olderLook = ShownLook::of(*older);
        auto newerLook = ShownLook::of(*newer);
        closeTheTextTab();

        auto list = openLayerList();
        ASSERT_TRUE(list);
        auto popUp = settingsFromTheList(list, putAway.clearThePicture ? picture : olderRecord);
        ASSERT_TRUE(popUp) << "the chosen row opened no settings";
        if (putAway.clearThePicture) {
            press(popUp->clearButton);
            ASSERT_EQ(picture->imageView->center(), gfx::Point(4400, 4400)) << "Clear left the picture on the card";
        } else {
            tapBesideTheSettings(popUp);
        }
        ASSERT_TRUE(popUp->view()->isHidden()) << "the settings stayed open";
        EXPECT_EQ(ShownLook::of(*older), olderLook) << "the older label lost its look on the card";
        EXPECT_EQ(ShownLook::of(*newer), newerLook) << "the newer label lost its look on the card";
        EXPECT_EQ(older->labelTextView->text(), "Older");
        EXPECT_EQ(newer->labelTextView->text(), "Newer");
        press(editor->panels().toggleLayersButton());

        auto id = saveWithTheSaveTab();
        auto stored = storedLabels(id);
        ASSERT_EQ(textsOf(stored), (std::vector<std::string> { "Newer", "Older" }));
        EXPECT_EQ(stored[0].textColor, newerColour) << "the newer label was saved in another colour";
        EXPECT_EQ(stored[0].shadowColor, hexString(newerShadow)) << "the newer label was saved without its shadow";
        EXPECT_EQ(stored[1].textColor, olderColour) << "the older label was saved in another colour";
        EXPECT_EQ(stored[1].strokeColor, hexString(olderOutline)) << "the older label was saved without its outline";
        EXPECT_EQ(stored[1].underlineStyle, int64_t(gfx::UnderlineStyle::Single)) << "the older label was saved without its underline";
    }
}

TEST_P(LabelKeepsItsStyle, EverythingALabelWasGivenComesBackAfterSaveAndOpeningAndStaysThroughTheNextSave)
{
    auto [label, record] = addLabel("Right\naligned");
    ASSERT_TRUE(label);
    auto& text = *label->labelTextView;
    // The title mode: a font from the strip, a colour, less opacity, and the
    // alignment button from the centre to the right.
    auto fontName = text.fontName();
    auto titleColour = tapSwatch(darkSwatch());
    press(bar().stepper()->decreaseButton(), 0.3);
    press(bar().stepper()->decreaseButton(), 0.3);
    double opacity = bar().stepper()->value() / 100;
    ASSERT_LT(opacity, 1);
    ASSERT_EQ(text.alignment(), gfx::TextAlignment::Center);
    press(bar().AlignmentEditButton());
    ASSERT_EQ(text.alignment(), gfx::TextAlignment::Right);
    // The outline and the underline.
    press(bar().strokeEditButton());
    auto outlineColour = tapSwatch(lightSwatch());
    slide(bar().sizeSlider(), 0.4);
    press(bar().underlineSingle());
    // The shadow.
    press(bar().shadowEditButton());
    auto shadowColour = tapSwatch(lightSwatch() + 1);
    slide(bar().sizeSlider(), 0.5);
    slide(bar().offsetXSlider(), 0.8);
    slide(bar().offsetYSlider(), 0.7);
    for (int step = 0; step < 3; ++step)
        press(bar().stepper()->increaseButton(), 0.3);
    auto& layer = *label->layer();
    ASSERT_GT(layer.shadowOpacity(), 0);

    auto id = saveWithTheSaveTab();
    auto first = storedLabels(id);
    ASSERT_EQ(first.size(), 1u);
    auto& stored = first[0];
    EXPECT_EQ(stored.text, "Right\naligned");
    EXPECT_EQ(stored.fontName, fontName);
    EXPECT_EQ(stored.textColor, hexString(titleColour));
    EXPECT_NEAR(stored.textAlpha, opacity, 1e-6);
    EXPECT_EQ(stored.textAlignment, int64_t(gfx::TextAlignment::Right)) << "the alignment chosen was not stored";
    EXPECT_EQ(stored.strokeColor, hexString(outlineColour));
    EXPECT_EQ(stored.underlineStyle, int64_t(gfx::UnderlineStyle::Single));
    EXPECT_EQ(stored.shadowColor, hexString(shadowColour));
    EXPECT_NEAR(stored.shadowTransparency.value_or(0), layer.shadowOpacity(), 1e-6);
    EXPECT_EQ((gfx::Size { stored.shadowOffsetX, stored.shadowOffsetY }), layer.shadowOffset());

    reopen(id);
    ASSERT_EQ(editor->layerStack().labels.size(), 1u);
    auto reopened = editor->layerStack().labels[0];
    auto& again = *reopened->labelTextView;
    EXPECT_EQ(again.text(), "Right\naligned");
    EXPECT_EQ(again.alignment(), gfx::TextAlignment::Right) << "the label came back with another alignment";
    EXPECT_EQ(again.fontName(), fontName);
    EXPECT_EQ(hexString(again.foregroundColor()), hexString(titleColour));
    EXPECT_EQ(hexString(again.strokeColor()), hexString(outlineColour));
    EXPECT_EQ(again.underline(), gfx::UnderlineStyle::Single);
    EXPECT_NEAR(again.alpha(), opacity, 1e-6);
    EXPECT_EQ(hexString(reopened->layer()->shadowColor()), hexString(shadowColour));

    // The alignment button steps the reopened label round to where it was.
    chooseOnTheCard(reopened);
    ASSERT_EQ(editor->layerStack().currentlyEditingLabel, reopened);
    std::vector<gfx::TextAlignment> steps;
    for (int step = 0; step < 3; ++step) {
        press(bar().AlignmentEditButton());
        steps.push_back(again.alignment());
    }
    EXPECT_EQ(steps, (std::vector { gfx::TextAlignment::Left, gfx::TextAlignment::Center, gfx::TextAlignment::Right }))
        << "the alignment button does not step a reopened label";
    visitWithTheKeyboard(middleOf(reopened));
    saveWithTheSaveTab();
    EXPECT_EQ(looksOf(storedLabels(id)), looksOf(first)) << "the second save stored another look";
}

TEST_P(LabelKeepsItsStyle, AClearShadowStaysClearAfterSaveAndOpening)
{
    auto [label, record] = addLabel("Clear");
    ASSERT_TRUE(label);
    tapSwatch(lightSwatch());
    // The new label's shadow colour is clear: a size and an opacity show nothing.
    press(bar().shadowEditButton());
    slide(bar().sizeSlider(), 0.6);
    for (int step = 0; step < 5; ++step)
        press(bar().stepper()->increaseButton(), 0.3);
    ASSERT_EQ(label->layer()->shadowColor().alpha(), 0);
    ASSERT_GT(label->layer()->shadowOpacity(), 0);
    auto id = saveWithTheSaveTab();

    reopen(id);
    ASSERT_EQ(editor->layerStack().labels.size(), 1u);
    auto reopened = editor->layerStack().labels[0];
    EXPECT_EQ(reopened->layer()->shadowColor().alpha(), 0) << "the clear shadow came back opaque";
    visitWithTheKeyboard(middleOf(reopened));
    saveWithTheSaveTab();
    auto stored = storedLabels(id);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].shadowColor, "YES") << "the clear shadow is stored as a colour that reads back opaque";
}

TEST_P(LabelKeepsItsStyle, ALabelAddedAndSavedAtOnceLooksTheSameWhenTheSideOpensAgain)
{
    press(editor->panels().textToolButton());
    press(editor->panels().textButtonAdd(), 1.2);
    ASSERT_TRUE(editor->layerStack().currentlyEditingLabel) << "\"+T\" chose no label";
    auto saved = editor->renderCardImage();
    auto id = saveWithTheSaveTab();

    reopen(id);
    ASSERT_EQ(editor->layerStack().labels.size(), 1u);
    auto reopened = editor->renderCardImage();
    ASSERT_EQ(reopened.pixelWidth(), saved.pixelWidth());
    ASSERT_EQ(reopened.pixelHeight(), saved.pixelHeight());
    int differing = 0;
    for (int y = 0; y < saved.pixelHeight(); ++y)
        for (int x = 0; x < saved.pixelWidth(); ++x)
            if (saved.pixelARGB(x, y) != reopened.pixelARGB(x, y))
                ++differing;
    EXPECT_EQ(differing, 0) << "the label drew otherwise once its side was opened again";
}

TEST_P(LabelKeepsItsStyle, TheLayerListShowsTheTextOfAFreshlyOpenedSide)
{
    auto [label, record] = addLabel("Preview");
    ASSERT_TRUE(label);
    tapSwatch(lightSwatch());
    auto id = saveWithTheSaveTab();
    reopen(id);

    auto list = openLayerList();
    ASSERT_TRUE(list);
    settle(2);
    auto& layers = editor->layerStack().layers;
    std::shared_ptr<ui::ImageView> preview;
    for (int section = 0; section < list->collectionView->numberOfSections(); ++section) {
        auto cell = list->collectionView->cellForItem({ section, 0 });
        if (!cell || cell->tag() < 0 || size_t(cell->tag()) >= layers.size() || layers[size_t(cell->tag())]->layerName != "Text")
            continue;
        for (auto& view : cell->contentView()->subviews())
            if (auto image = std::dynamic_pointer_cast<ui::ImageView>(view); image && !preview)
                preview = image;
    }
    ASSERT_TRUE(preview) << "the list shows no row of the text layer";
    EXPECT_TRUE(std::filesystem::exists(cardpaths::drawingsFolderPath() / "layerPreview" / (editor->layerStack().layers[0]->layerID + ".jpg")));
    saveScreen(std::string("editor-label-preview-reopened-") + GetParam() + ".png");
    ASSERT_TRUE(preview->image()) << "the text layer's row shows no preview";
    EXPECT_GT(brightPixels(preview->image()), 20) << "the text layer's preview is blank";
}

// A label given a colour from the strip: the layer list, opened after, shows
// the label in that colour and not in the one it had when it was added.
TEST_P(LabelKeepsItsStyle, TheLayerListShowsALabelInTheColourItWasGiven)
{
    auto [label, record] = addLabel("Hue");
    ASSERT_TRUE(label);
    auto colour = tapSwatch(lightSwatch());
    ASSERT_EQ(label->labelTextView->foregroundColor(), colour);
    closeTheTextTab();

    auto list = openLayerList();
    ASSERT_TRUE(list);
    settle(1);
    auto preview = editortest::previewOfRow(*list, editor->layerStack().layers, record);
    saveScreen(std::string("editor-label-recoloured-list-") + GetParam() + ".png");
    ASSERT_TRUE(preview) << "the list shows no row of the label";
    EXPECT_GT(pixelsNear(preview, colour), 20) << "the label's row shows it without its new colour";
}

TEST_P(LabelKeepsItsStyle, TheOutlineControlsGiveWayToTheTitleModeWhenAnotherLabelIsTapped)
{
    auto [first, firstRecord] = addLabel("First");
    ASSERT_TRUE(first);
    // Moved to the card's left, clear of where the next label goes.
    auto bounds = editor->panels().layerContainerView()->bounds();
    auto at = first->center();
    host.drag(onCard(at), onCard({ bounds.width() * 0.2, at.y }), 10, 0.5);
    settle(0.3);
    ASSERT_LT(first->center().x, at.x - 20) << "the drag did not move the label";
    auto [second, secondRecord] = addLabel("Second");
    ASSERT_TRUE(second);

    press(bar().strokeEditButton());
    ASSERT_TRUE(bar().strokeEditingActive());
    ASSERT_TRUE(shownInTheWindow(bar().sizeSlider()));
    ASSERT_EQ(bar().sizeSliderLabel()->text(), "Stroke Size");

    host.tap(middleOf(first));
    settle(1);
    ASSERT_EQ(editor->layerStack().currentlyEditingLabel, first) << "the tap did not choose the other label";
    EXPECT_TRUE(bar().titleEditingActive());
    EXPECT_FALSE(shownInTheWindow(bar().sizeSlider())) << "the \"Stroke Size\" slider stayed on the bar";
    EXPECT_TRUE(shownInTheWindow(bar().fontPickerView())) << "the font strip did not come back";

    // The outline mode chosen again acts on the label tapped.
    press(bar().strokeEditButton());
    ASSERT_TRUE(shownInTheWindow(bar().sizeSlider()));
    slide(bar().sizeSlider(), 0.6);
    EXPECT_LT(first->labelTextView->strokeWidth(), -2);
}

// Save writes a side only when it changed since it was opened: one styling
// action, and nothing else, on a side opened again is such a change.
TEST_P(LabelKeepsItsStyle, OneStylingActionAloneOnAnOpenedSideIsSaved)
{
    auto [label, record] = addLabel("Styled");
    ASSERT_TRUE(label);
    auto id = saveWithTheSaveTab();
    auto firstFont = storedLabels(id).at(0).fontName;
    struct Case {
        const char* action;
        std::function<void()> act;
        std::function<bool(const TextLabelAttributes&)> stored;
    };
    const Case cases[] = {
        { "a font from the strip", [this] { swipeTheFontStrip(); },
            [&](const TextLabelAttributes& a) { return a.fontName != firstFont; } },
        { "the alignment button", [this] { press(bar().AlignmentEditButton()); },
            [](const TextLabelAttributes& a) { return a.textAlignment == int64_t(gfx::TextAlignment::Right); } },
        { "the stepper's minus", [this] { press(bar().stepper()->decreaseButton(), 0.3); },
            [](const TextLabelAttributes& a) { return a.textAlpha < 1; } },
        { "a single underline",
            [this] {
                press(bar().strokeEditButton());
                press(bar().underlineSingle());
            },
            [](const TextLabelAttributes& a) { return a.underlineStyle == int64_t(gfx::UnderlineStyle::Single); } },
        { "no underline",
            [this] {
                press(bar().strokeEditButton());
                press(bar().underlineNone());
            },
            [](const TextLabelAttributes& a) { return a.underlineStyle == int64_t(gfx::UnderlineStyle::None); } },
        { "the outline's size",
            [this] {
                press(bar().strokeEditButton());
                slide(bar().sizeSlider(), 0.6);
            },
            [](const TextLabelAttributes& a) { return a.strokeSize.value_or(0) < -2; } },
        { "the shadow's offset",
            [this] {
                press(bar().shadowEditButton());
                slide(bar().offsetXSlider(), 0.8);
            },
            [](const TextLabelAttributes& a) { return a.shadowOffsetX > 1; } },
    };
    for (auto& step : cases) {
        SCOPED_TRACE(step.action);
        reopen(id);
        ASSERT_EQ(editor->layerStack().labels.size(), 1u);
        chooseOnTheCard(editor->layerStack().labels[0]);
        ASSERT_TRUE(editor->layerStack().currentlyEditingLabel) << "the tap chose no label";
        ASSERT_FALSE(editor->sideState().didUserMakeChanges) << "choosing the label already counted as a change";
        step.act();
        saveWithTheSaveTab();
        auto stored = storedLabels(id);
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_TRUE(step.stored(stored[0])) << "Save did not write what the action changed";
    }
}

// A script face's letters reach past the ends of their line, and the label
// keeps room for them: an undo of the face gives back the label as it was,
// and the side saved and opened again draws its letters where they stood,
// in each alignment.
TEST_P(LabelKeepsItsStyle, AScriptLabelsLettersStandWhereTheyWereAfterAnUndoAndAfterOpeningAgain)
{
    auto differingPixels = [](const gfx::Image& a, const gfx::Image& b) {
        if (a.pixelWidth() != b.pixelWidth() || a.pixelHeight() != b.pixelHeight())
            return -1;
        int differing = 0;
        for (int y = 0; y < a.pixelHeight(); ++y)
            for (int x = 0; x < a.pixelWidth(); ++x)
                if (a.pixelARGB(x, y) != b.pixelARGB(x, y))
                    ++differing;
        return differing;
    };
    auto [label, record] = addLabel("fly Caf\u00e9 \u00d1and\u00fa");
    ASSERT_TRUE(label);
    auto plain = editor->renderCardImage();
    auto script = gfx::Font::named("KaushanScript-Regular", 20);
    auto pickScript = [&] { bar().fontPickerViewDidSelectFont(*bar().fontPickerView(), script); };
    pickScript();
    settle(0.5);
    ASSERT_EQ(label->labelTextView->fontName(), "KaushanScript-Regular");
    press(editor->buttonRow().undoButton(), 0.5);
    ASSERT_NE(label->labelTextView->fontName(), "KaushanScript-Regular") << "the undo kept the script face";
    EXPECT_EQ(differingPixels(plain, editor->renderCardImage()), 0) << "the undo of the face left the label otherwise";

    pickScript();
    settle(0.5);
    std::string id;
    for (int turn = 0; turn < 3; ++turn) {
        auto alignment = label->labelTextView->alignment();
        auto saved = editor->renderCardImage();
        id = saveWithTheSaveTab();
        reopen(id);
        ASSERT_EQ(editor->layerStack().labels.size(), 1u);
        EXPECT_EQ(differingPixels(saved, editor->renderCardImage()), 0)
            << "aligned " << int(alignment) << ": the letters drew elsewhere once the side was opened again";
        label = editor->layerStack().labels[0];
        chooseOnTheCard(label);
        ASSERT_TRUE(editor->layerStack().currentlyEditingLabel) << "the tap chose no label";
        press(bar().AlignmentEditButton());
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, LabelKeepsItsStyle, ::testing::Values("iphone-8", "ipad-pro-11"),
    [](auto const& info) { return std::string(info.param[1] == 'p' && info.param[2] == 'h' ? "phone" : "tablet"); });

}
