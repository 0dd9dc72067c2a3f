// The home screen opening a card from the carousel or a layout from the template picker, and the mockup's buttons and zoom.
#include "app/CarouselOpening.h"

#include "app/QVDrawingsViewController.h"

#include "components/DeviceClass.h"
#include "editor/QVDrawingViewController.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/Log.h"
#include "platform/kit/StyledAlertView.h"
#include "platform/ui/Device.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LayerPaintArea.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"
#include "templates/FrontCardItems.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ornivel {
namespace {

constexpr double kOpeningDelay = 0.5;
constexpr double kCachedEditorDelay = 5;

void setWindowTakesTouches(const std::shared_ptr<ui::View>& view, bool takes)
{
    if (auto window = view ? view->window() : nullptr)
        window->setUserInteractionEnabled(takes);
}

// How far below a card on the mockup its shadow, and the shadow its carrier
// casts of both, may fall.
double shadowBelow(const ui::View& card, const ui::View& carrier)
{
    gfx::Rect bounds { 0, 0, 1, 1 };
    auto own = ui::layerAreaWithShadow(bounds, card.layer()->modelState());
    auto cast = ui::layerAreaWithShadow(own, carrier.layer()->modelState());
    return cast.maxY() - bounds.maxY();
}

}

void CarouselOpening::didSelectItem(ui::CollectionView& collection, ui::IndexPath indexPath)
{
    auto picker = wizard().templatePicker.logoCollectionPicker.lock();
    bool isCarousel = carouselView && carouselView.get() == &collection;
    bool isPicker = picker && picker.get() == &collection;
    if (!isCarousel && !isPicker)
        return;
    // One tap opens one project: further taps before the opening starts are
    // dropped, and from then on the window takes no touches.
    if (m_openingScheduled)
        return;
    m_openingScheduled = true;

    if (isCarousel) {
        // A tap on a card while the delete prompt shows leaves the prompt:
        // the card in the middle opens, not the one the press chose.
        if (deleteTriggered)
            m_home.intro().cancelDeletePrompt();
        // Over the carousel's middle, but wholly inside the screen: on the
        // shorter phones the carousel's middle lies too low for the animation.
        double half = loadingAnimationView->frame().height() / 2;
        double y = std::min(carouselView->center().y, view()->bounds().maxY() - half);
        loadingAnimationView->setCenter({ view()->center().x, y });
        handOffs().showLoading();
        base::afterDelayWhileAlive(std::weak_ptr(self()), kOpeningDelay, [](QVDrawingsViewController& self) {
            self.carousel().m_openingScheduled = false;
            self.carousel().openProjectAtCarouselItem();
        });
        return;
    }

    base::log("projectNumber " + std::to_string(indexPath.item / 2));
    if (auto cell = collection.cellForItem(indexPath)) {
        double x = std::clamp(cell->center().x - collection.contentOffset().x, 0.0, view()->bounds().width());
        double y = collection.frame().origin.y - collection.contentOffset().y + cell->center().y;
        loadingAnimationView->setCenter({ x, y });
    }
    loadingAnimationView->setTransform(loadingAnimationView->transform().scaled(1.5, 1.5));
    handOffs().showLoading();
    wizard().setProjectWidthValue(wizard().pickerState.sizeSwitchEUBool ? 5253 : 5950);
    wizard().setProjectHeightValue(3400);
    base::afterDelayWhileAlive(std::weak_ptr(self()), kOpeningDelay, [indexPath](QVDrawingsViewController& self) {
        self.carousel().m_openingScheduled = false;
        self.handOffs().openLayout(indexPath);
    });
}

void CarouselOpening::openProjectAtCarouselItem()
{
    setWindowTakesTouches(view(), false);
    // A card opens from its layers; a damaged or missing picture of it is
    // drawn again by the editor.
    if (currentPage < 0 || currentPage >= int64_t(drawings.size())) {
        abandonOpening("The card is no longer in the gallery.");
        return;
    }

    auto open = [weak = m_home.weak_from_this()] {
        auto self = std::static_pointer_cast<QVDrawingsViewController>(weak.lock());
        if (!self)
            return;
        self->wizard().loadOldProject = true;
        self->handOffs().openEditor();
        if (!self->wizard().editScreen)
            self->carousel().abandonOpening("The card editor could not be opened.");
    };
    if (wizard().editScreen) {
        releaseCachedEditor();
        base::DispatchQueue::main().asyncAfter(kCachedEditorDelay, open);
    } else {
        open();
    }
    if (wizard().mockup.mockupScrollView) {
        wizard().mockup.mockupScrollView->setContentOffset({ 0, wizard().mockup.mockupScrollView->contentOffset().y }, false);
        wizard().mockup.mockupScrollView->setZoomScale(wizard().mockup.mockupScrollView->minimumZoomScale(), false);
    }
}

void CarouselOpening::abandonOpening(const std::string& reason)
{
    setWindowTakesTouches(view(), true);
    handOffs().hideLoading();
    base::log("Opening failed: " + reason);
    auto alert = kit::StyledAlertView::create();
    alert->show(kit::StyledAlertStyle::Error, "Can't open the card", reason, "OK", 0);
}

