// The template picker: the panel of premade layouts, front and back of each,
// with its preview animation, captions, the US/EU switch, the grid's sizes
// and the way back, and where a scroll of the grid comes to rest.
#include "wizard/TemplatePicker.h"

#include "wizard/NewCardWizard.h"

#include "components/DeviceClass.h"
#include "components/LAAnimatedLabel.h"
#include "components/RestingPlace.h"
#include "editor/QVDrawingViewController.h"
#include "platform/base/Bundle.h"
#include "platform/base/DispatchQueue.h"
#include "platform/kit/AnimationView.h"
#include "platform/base/Locale.h"
#include "platform/base/Log.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "storage/UnfinishedProject.h"
#include "wizard/WizardLayout.h"
#include "templates/HexColor.h"

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

namespace ornivel {
namespace {

using Screen = NewCardWizard;

// Delayed blocks and animation completions hold the wizard weakly and lock it here when they run.
// Null means the wizard went in the meantime, and the caller must then stop.
std::shared_ptr<Screen> lockScreen(const std::weak_ptr<Screen>& weak)
{
    return weak.lock();
}

// Empty entries are skipped, so a header with some of its views missing can still be faded as a
// whole.
void setAlpha(const std::vector<std::shared_ptr<ui::View>>& views, double alpha)
{
    for (const auto& view : views)
        if (view)
            view->setAlpha(alpha);
}

// The views that fade together. The title is left out because it has its own fade in
// revealPickerTitle. The captions are null until addPickerSideLabels has run.
std::vector<std::shared_ptr<ui::View>> pickerHeader(const Screen& screen)
{
    return { screen.templatePicker.pickerCardsFrontText, screen.templatePicker.pickerCardsBackText, screen.templatePicker.sizeSwitch, screen.templatePicker.sizeSwitchTxtUS, screen.templatePicker.sizeSwitchTxtEU };
}

// On a pad the title, captions and switch ride with the grid: captions at
// 25 − t and the title at −75 − t for the grid's offset t, measured from a
// base that puts the captions just above the first row of cards (the grid
// here starts below the panel's top instead of under a top inset).
double padHeaderBase(const ui::CollectionView& grid)
{
    // With no items there is no first row, and the base falls back to the grid's own top.
    auto first = grid.layoutAttributesForItem({ 0, 0 });
    double rowTop = first ? first->frame.minY() : 0;
    // For a grid at y 100 whose first row starts 60 down, the base is 100 + 60 - 22 - 25 = 113.
    // Unscrolled, the captions' centre is then 113 + 25 = 138, which is 22 above the cards at 160.
    return grid.frame().minY() + rowTop - 22 - 25;
}

// The title's top on a phone is either the top background's height or the grid's vertical offset,
// divided by `divisor`. On a pad that top is replaced by one taken from padHeaderBase, so there
// only the font size counts.
struct TitleMetrics {
    DeviceClass device;
    double fontSize;
    enum class From { TopBackground, ContentOffset } from;
    double divisor;
};
// A background 152 high over 3.8 gives a top of 40. The rows using the offset have negative
// divisors because a grid resting under a top inset has a negative offset: -56 over -2.8 gives 20.
constexpr TitleMetrics kTitle[] = {
    { DeviceClass::iPadPro, 24, TitleMetrics::From::TopBackground, 3.8 },
    { DeviceClass::OtherPad, 21, TitleMetrics::From::TopBackground, 3.8 },
    { DeviceClass::iPadPro11, 21, TitleMetrics::From::TopBackground, 3.8 },
    { DeviceClass::iPadPro105, 21, TitleMetrics::From::TopBackground, 3.8 },
    { DeviceClass::iPadSmall, 21, TitleMetrics::From::TopBackground, 3.8 },
    { DeviceClass::iPhone6, 17, TitleMetrics::From::TopBackground, 3.8 },
    { DeviceClass::iPhone5, 13, TitleMetrics::From::TopBackground, 3.8 },
    { DeviceClass::iPhone6Plus, 18, TitleMetrics::From::ContentOffset, -2.8 },
    { DeviceClass::iPhoneX, 17, TitleMetrics::From::ContentOffset, -1.9 },
    { DeviceClass::iPhoneXMax, 19, TitleMetrics::From::ContentOffset, -1.85 },
    { DeviceClass::OtherPhone, 19, TitleMetrics::From::TopBackground, 3.8 },
};

}

// Prepares the panel out of sight, slides it in and then hands over to playPickerPreviewAnimation,
// which brings back what is hidden here: the grid, the header and the Back button's touches.
// Without a panel or a grid it does nothing.
void TemplatePicker::showTemplatePicker()
{
    auto grid = templatePicker.logoCollectionPicker.lock();
    if (!templatePicker.logoPickerView || !grid)
        return;
    // From the second showing on, the captions exist and the header is still visible from last
    // time, so it is hidden until the preview ends.
    if (templatePicker.pickerCardsFrontText)
        setAlpha(pickerHeader(m_wizard), 0);
    // Dropped before the reload, so that no size from an earlier showing is still held while the
    // cells are made again.
    pickerState.previewGeometry.premadeLogoSize.reset();
    grid->reloadData();
    bool pad = isPad(currentDeviceClass());
    // Item 0 may only be scrolled to when it exists; an empty grid is left where it is.
    if (grid->numberOfSections() > 0 && grid->numberOfItems(0) > 0)
        grid->scrollToItem({ 0, 0 }, pad ? ui::CollectionViewScrollPosition::CenteredVertically : ui::CollectionViewScrollPosition::CenteredHorizontally, false);
    // Stays invisible until logoPickerDidEndDecelerating finds the end of the grid.
    if (templatePicker.loadMoreBTN)
        templatePicker.loadMoreBTN->setAlpha(0);

    auto root = view();
    // The panel starts beside the screen at its final height, so the animation below moves it
    // sideways only.
    templatePicker.logoPickerView->setCenter({ newCard.outsideViewXPoint, root->center().y });
    templatePicker.logoPickerView->setHidden(false);
    root->bringSubviewToFront(templatePicker.logoPickerView);
    // The Back button takes no touches until four seconds into the preview, which keeps the panel
    // from being closed while the preview's steps are pending.
    if (templatePicker.logoPickerBackBTN)
        templatePicker.logoPickerBackBTN->setUserInteractionEnabled(false);
    grid->setAlpha(0);
    std::weak_ptr<NewCardWizard> weak = self();
    // The completion runs after this method has returned, so it captures the weak pointer and no
    // locals by reference.
    ui::View::animate(0.2, [&] { templatePicker.logoPickerView->setCenter(root->bounds().center()); },
        [weak](bool) {
            if (auto self = lockScreen(weak))
                self->playPickerPreviewAnimation();
        });
}

// Runs on a clock: the looping hint fades in over 0.2 s, the captions are made unseen at 2 s, and
// at 4 s the hint is stopped, Back works again and the header fades in. The end of the hint's play
// sets up the title and switch and swaps the hint for the grid.
void TemplatePicker::playPickerPreviewAnimation()
{
    // closeLogoPicker starts the top animation again.
    stopTopAnimation();
    auto grid = templatePicker.logoCollectionPicker.lock();
    if (!grid || !templatePicker.logoPickerView)
        return;
    auto gridFrame = grid->frame();
    auto hint = kit::AnimationView::create(gridFrame);
    if (isPad(currentDeviceClass())) {
        // On a pad the hint takes two thirds of the grid's width, centred: for a grid 900 wide it
        // is 600 wide and spans 150 to 750.
        hint->setFrame({ 0, 0, gridFrame.width() / 1.5, gridFrame.height() });
        hint->setCenter({ gridFrame.width() * 0.5, gridFrame.height() * 0.5 });
    }
    // A loop does not finish by itself; the stop at four seconds ends it.
    hint->setLoopMode(kit::AnimationLoopMode::loop());
    hint->setAlpha(0);
    hint->setAnimationNamed("CellPreviewAnimation");
    templatePicker.logoPickerView->addSubview(hint);

    // The blocks hold the hint strongly, so it lives until it is removed, but the wizard only
    // weakly.
    std::weak_ptr<NewCardWizard> weak = self();
    ui::View::animate(0.2, [&] { hint->setAlpha(1); },
        [weak, hint](bool) {
            hint->play([weak, hint](bool) {
                auto self = lockScreen(weak);
                if (!self)
                    return;
                // Done while the grid is still transparent, so the title and switch are in
                // position before the cards appear.
                self->setupTemplatePicker();
                auto grid = self->templatePicker.logoCollectionPicker.lock();
                // The hint fades out as the grid fades in, and it leaves the panel only when that
                // fade is over.
                ui::View::animate(0.2,
                    [&] {
                        hint->setAlpha(0);
                        if (grid)
                            grid->setAlpha(1);
                    },
                    [hint](bool) { hint->removeFromSuperview(); });
            });
        });
    // The hint is stopped before the wizard is checked, so the loop ends even when the wizard has
    // gone.
    base::DispatchQueue::main().asyncAfter(4.0, [weak, hint] {
        hint->stop();
        auto self = lockScreen(weak);
        if (!self)
            return;
        if (self->templatePicker.logoPickerBackBTN)
            self->templatePicker.logoPickerBackBTN->setUserInteractionEnabled(true);
        // The front caption stands for a finished header; without it nothing is faded in.
        if (self->templatePicker.pickerCardsFrontText) {
            auto header = pickerHeader(*self);
            ui::View::animate(0.6, [&] { setAlpha(header, 1); });
        }
    });
    // Must come before the four-second block, which fades in the captions made here. The wait also
    // gives the grid time to lay out the cells the captions are placed by.
    base::DispatchQueue::main().asyncAfter(2.0, [weak] {
        if (auto self = lockScreen(weak))
            self->addPickerSideLabels();
    });
}

// Makes the two captions once, transparent, and keeps them for later showings. The front caption's
// presence marks the work as done.
void TemplatePicker::addPickerSideLabels()
{
    auto grid = templatePicker.logoCollectionPicker.lock();
    if (templatePicker.pickerCardsFrontText || !grid || !templatePicker.logoPickerView)
        return;
    auto device = currentDeviceClass();
    bool pad = isPad(device);
    double screenWidth = ui::Screen::main().bounds().width();
    auto offset = grid->contentOffset();
    auto make = [&](int item, const char* key) {
        auto cell = grid->cellForItem({ 0, item });
        // A cell not laid out yet places its caption above the grid's top.
        auto cellFrame = cell ? cell->frame() : gfx::Rect { 0, 0, grid->frame().width(), 0 };
        // On a pad each caption spans its own column of cards, not the screen.
        double width = pad && cellFrame.width() > 0 ? cellFrame.width() : screenWidth;
        // Subtracting the offset turns a place in the grid's content into one on screen. A cell at
        // 0 with an offset of -120 puts the caption's top at 85; being 40 high it ends at 125, its
        // text centred at 105, above the card's edge at 120.
        auto caption = ui::Label::create({ 0, cellFrame.minY() - 35 - offset.y, width, 40 });
        caption->setText(base::Bundle::main().localizedString(key));
        caption->setAlpha(0);
        caption->setTextColor(gfx::Color::lightText());
        caption->setTextAlignment(gfx::TextAlignment::Center);
        if (pad) {
            caption->setFont(gfx::Font::systemFont(device == DeviceClass::iPadPro ? 19 : 17, gfx::FontWeight::Light));
            // The same height as in pickerDidScroll, where it is written 25 - t, so the first
            // scroll does not make the captions jump.
            caption->setCenter({ cellFrame.midX() - offset.x, padHeaderBase(*grid) + 25 - offset.y });
        } else {
            caption->setFont(gfx::Font::systemFont(15));
        }
        // The captions belong to the panel, not to the grid, so they don't scroll by themselves;
        // on a pad pickerDidScroll moves them.
        templatePicker.logoPickerView->addSubview(caption);
        return caption;
    };
    templatePicker.pickerCardsFrontText = make(0, "Front");
    templatePicker.pickerCardsBackText = make(1, "Back");
}

// A call for the other kind of device returns at once, so callers can ask for both the phone and
// the pad placement without checking first.
void TemplatePicker::placeCaptionsOverTheirCards(bool onPad,
    const std::function<void(ui::Label&, const gfx::Rect& card, ui::CollectionView&)>& place)
{
    auto grid = templatePicker.logoCollectionPicker.lock();
    if (!grid || isPad(currentDeviceClass()) != onPad)
        return;
    int item = 0;
    for (const auto& caption : { templatePicker.pickerCardsFrontText, templatePicker.pickerCardsBackText }) {
        // The index advances even when a caption or card is missing, so Back stays paired with
        // item 1. Layout attributes are used because they exist for cards scrolled out of view
        // too, where there may be no cell.
        auto card = grid->layoutAttributesForItem({ 0, item++ });
        if (caption && card)
            place(*caption, card->frame, *grid);
    }
}

void TemplatePicker::placePhoneCaptionsOverTheirCards()
{
    placeCaptionsOverTheirCards(false, [](ui::Label& caption, const gfx::Rect& card, ui::CollectionView& grid) {
        auto frame = caption.frame();
        // Only the height changes, by the same 35 points as in addPickerSideLabels.
        frame.origin.y = card.minY() - 35 - grid.contentOffset().y;
        caption.setFrame(frame);
    });
}

void TemplatePicker::placePadCaptionsOverTheirColumns()
{
    placeCaptionsOverTheirCards(true, [](ui::Label& caption, const gfx::Rect& card, ui::CollectionView& grid) {
        // The card's frame is in the grid's content, so it is converted to the space of the view
        // that holds the caption.
        auto column = grid.convertRect(card, caption.superview().get());
        caption.setBounds({ 0, 0, column.width(), caption.bounds().height() });
        // Keeps the caption's height on screen, which belongs to the scroll handler; only its
        // width and sideways place follow the column.
        caption.setCenter({ column.midX(), caption.center().y });
    });
}

namespace {

// The title fades in a moment after the grid shows.
void revealPickerTitle(NewCardWizard& screen)
{
    std::weak_ptr<NewCardWizard> weak = screen.self();
    base::DispatchQueue::main().asyncAfter(0.3, [weak] {
        auto self = lockScreen(weak);
        if (!self || !self->templatePicker.logoPickerText3)
            return;
        self->templatePicker.logoPickerText3->playAnimation(std::nullopt, 0.6);
        self->templatePicker.logoPickerText3->setHidden(false);
    });
}

}

// Builds the title and places the size switch on the first call; later calls only replay the
// title's fade. The captions should exist by then, since the switch is placed between them and the
// title.
void TemplatePicker::setupTemplatePicker()
{
    // Returning here also protects the switch's labels: the code below widens their frames
    // relative to their present width, so a second pass would widen them again.
    if (templatePicker.logoPickerText3) {
        templatePicker.logoPickerText3->setHidden(true);
        revealPickerTitle(m_wizard);
        return;
    }
    auto grid = templatePicker.logoCollectionPicker.lock();
    if (!grid || !templatePicker.sizeSwitch || !templatePicker.logoPickerView)
        return;
    auto device = currentDeviceClass();
    const auto& title = rowFor<TitleMetrics>(kTitle, device);
    double topHeight = templatePicker.logoPickerTopBG ? templatePicker.logoPickerTopBG->frame().height() : 0;
    double titleY = title.from == TitleMetrics::From::TopBackground ? topHeight / title.divisor : grid->contentOffset().y / title.divisor;
    // A phone's title line runs nearly the screen's width: it goes under the
    // header's Back button, never across it.
    if (!isPad(device) && templatePicker.logoPickerBackBTN)
        titleY = std::max(titleY, templatePicker.logoPickerBackBTN->frame().maxY());
    double screenWidth = ui::Screen::main().bounds().width();
    gfx::Point titleCentre { screenWidth / 2, titleY + 20 };
    templatePicker.logoPickerText3 = LAAnimatedLabel::create({ 0, titleY, screenWidth, 40 });
    if (isPad(device)) {
        // On a pad the title's centre is 100 points above the captions' (75 above the base against
        // 25 below it), whatever the scroll offset.
        titleCentre.y = padHeaderBase(*grid) - 75 - grid->contentOffset().y;
        templatePicker.logoPickerText3->setCenter({ templatePicker.logoPickerText3->center().x, titleCentre.y });
        for (const auto& caption : { templatePicker.pickerCardsFrontText, templatePicker.pickerCardsBackText })
            if (caption)
                caption->setCenter({ caption->center().x, padHeaderBase(*grid) + 25 - grid->contentOffset().y });
    }
    // Read back from the label, since on a phone the Back button, and on a pad the header base,
    // may have decided its height.
    titleCentre = templatePicker.logoPickerText3->center();
    templatePicker.logoPickerText3->setText(base::Bundle::main().localizedString("Please select a business card that you like:"));
    templatePicker.logoPickerText3->setFont(gfx::Font::systemFont(title.fontSize, gfx::FontWeight::Light));
    templatePicker.logoPickerText3->setTextColor(gfx::Color::white());
    templatePicker.logoPickerText3->setHidden(true);
    templatePicker.logoPickerText3->setAnimationType(LAAnimationType::fade);
    templatePicker.logoPickerText3->setTextAlignment(gfx::TextAlignment::Center);
    templatePicker.logoPickerView->addSubview(templatePicker.logoPickerText3);

    auto locale = base::Locale::current();
    bool english = locale.languageCode == "en";
    bool unitedStates = english && locale.regionCode == "US";
    // Three cases: US English gets "US" and "EU", other English gets "Standard" and "Smaller", and
    // any other language keeps the texts the labels already have, with wider frames.
    if (templatePicker.sizeSwitchTxtUS && templatePicker.sizeSwitchTxtEU && !unitedStates) {
        if (english) {
            templatePicker.sizeSwitchTxtUS->setText("Standard");
            templatePicker.sizeSwitchTxtEU->setText("Smaller");
        }
        auto us = templatePicker.sizeSwitchTxtUS->frame(), eu = templatePicker.sizeSwitchTxtEU->frame();
        // Uses the US label's width before it grows on the next line. In English, a US label 40
        // wide gives an EU label of 60 and then becomes 72 itself.
        eu.size.width = english ? us.width() + 20 : eu.width() + 20;
        us.size.width += 32;
        templatePicker.sizeSwitchTxtUS->setFrame(us);
        templatePicker.sizeSwitchTxtEU->setFrame(eu);
        for (const auto& label : { templatePicker.sizeSwitchTxtUS, templatePicker.sizeSwitchTxtEU })
            label->setFont(gfx::Font::systemFont(12.3, gfx::FontWeight::Light));
    } else if (templatePicker.sizeSwitchTxtUS && templatePicker.sizeSwitchTxtEU) {
        templatePicker.sizeSwitchTxtUS->setText("US");
        templatePicker.sizeSwitchTxtEU->setText("EU");
    }
    // Without a caption the title's own centre is used, which makes the difference 0 and puts the
    // switch at the title's height.
    double frontCaptionY = templatePicker.pickerCardsFrontText ? templatePicker.pickerCardsFrontText->center().y : titleCentre.y;
    // Half the way from title to captions: 100 points apart on a pad gives 50. It is kept because
    // pickerDidScroll needs it to move the switch along with the title.
    pickerState.sizeSwitchYDifference = (frontCaptionY - titleCentre.y) * 0.5;
    templatePicker.sizeSwitch->setCenter({ titleCentre.x, titleCentre.y + pickerState.sizeSwitchYDifference });
    // Read after the switch has been centred, as both labels are placed from its edges.
    auto switchFrame = templatePicker.sizeSwitch->frame();
    if (templatePicker.sizeSwitchTxtUS && templatePicker.sizeSwitchTxtEU) {
        double usWidth = templatePicker.sizeSwitchTxtUS->frame().width(), euWidth = templatePicker.sizeSwitchTxtEU->frame().width();
        // These are centres, so a label's gap to the switch is half its width. With the switch's
        // left edge at 150, a label 40 wide is centred at 110 and ends at 130; one widened to 72
        // is centred at 150 - 72 + 17 = 95 and ends at 131, so the 17 makes up for the wider
        // frame.
        double usX = unitedStates ? switchFrame.minX() - usWidth : switchFrame.minX() - usWidth + 17;
        double euX = unitedStates ? switchFrame.maxX() + euWidth : switchFrame.maxX() + euWidth - 9;
        templatePicker.sizeSwitchTxtUS->setCenter({ usX, templatePicker.sizeSwitch->center().y });
        templatePicker.sizeSwitchTxtEU->setCenter({ euX, templatePicker.sizeSwitch->center().y });
    }
    auto switchColour = templates::colorFromHex("312C32", 1);
    templatePicker.sizeSwitch->setTintColor(switchColour);
    // The background has the tint's colour and is rounded to half the switch's height, so the
    // switch shows as an evenly coloured pill.
    templatePicker.sizeSwitch->setBackgroundColor(switchColour);
    templatePicker.sizeSwitch->layer()->setCornerRadius(switchFrame.height() / 2);
    std::weak_ptr<NewCardWizard> weak = self();
    // Any earlier handler registered for the wizard is removed first, so one flip of the switch
    // calls switchExportSize once.
    templatePicker.sizeSwitch->removeTarget(&m_wizard);
    templatePicker.sizeSwitch->addTarget(&m_wizard, ui::ControlEvent::ValueChanged, [weak](ui::Control&) {
        if (auto self = lockScreen(weak))
            self->switchExportSize();
    });
    revealPickerTitle(m_wizard);
}

// The switch between US and EU changes the height only, as the width is the screen's over the
// device's divisor: 390 / 1.2 = 325 on an iPhoneX.
gfx::Size TemplatePicker::pickerItemSize() const
{
    return templatePickerItemSize(currentDeviceClass(), ui::Screen::main().bounds().width(), pickerState.sizeSwitchEUBool);
}

double TemplatePicker::pickerLineSpacing() const
{
    return templatePickerLineSpacing(currentDeviceClass());
}

// Moves the pad's header with the cards, one turn of the main queue later, using the offset the
// grid has by then. On a phone nothing moves here.
void TemplatePicker::pickerDidScroll(ui::ScrollView& scrollView)
{
    auto grid = templatePicker.logoCollectionPicker.lock();
    std::weak_ptr<NewCardWizard> weak = self();
    // Compared now, so that the block carries a plain flag and no reference to a scroll view that
    // may be gone when it runs.
    bool isGrid = grid && &scrollView == grid.get();
    base::DispatchQueue::main().async([weak, isGrid] {
        auto self = lockScreen(weak);
        if (!self)
            return;
        if (isGrid && isPad(currentDeviceClass()) && self->templatePicker.pickerCardsFrontText && self->templatePicker.pickerCardsBackText && self->templatePicker.sizeSwitch) {
            auto grid = self->templatePicker.logoCollectionPicker.lock();
            // With a base of 113 and an offset of 0, t is -113: captions at 138, title at 38,
            // switch at 88. Scrolled by 50, t is -63 and all three are 50 higher.
            double t = grid ? grid->contentOffset().y - padHeaderBase(*grid) : 0;
            for (const auto& caption : { self->templatePicker.pickerCardsFrontText, self->templatePicker.pickerCardsBackText })
                caption->setCenter({ caption->center().x, 25 - t });
            if (self->templatePicker.logoPickerText3)
                self->templatePicker.logoPickerText3->setCenter({ self->templatePicker.logoPickerText3->center().x, -75 - t });
            double switchY = -75 - t + self->pickerState.sizeSwitchYDifference;
            self->templatePicker.sizeSwitch->setCenter({ self->templatePicker.sizeSwitch->center().x, switchY });
            for (const auto& label : { self->templatePicker.sizeSwitchTxtUS, self->templatePicker.sizeSwitchTxtEU })
                if (label)
                    label->setCenter({ label->center().x, switchY });
        }
    });
}

// Changes only the order of the stored items; a grid already on screen needs a reload to show it.
void TemplatePicker::shuffleTemplates()
{
    base::log("Start Shuffing");
    // ORNIVEL_TEMPLATE_SEED fixes the order (the tests' pictures and clicks
    // need the same layouts in the same places every run).
    std::mt19937::result_type seed = std::random_device {}();
    // An empty variable counts as unset, and text that is no number gives seed 0. A seed repeats
    // its order within one standard library, but std::shuffle may differ between libraries.
    if (const char* fixed = std::getenv("ORNIVEL_TEMPLATE_SEED"); fixed && *fixed)
        seed = static_cast<std::mt19937::result_type>(std::strtoul(fixed, nullptr, 10));
    std::shuffle(pickerState.frontCardItems.begin(), pickerState.frontCardItems.end(), std::mt19937 { seed });
}

// Offers "Load more" once a scroll stops at the grid's end, unless all the premade projects are
// showing already.
void TemplatePicker::logoPickerDidEndDecelerating(ui::ScrollView& scrollView)
{
    if (pickerState.projectShowing == pickerState.numberOfPremadeProjects)
        return;
    auto size = scrollView.contentSize(), frame = scrollView.frame().size;
    auto offset = scrollView.contentOffset();
    // One point of slack absorbs rounding: 3000 of content in a frame of 1000 counts as reached
    // from an offset of 1999. Content shorter than the frame counts at once.
    bool reached = isPad(currentDeviceClass()) ? size.height - frame.height <= offset.y + 1 : size.width - frame.width <= offset.x + 1;
    if (!reached)
        return;
    base::log("bottom reached");
    // An alpha of 0 means the button isn't showing yet, so the fade isn't started again on a
    // visible one.
    if (templatePicker.loadMoreBTN && templatePicker.loadMoreBTN->alpha() == 0) {
        auto button = templatePicker.loadMoreBTN;
        ui::View::animate(0.2, [&] { button->setAlpha(1); });
    }
}

// Slides the panel out first and clears up in the completion, so nothing changes under the
// person's eyes. The top animation resumes even when there is no panel.
void TemplatePicker::closeLogoPicker()
{
    playTopAnimation();
    if (!templatePicker.logoPickerView)
        return;
    std::weak_ptr<NewCardWizard> weak = self();
    ui::View::animate(0.2, [&] { templatePicker.logoPickerView->setCenter({ newCard.outsideViewXPoint, view()->center().y }); },
        [weak](bool) {
            auto self = lockScreen(weak);
            if (!self)
                return;
            self->scheduleUnfinishedProjectRemoval();
            self->templatePicker.logoPickerView->setHidden(true);
            self->newCard.newLogoIndex = -1;
            // Moving the editor out leaves the wizard without one before the clean-up calls are
            // made on it.
            if (auto editor = std::move(self->editScreen)) {
                editor->removeAutosaveBackup();
                editor->cleanEditView();
            }
            // An empty id means no card is being made. Joined to the path it would name the
            // drawings folder itself.
            if (!self->newCard.newLogoID.empty()) {
                // Only a card still in the making goes; one the person saved
                // or finished (the final screen saved it) is kept.
                auto project = std::filesystem::path(self->drawingsDirectoryURL()) / self->newCard.newLogoID;
                if (unfinishedproject::isMarked(project))
                    self->deleteProjectFolder();
                // Nothing in the wizard opens or exports it any more.
                self->newCard.newLogoID.clear();
            }
            // Comes last, after any folder has been removed.
            self->populateDrawings();
        });
}


// Where a scroll of the grid comes to rest: with a layout (its front and
// back) in the grid's middle, one layout further at least.
namespace {

// Along the grid's scrolling: down on a pad (a layout a row), across on a
// phone (a layout a column).
double along(gfx::Point point, bool pad)
{
    return pad ? point.y : point.x;
}

// The offsets that put each layout in the grid's middle, as near as its ends
// allow; layouts near an end share one.
std::vector<double> layoutPlaces(ui::CollectionView& grid, bool pad)
{
    double half = (pad ? grid.bounds().height() : grid.bounds().width()) / 2;
    // The range the grid can rest in, its insets included; a place outside it would be pulled
    // back.
    double least = along(grid.minimumContentOffset(), pad), most = along(grid.maximumContentOffset(), pad);
    std::vector<double> places;
    int items = grid.numberOfSections() > 0 ? grid.numberOfItems(0) : 0;
    // Items come in pairs, a front at each even index with its back after it. An odd last item has
    // no partner and gets no place.
    for (int front = 0; front + 1 < items; front += 2) {
        auto frontItem = grid.layoutAttributesForItem({ 0, front });
        auto backItem = grid.layoutAttributesForItem({ 0, front + 1 });
        if (!frontItem || !backItem)
            continue;
        double middle = (along(frontItem->center(), pad) + along(backItem->center(), pad)) / 2;
        // In a view 400 long over 1000 of content, layouts centred at 150, 500 and 850 get 0, 300
        // and 600; the first and last are held at the ends.
        double place = std::clamp(middle - half, least, most);
        // Keeps the places rising and more than half a point apart, so that a step to the next one
        // is a visible move.
        if (places.empty() || place > places.back() + 0.5)
            places.push_back(place);
    }
    return places;
}

}

// Remembers where the drag began; pickerWillEndDragging needs it to tell how far the grid has
// come.
void TemplatePicker::pickerWillBeginDragging(ui::ScrollView& scrollView)
{
    auto grid = templatePicker.logoCollectionPicker.lock();
    if (grid && &scrollView == grid.get())
        pickerState.dragStartOffset = scrollView.contentOffset();
}

// `target` is where the scroll would stop by itself, and writing to it changes that. Only the
// coordinate along the scrolling is replaced.
void TemplatePicker::pickerWillEndDragging(ui::ScrollView& scrollView, gfx::Point& target)
{
    auto grid = templatePicker.logoCollectionPicker.lock();
    if (!grid || &scrollView != grid.get())
        return;
    bool pad = isPad(currentDeviceClass());
    double place = restingPlace(layoutPlaces(*grid, pad), along(pickerState.dragStartOffset, pad),
        along(scrollView.contentOffset(), pad), along(target, pad));
    (pad ? target.y : target.x) = place;
}

} // namespace ornivel