void CarouselOpening::openTemplateAtPickerItem(ui::IndexPath indexPath)
{
    wizard().loadOldProject = false;
    setWindowTakesTouches(view(), false);
    int item = indexPath.item;
    if (item == wizard().newCard.newLogoIndex) {
        base::log("same");
        auto project = drawingsDirectoryURL() + "/" + wizard().newCard.newLogoID;
        if (wizard().mockup.mockupFrontImageView)
            wizard().mockup.mockupFrontImageView->setImage(gfx::Image::fromFile(project + "/Front/flat.png"));
        if (wizard().mockup.mockupBackImageView)
            wizard().mockup.mockupBackImageView->setImage(gfx::Image::fromFile(project + "/Back/flat.png"));
        layoutMockupButtons();
        if (wizard().mockup.mockupView) {
            auto root = view();
            wizard().mockup.mockupView->setCenter({ wizard().newCard.outsideViewXPoint, root->center().y });
            wizard().mockup.mockupView->setHidden(false);
            root->bringSubviewToFront(wizard().mockup.mockupView);
            ui::View::animate(0.2, [this, root] { wizard().mockup.mockupView->setCenter(root->center()); },
                [weak = m_home.weak_from_this()](bool) {
                    auto self = std::static_pointer_cast<QVDrawingsViewController>(weak.lock());
                    if (!self)
                        return;
                    setWindowTakesTouches(self->view(), true);
                    self->handOffs().hideLoading();
                });
        }
    } else {
        if (!wizard().newCard.newLogoID.empty())
            wizard().deleteProjectFolder();
        wizard().newCard.newLogoIndex = item;
        size_t record = size_t(item / 2);
        if (record < wizard().pickerState.frontCardItems.size()) {
            auto place = std::to_string(wizard().pickerState.frontCardItems[record].place.value_or(0));
            base::log("projectNumberStr " + place);
            m_home.projects().copyPremadeProject(place);
            wizard().openEditorWithTemplate(true);
        } else {
            abandonOpening("The card layouts are not ready yet.");
        }
    }

    auto picker = wizard().templatePicker.logoCollectionPicker.lock();
    auto cell = picker ? picker->cellForItem(indexPath) : nullptr;
    auto color = cell ? cell->backgroundColor() : std::nullopt;
    if (wizard().mockup.mockupFrontImageView)
        wizard().mockup.mockupFrontImageView->setBackgroundColor(color);
    if (wizard().mockup.mockupBackImageView)
        wizard().mockup.mockupBackImageView->setBackgroundColor(color);
    if (wizard().mockup.mockupScrollView) {
        wizard().mockup.mockupScrollView->setContentOffset({ 0, wizard().mockup.mockupScrollView->contentOffset().y }, false);
        wizard().mockup.mockupScrollView->setZoomScale(wizard().mockup.mockupScrollView->minimumZoomScale(), false);
    }
}

void CarouselOpening::layoutMockupButtons()
{
    if (!wizard().mockup.mockupImageViewBG || !wizard().mockup.mockupFrontImageView || !wizard().mockup.mockupBackImageView)
        return;
    auto root = view();
    auto center = wizard().mockup.mockupImageViewBG->center();
    double b = wizard().mockup.mockupFrontEditBTN ? wizard().mockup.mockupFrontEditBTN->frame().height() : 0;
    bool pad = ui::Device::current().userInterfaceIdiom() == ui::UserInterfaceIdiom::Pad;
    auto device = CurrentDeviceCheck::getDeviceName();
    double cardWidth, middle, halfGap;
    if (pad) {
        cardWidth = root->bounds().width() / 1.6;
        middle = center.y;
        halfGap = b + 10;
    } else {
        cardWidth = root->bounds().width() / 1.1;
        double t = (device == DeviceType::iPhoneX || device == DeviceType::iPhoneXMax) ? 66 : 46;
        middle = center.y + t - 40;
        halfGap = device == DeviceType::iPhone6 ? b + 6 : b + 10;
    }
    // Without a front picture the cards take the proportions of a US card.
    auto picture = wizard().mockup.mockupFrontImageView->image().size();
    double k = picture.width > 0 && picture.height > 0 ? picture.width / picture.height : 1.75;
    // The two cards, the gap between them and the edit buttons on the front
    // card's top edge stay inside the panel behind them (above the Next row,
    // below the header): a short screen, or one wider than tall, gets
    // smaller cards.
    constexpr double kEdge = 8;
    auto& panel = *wizard().mockup.mockupImageViewBG;
    double top = kEdge;
    for (const auto& header : { std::static_pointer_cast<ui::View>(wizard().mockup.mockupBackBTN), std::static_pointer_cast<ui::View>(wizard().mockup.mockupTitleLabel) })
        if (header && header->superview())
            top = std::max(top, header->superview()->convertRect(header->frame(), &panel).maxY() + kEdge);
    // The back card's shadow, and the carrier's shadow of it, stay above
    // the Next row too.
    double bottom = panel.bounds().height() - std::max(kEdge, shadowBelow(*wizard().mockup.mockupBackImageView, panel));
    double fullHeight = cardWidth / k;
    double cardHeight = std::min({ fullHeight, middle - halfGap - b / 2 - top, bottom - middle - halfGap });
    // Cards that do not get their full size (the smallest phones, a window
    // wider than tall) are small enough for buttons across their top edge
    // to hide them: the buttons stand above each card instead, and the pair
    // takes the room down to the Next row.
    bool buttonsAbove = cardHeight < fullHeight - 0.5;
    if (buttonsAbove) {
        cardHeight = std::min(fullHeight, (bottom - top - 2 * halfGap - b) / 2);
        middle = std::clamp(middle, top + b + cardHeight + halfGap, bottom - cardHeight - halfGap);
    }
    cardHeight = std::max(cardHeight, 1.0);
    cardWidth = cardHeight * k;

    wizard().mockup.mockupFrontImageView->setFrame({ 0, 0, cardWidth, cardHeight });
    wizard().mockup.mockupFrontImageView->setCenter({ center.x, middle - cardHeight / 2 - halfGap });
    wizard().mockup.mockupBackImageView->setFrame({ 0, 0, cardWidth, cardHeight });
    wizard().mockup.mockupBackImageView->setCenter({ wizard().mockup.mockupImageViewBG->bounds().width() / 2, middle + cardHeight / 2 + halfGap });

    double lift = buttonsAbove ? b / 2 : 0;
    double frontTop = wizard().mockup.mockupFrontImageView->frame().minY() - lift;
    double backTop = wizard().mockup.mockupBackImageView->frame().minY() - lift;
    double cx = root->center().x;
    auto place = [](const std::shared_ptr<ui::Button>& button, double x, double y, int side) {
        if (button)
            button->setCenter({ x + side * button->frame().width() / 1.5, y });
    };
    place(wizard().mockup.mockupFrontEditBTN, cx, frontTop, -1);
    place(wizard().mockup.mockupBackEditBTN, cx, backTop, -1);
    place(wizard().mockup.mockupFrontAddLogoBTN, cx, frontTop, 1);
    place(wizard().mockup.mockupBackAddLogoBTN, cx, backTop, 1);
}

std::shared_ptr<ui::View> CarouselOpening::viewForZooming(ui::ScrollView&)
{
    return wizard().mockup.mockupImageViewBG;
}

void CarouselOpening::scrollViewDoubleTappedWithRecognizer(ui::TapGestureRecognizer&)
{
    if (!wizard().mockup.mockupScrollView)
        return;
    double scale = wizard().mockup.mockupScrollView->zoomScale() > wizard().mockup.mockupScrollView->minimumZoomScale()
        ? wizard().mockup.mockupScrollView->minimumZoomScale()
        : wizard().mockup.mockupScrollView->maximumZoomScale();
    wizard().mockup.mockupScrollView->setZoomScale(scale, true);
}

void CarouselOpening::scrollViewDidZoom(ui::ScrollView& scrollView)
{
    if (!wizard().mockup.mockupScrollView || wizard().mockup.mockupScrollView.get() != &scrollView || !wizard().mockup.mockupImageViewBG)
        return;
    wizard().mockup.mockupScrollView->setContentSize({ wizard().mockup.mockupImageViewBG->frame().width(), wizard().mockup.mockupScrollView->contentSize().height });
}

void CarouselOpening::callFrontAddLogo()
{
    wizard().newCard.showImportDialog = true;
    wizard().callFrontEditScreen();
}

void CarouselOpening::scrollViewDidEndDecelerating(ui::ScrollView& scrollView)
{
    if (carouselView && carouselView.get() == &scrollView) {
        settleCarouselPage();
        return;
    }
    // Only the layout picker's own end offers more layouts: the mockup's
    // cards, zoomed and flicked to their end, have nothing to load.
    if (auto picker = wizard().templatePicker.logoCollectionPicker.lock(); picker && picker.get() == &scrollView)
        wizard().logoPickerDidEndDecelerating(scrollView);
}

void CarouselOpening::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate)
{
    // A drag that stops without a flick settles here, not in the deceleration call-back.
    if (!willDecelerate && carouselView && carouselView.get() == &scrollView)
        settleCarouselPage();
}

void CarouselOpening::scrollViewDidEndScrollingAnimation(ui::ScrollView& scrollView)
{
    if (carouselView && carouselView.get() == &scrollView)
        settleCarouselPage();
}

void CarouselOpening::settleCarouselPage()
{
    auto bounds = carouselView->bounds();
    if (auto middle = carouselView->indexPathForItem(bounds.center())) {
        currentPage = middle->item;
    } else {
        // Between two cards: the one whose centre is nearest the middle.
        int64_t best = currentPage;
        double distance = std::numeric_limits<double>::max();
        for (auto& path : carouselView->indexPathsForVisibleItems()) {
            auto attributes = carouselView->layoutAttributesForItem(path);
            if (!attributes)
                continue;
            double d = std::abs(attributes->center().x - bounds.center().x);
            if (d < distance) {
                distance = d;
                best = path.item;
            }
        }
        currentPage = best;
    }
    base::log("currentPage " + std::to_string(currentPage));
}

} // namespace ornivel
